#include "app/render/LightMultiplier.h"

#include <algorithm>
#include <cstring>

namespace App {

namespace {

// x86-64 machines run the loops over the pixels with AVX2 when they have it: each is built twice
// and the copy for the machine is picked when the program loads.
#if defined(__x86_64__)
#define WIDE_VECTORS __attribute__((target_clones("avx2", "default")))
#else
#define WIDE_VECTORS
#endif

constexpr int ONE = 256;
constexpr int CHANNELS = 4;

// Where picture pixel `i` falls from the centre of the map pixel covering it, in 256ths of a
// map pixel (-128..128).
int Offset(int i, int scale) {
  return ((2 * i + 1) * ONE) / (2 * scale) - ONE / 2 - (i / scale) * ONE;
}

// The low 16 bits: every product and sum below fits them, and saying so lets the compiler work
// in 16-bit lanes.
std::uint16_t Low16(int value) {
  return static_cast<std::uint16_t>(value);
}

WIDE_VECTORS void Unpack(const std::uint8_t* __restrict bytes, std::uint16_t* __restrict lanes,
                         std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) lanes[i] = bytes[i];
}

// out = (before * wBefore + under * wUnder + after * wAfter) >> 8, lane by lane. The weights add
// up to 256, so no sum leaves 16 bits.
WIDE_VECTORS void Blend3(const std::uint16_t* __restrict before,
                         const std::uint16_t* __restrict under,
                         const std::uint16_t* __restrict after,
                         const std::uint16_t* __restrict wBefore,
                         const std::uint16_t* __restrict wUnder,
                         const std::uint16_t* __restrict wAfter, std::uint16_t* __restrict out,
                         std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    auto sum = static_cast<std::uint16_t>(
        Low16(before[i] * wBefore[i]) + Low16(under[i] * wUnder[i]) + Low16(after[i] * wAfter[i]));
    out[i] = static_cast<std::uint16_t>(sum >> 8);
  }
}

// pixels *= lerp(above, below) / 256, byte by byte.
WIDE_VECTORS void LightRow(const std::uint16_t* __restrict above,
                           const std::uint16_t* __restrict below, std::uint16_t keep,
                           std::uint16_t take, std::uint8_t* __restrict pixels, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    auto mixed = static_cast<std::uint16_t>(Low16(above[i] * keep) + Low16(below[i] * take));
    auto light = static_cast<std::uint16_t>((mixed >> 8) + 1);
    pixels[i] = static_cast<std::uint8_t>(Low16(pixels[i] * light) >> 8);
  }
}

}  // namespace

void LightMultiplier::Prepare(int width, int height, int mapWidth, int mapHeight, int scale) {
  if (width == _width && height == _height && mapWidth == _mapWidth && mapHeight == _mapHeight &&
      scale == _scale) {
    return;
  }
  _width = width;
  _height = height;
  _mapWidth = mapWidth;
  _mapHeight = mapHeight;
  _scale = scale;
  std::size_t lanes = static_cast<std::size_t>(width) * CHANNELS;
  _before.assign(lanes, 0);
  _under.assign(lanes, 0);
  _after.assign(lanes, 0);
  for (int x = 0; x < width; ++x) {
    int offset = Offset(x, scale);
    for (int c = 0; c < CHANNELS; ++c) {
      std::size_t lane = static_cast<std::size_t>(x) * CHANNELS + c;
      _before[lane] = Low16(std::max(-offset, 0));
      _after[lane] = Low16(std::max(offset, 0));
      _under[lane] = Low16(ONE - std::abs(offset));
    }
  }
  _rows.resize(static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    int offset = Offset(y, scale);
    int first = y / scale - (offset < 0 ? 1 : 0);
    int take = offset < 0 ? ONE + offset : offset;
    _rows[static_cast<std::size_t>(y)] = {std::clamp(first, 0, mapHeight - 1),
                                          std::clamp(first + 1, 0, mapHeight - 1),
                                          Low16(ONE - take), Low16(take)};
  }
  _blocks.resize(static_cast<std::size_t>(width + 2 * scale) * CHANNELS);
  _wide.resize(2 * lanes);
}

void LightMultiplier::WidenRow(int mapRow, std::uint16_t* out) {
  std::size_t lanes = static_cast<std::size_t>(_width) * CHANNELS;
  std::size_t blockLanes = static_cast<std::size_t>(_scale) * CHANNELS;
  std::size_t mapLanes = static_cast<std::size_t>(_mapWidth) * CHANNELS;
  _unpacked.resize(mapLanes);
  Unpack(reinterpret_cast<const std::uint8_t*>(_map) + static_cast<std::size_t>(mapRow) * mapLanes,
         _unpacked.data(), mapLanes);
  // Each map pixel repeated across its block; the padding holds the edge columns, so that the
  // picture's edges take the map's.
  std::uint16_t* lane = _blocks.data();
  std::uint16_t* end = lane + _blocks.size();
  for (int column = -1; lane < end; ++column) {
    const std::uint16_t* pixel =
        _unpacked.data() +
        static_cast<std::size_t>(std::clamp(column, 0, _mapWidth - 1)) * CHANNELS;
    for (int copy = 0; copy < _scale && lane < end; ++copy, lane += CHANNELS) {
      std::memcpy(lane, pixel, CHANNELS * sizeof(std::uint16_t));
    }
  }
  const std::uint16_t* under = _blocks.data() + blockLanes;
  Blend3(under - blockLanes, under, under + blockLanes, _before.data(), _under.data(),
         _after.data(), out, lanes);
}

const std::uint16_t* LightMultiplier::WideRow(int mapRow, int other) {
  std::size_t lanes = static_cast<std::size_t>(_width) * CHANNELS;
  for (int slot = 0; slot < 2; ++slot) {
    if (_wideRows[slot] == mapRow) return _wide.data() + slot * lanes;
  }
  int slot = _wideRows[0] == other ? 1 : 0;
  _wideRows[slot] = mapRow;
  WidenRow(mapRow, _wide.data() + slot * lanes);
  return _wide.data() + slot * lanes;
}

void LightMultiplier::SetMap(const std::uint32_t* map, int mapWidth, int mapHeight, int width,
                             int height, int scale) {
  if (width <= 0 || height <= 0 || mapWidth <= 0 || mapHeight <= 0 || scale <= 0) {
    _rows.clear();
    return;
  }
  Prepare(width, height, mapWidth, mapHeight, scale);
  _map = map;
  _wideRows[0] = _wideRows[1] = -1;
}

void LightMultiplier::MultiplyRows(std::uint32_t* rows, int first, int count, int pitch) {
  std::size_t lanes = static_cast<std::size_t>(_width) * CHANNELS;
  int end = std::min(first + count, static_cast<int>(_rows.size()));
  auto* row = reinterpret_cast<std::uint8_t*>(rows);
  for (int y = std::max(first, 0); y < end; ++y, row += pitch) {
    const RowTap& tap = _rows[static_cast<std::size_t>(y)];
    const std::uint16_t* above = WideRow(tap.above, tap.below);
    LightRow(above, WideRow(tap.below, tap.above), tap.keep, tap.take, row, lanes);
  }
}

}  // namespace App
