#pragma once

#include <cstdint>
#include <vector>

namespace App {

// Multiplies a picture by a light map of a whole fraction of its size, the map scaled up
// bilinearly on the way: the software renderer's own scaled MOD blit costs several times as
// much. Pixels are ARGB8888; the map is opaque and the picture's alpha is kept. Every step is a
// plain loop over contiguous 16-bit values, which the compiler runs many at a time.
class LightMultiplier {
 public:
  // Takes this frame's map, `mapWidth` x `mapHeight`, for a picture of `width` x `height`: each
  // map pixel covers `scale` x `scale` pixels of the picture (the last row and column may cover
  // fewer). Map samples sit at the centres of the blocks they cover. The map is read while the
  // rows are multiplied: it must stay until the last MultiplyRows.
  void SetMap(const std::uint32_t* map, int mapWidth, int mapHeight, int width, int height,
              int scale);
  // Multiplies `count` picture rows from row `first` on; `rows` points at row `first`, rows are
  // `pitch` bytes apart. A band at a time keeps the pixels in the cache from reading to writing.
  void MultiplyRows(std::uint32_t* rows, int first, int count, int pitch);

 private:
  // Two neighbouring map rows and their weights (out of 256) for one picture row.
  struct RowTap {
    int above;
    int below;
    std::uint16_t keep;
    std::uint16_t take;
  };
  void Prepare(int width, int height, int mapWidth, int mapHeight, int scale);
  // Map row `mapRow` at the picture's width, widened into whichever of the two kept rows is not
  // row `other`, unless it is kept already.
  const std::uint16_t* WideRow(int mapRow, int other);
  void WidenRow(int mapRow, std::uint16_t* out);

  int _width = 0;
  int _height = 0;
  int _mapWidth = 0;
  int _mapHeight = 0;
  int _scale = 0;
  const std::uint32_t* _map = nullptr;
  std::vector<RowTap> _rows;
  // Per picture channel: the weights of the map pixel before, under and after it.
  std::vector<std::uint16_t> _before;
  std::vector<std::uint16_t> _under;
  std::vector<std::uint16_t> _after;
  // One map row, one 16-bit value per channel.
  std::vector<std::uint16_t> _unpacked;
  // One map row repeated to the picture's width, a block more at either end.
  std::vector<std::uint16_t> _blocks;
  // Two of the map's rows at the picture's width, one 16-bit value per channel: a picture row
  // reads two neighbouring map rows, and the next picture rows mostly the same two, so widening
  // them as they are reached keeps them in the cache rather than the whole map widened.
  std::vector<std::uint16_t> _wide;
  int _wideRows[2] = {-1, -1};
};

}  // namespace App
