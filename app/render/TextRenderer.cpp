/*
 * Turns strings into textures and keeps them for reuse. Render answers from a cache keyed by text
 * and style; on a miss Compose wraps and measures the text at shrinking sizes, RenderLines paints
 * the lines onto an ARGB surface in memory, and the result is uploaded as a texture. Fonts are
 * opened on demand, one per weight, size and outline width. Open has to succeed before Render
 * yields anything but the empty image, and EndFrame moves the frame counter by which idle blocks
 * age.
 */
#include "app/render/TextRenderer.h"

#include <algorithm>
#include <filesystem>

#include "engine/util/Log.h"
#include "engine/util/TextFile.h"

namespace App {

namespace {

constexpr const char* FONT_DIRECTORIES[] = {"/usr/share/fonts/truetype/dejavu",
                                            "/usr/share/fonts/dejavu", "/usr/share/fonts/TTF"};
// A block unused for this many frames is released.
constexpr std::uint64_t FRAMES_KEPT = 120;
// From 24 pixels the sizes tried in Compose are 24, 21, 18, 15, 13 and 12, so six attempts just
// reach the half-size floor.
constexpr int SHRINK_ATTEMPTS = 6;

std::string FindFont(const char* file) {
  for (const char* directory : FONT_DIRECTORIES) {
    std::filesystem::path path = std::filesystem::path(directory) / file;
    std::error_code error;
    // The error_code overload does not throw, so a directory that cannot be examined counts as a
    // miss and the search goes on.
    if (std::filesystem::exists(path, error)) return path.string();
  }
  return {};
}

// Straight-alpha "over" of `source` onto `target` at (x, y); both ARGB8888. SDL's own blit would
// darken the edges of text laid over a transparent surface.
void BlendOver(SDL_Surface* target, SDL_Surface* source, int x, int y) {
  for (int sy = 0; sy < source->h; ++sy) {
    int ty = y + sy;
    if (ty < 0 || ty >= target->h) continue;
    const auto* from = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(source->pixels) +
                                                       sy * source->pitch);
    auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) + ty * target->pitch);
    for (int sx = 0; sx < source->w; ++sx) {
      int tx = x + sx;
      if (tx < 0 || tx >= target->w) continue;
      Uint32 s = from[sx];
      Uint32 sa = s >> 24;
      // A clear source pixel leaves the target as it is; skipping it also keeps outA, the divisor
      // in mix, above zero.
      if (sa == 0) continue;
      Uint32 d = to[tx];
      Uint32 da = d >> 24;
      Uint32 outA = sa + da * (255 - sa) / 255;
      auto mix = [&](int shift) {
        Uint32 sc = (s >> shift) & 0xFF;
        Uint32 dc = (d >> shift) & 0xFF;
        return (sc * sa + dc * da * (255 - sa) / 255) / outA;
      };
      to[tx] = (outA << 24) | (mix(16) << 16) | (mix(8) << 8) | mix(0);
    }
  }
}

// Takes ownership of `surface`: it is either handed back or freed after conversion, so the caller
// must go on with the returned pointer alone. Null comes back for null input or a failed
// conversion.
SDL_Surface* AsArgb(SDL_Surface* surface) {
  if (!surface || surface->format->format == SDL_PIXELFORMAT_ARGB8888) return surface;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(surface);
  return converted;
}

}  // namespace

TextRenderer::TextRenderer(SDL_Renderer* renderer) : _renderer(renderer) {}

// Open fonts still read from _regularBytes and _boldBytes; members are destroyed after this body,
// so the fonts close first. The renderer has to outlive this object, since destroying a renderer
// frees its textures too.
TextRenderer::~TextRenderer() {
  for (auto& [key, cached] : _cache) {
    if (cached.image.texture) SDL_DestroyTexture(cached.image.texture);
  }
  for (auto& [key, font] : _fonts) TTF_CloseFont(font);
}

