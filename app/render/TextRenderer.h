#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace App {

// How a block of text should look, in screen pixels.
struct TextStyle {
  enum class Align { Left, Centre, Right };

  int pixelSize = 24;
  bool bold = false;
  SDL_Color colour{255, 255, 255, 255};
  int outlinePixels = 0;
  SDL_Color outlineColour{0, 0, 0, 255};
  Align align = Align::Centre;
  // The box the text must fit: lines wrap at maxWidth and the size shrinks (down to half) until
  // the block fits both; 0 means unbounded.
  int maxWidth = 0;
  int maxHeight = 0;

  auto Key() const {
    return std::make_tuple(pixelSize, bold, colour.r, colour.g, colour.b, outlinePixels,
                           outlineColour.r, outlineColour.g, outlineColour.b, outlineColour.a,
                           static_cast<int>(align), maxWidth, maxHeight);
  }
};

// A rendered block of text.
struct TextImage {
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
};

// Text through SDL_ttf in DejaVu Sans (regular and bold), with an optional outline. Rendered
// blocks are cached by text and style; a block not drawn for a while is released, so labels that
// change every frame (a percentage, a countdown) do not pile up.
class TextRenderer {
 public:
  explicit TextRenderer(SDL_Renderer* renderer);
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  // Finds the fonts; false (logged) when they are missing, after which text draws nothing.
  bool Open();
  // The block for `text` in `style`; the texture is null for empty text or without fonts. The
  // colour's alpha is not applied: callers set it as the texture's alpha modulation.
  [[nodiscard]] const TextImage& Render(const std::string& text, const TextStyle& style);
  // Releases blocks that were not asked for during the last frames.
  void EndFrame();

 private:
  struct Cached {
    TextImage image;
    std::uint64_t lastUsed = 0;
  };
  using FontKey = std::tuple<bool, int, int>;
  using CacheKey = std::tuple<std::string, decltype(TextStyle{}.Key())>;

  // The bytes of the weight's font file, read on first use; null (logged) when unreadable.
  const std::string* FontFile(bool bold);
  TTF_Font* Font(bool bold, int pixelSize, int outline);
  TextImage Compose(const std::string& text, const TextStyle& style);
  SDL_Surface* RenderLines(const std::vector<std::string>& lines, const TextStyle& style,
                           int pixelSize);
  std::vector<std::string> WrapLines(const std::string& text, TTF_Font* font, int maxWidth);

  SDL_Renderer* _renderer;
  std::string _regularPath;
  std::string _boldPath;
  std::optional<std::string> _regularBytes;
  std::optional<std::string> _boldBytes;
  bool _opened = false;
  std::map<FontKey, TTF_Font*> _fonts;
  std::map<CacheKey, Cached> _cache;
  std::uint64_t _frame = 0;
  TextImage _empty;
};

}  // namespace App