bool TextRenderer::Open() {
  if (!TTF_WasInit() && TTF_Init() != 0) {
    engine::Log::Error("app: SDL_ttf does not start: ", TTF_GetError());
    return false;
  }
  _regularPath = FindFont("DejaVuSans.ttf");
  _boldPath = FindFont("DejaVuSans-Bold.ttf");
  if (_regularPath.empty() || _boldPath.empty()) {
    engine::Log::Error("app: DejaVu Sans not found (install fonts-dejavu-core); text is not drawn");
    return false;
  }
  _opened = true;
  return true;
}

const std::string* TextRenderer::FontFile(bool bold) {
  std::optional<std::string>& bytes = bold ? _boldBytes : _regularBytes;
  if (bytes) return &*bytes;
  std::string error;
  bytes = engine::TextFile::Read(bold ? _boldPath : _regularPath, error);
  if (!bytes) engine::Log::Error("app: cannot read the font: ", error);
  return bytes ? &*bytes : nullptr;
}

TTF_Font* TextRenderer::Font(bool bold, int pixelSize, int outline) {
  FontKey key{bold, pixelSize, outline};
  auto found = _fonts.find(key);
  if (found != _fonts.end()) return found->second;
  const std::string* bytes = FontFile(bold);
  if (!bytes) return nullptr;
  // Every size and outline of a weight reads the one copy of its file.
  TTF_Font* font = TTF_OpenFontRW(
      SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1, pixelSize);
  if (!font) {
    engine::Log::Error("app: cannot open the font at size ", pixelSize, ": ", TTF_GetError());
    return nullptr;
  }
  // The outline is a setting of the font object, hence its place in the key: RenderLines holds a
  // plain and an outlined font of the same size without one disturbing the other.
  TTF_SetFontOutline(font, outline);
  _fonts[key] = font;
  return font;
}

// Greedy wrapping, measured in `font`: if two words fit the width, "aa bb cc" gives "aa bb" and
// "cc". Each newline starts a line, so blank lines survive and a trailing newline adds an empty
// one; spaces at the start of a paragraph are dropped. A maxWidth of zero or less turns wrapping
// off.
std::vector<std::string> TextRenderer::WrapLines(const std::string& text, TTF_Font* font,
                                                 int maxWidth) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    std::string paragraph = text.substr(start, end == std::string::npos ? end : end - start);
    std::string line;
    std::size_t pos = 0;
    while (pos <= paragraph.size()) {
      std::size_t space = paragraph.find(' ', pos);
      std::string word = paragraph.substr(pos, space == std::string::npos ? space : space - pos);
      std::string candidate = line.empty() ? word : line + " " + word;
      int width = 0;
      TTF_SizeUTF8(font, candidate.c_str(), &width, nullptr);
      // A lone word wider than the limit stays whole on its own line; without the empty check a
      // blank line would be pushed ahead of it.
      if (maxWidth > 0 && width > maxWidth && !line.empty()) {
        lines.push_back(line);
        line = word;
      } else {
        line = candidate;
      }
      if (space == std::string::npos) break;
      pos = space + 1;
    }
    lines.push_back(line);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

SDL_Surface* TextRenderer::RenderLines(const std::vector<std::string>& lines,
                                       const TextStyle& style, int pixelSize) {
  // The outline shrinks with the text, 4 pixels at size 24 becoming 2 at size 12, but a requested
  // outline never falls below 1.
  int outline = style.outlinePixels * pixelSize / std::max(1, style.pixelSize);
  if (style.outlinePixels > 0) outline = std::max(1, outline);
  TTF_Font* fill = Font(style.bold, pixelSize, 0);
  TTF_Font* rim = outline > 0 ? Font(style.bold, pixelSize, outline) : nullptr;
  if (!fill || (outline > 0 && !rim)) return nullptr;
  int skip = TTF_FontLineSkip(fill);
  std::vector<int> widths;
  int blockWidth = 1;
  for (const std::string& line : lines) {
    int w = 0;
    TTF_SizeUTF8(fill, line.c_str(), &w, nullptr);
    widths.push_back(w);
    blockWidth = std::max(blockWidth, w);
  }
  int width = blockWidth + 2 * outline;
  int height = static_cast<int>(lines.size()) * skip + 2 * outline;
  SDL_Surface* block =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!block) return nullptr;
  SDL_FillRect(block, nullptr, 0);
  // Alpha is left out of TextStyle::Key as well, so a label that fades keeps using one cached
  // block.
  SDL_Color fillColour{style.colour.r, style.colour.g, style.colour.b, 255};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    int x = 0;
    if (style.align == TextStyle::Align::Centre) x = (blockWidth - widths[i]) / 2;
    if (style.align == TextStyle::Align::Right) x = blockWidth - widths[i];
    int y = static_cast<int>(i) * skip;
    // The rim goes down first and the face over it. Outlined glyphs reach `outline` pixels further
    // on each side, so the face is shifted by that much to sit in the middle.
    if (rim) {
      SDL_Surface* edge =
          AsArgb(TTF_RenderUTF8_Blended(rim, lines[i].c_str(), style.outlineColour));
      if (edge) BlendOver(block, edge, x, y);
      SDL_FreeSurface(edge);
    }
    SDL_Surface* face = AsArgb(TTF_RenderUTF8_Blended(fill, lines[i].c_str(), fillColour));
    if (face) BlendOver(block, face, x + outline, y + outline);
    SDL_FreeSurface(face);
  }
  return block;
}

TextImage TextRenderer::Compose(const std::string& text, const TextStyle& style) {
  int size = std::max(4, style.pixelSize);
  int smallest = std::max(4, style.pixelSize / 2);
  std::vector<std::string> lines;
  for (int attempt = 0; attempt < SHRINK_ATTEMPTS; ++attempt) {
    TTF_Font* font = Font(style.bold, size, 0);
    if (!font) return {};
    int outline = style.outlinePixels * size / std::max(1, style.pixelSize);
    lines = WrapLines(text, font, style.maxWidth > 0 ? style.maxWidth - 2 * outline : 0);
    int widest = 0;
    for (const std::string& line : lines) {
      int w = 0;
      TTF_SizeUTF8(font, line.c_str(), &w, nullptr);
      widest = std::max(widest, w);
    }
    int tall = static_cast<int>(lines.size()) * TTF_FontLineSkip(font);
    bool fits = (style.maxWidth <= 0 || widest + 2 * outline <= style.maxWidth) &&
                (style.maxHeight <= 0 || tall + 2 * outline <= style.maxHeight);
    // Text that still overflows at the smallest size is accepted and drawn past its box.
    if (fits || size <= smallest) break;
    size = std::max(smallest, size * 88 / 100);
  }
  SDL_Surface* block = RenderLines(lines, style, size);
  if (!block) return {};
  TextImage image{SDL_CreateTextureFromSurface(_renderer, block), block->w, block->h};
  SDL_FreeSurface(block);
  if (image.texture) {
    SDL_SetTextureBlendMode(image.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(image.texture, SDL_ScaleModeLinear);
  }
  return image;
}

// The reference points into a map node, so it stays valid through further Render calls until
// EndFrame drops the block. A failed Compose is cached too, with a null texture, and is not
// retried while the block stays in use.
const TextImage& TextRenderer::Render(const std::string& text, const TextStyle& style) {
  if (!_opened || text.empty()) return _empty;
  CacheKey key{text, style.Key()};
  auto found = _cache.find(key);
  if (found == _cache.end()) found = _cache.emplace(key, Cached{Compose(text, style), 0}).first;
  found->second.lastUsed = _frame;
  return found->second.image;
}

void TextRenderer::EndFrame() {
  ++_frame;
  for (auto it = _cache.begin(); it != _cache.end();) {
    // A block last used in frame 10 survives until the counter reaches 131, when the difference is
    // 121.
    if (_frame - it->second.lastUsed > FRAMES_KEPT) {
      if (it->second.image.texture) SDL_DestroyTexture(it->second.image.texture);
      it = _cache.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace App
