/*
 * Paints pictures with Cairo and hands them over as SDL textures, and saves pixels as PNG files.
 * Paint has two ways: with a software renderer it draws into a locked streaming texture, and
 * otherwise, or if that fails, it draws on a Cairo surface and uploads it. Both go through
 * PaintAndConvert, which runs the caller's drawing and then makes the pixels' alpha straight.
 */
#include "app/render/CairoTexture.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "engine/util/Log.h"

namespace App {

namespace {

// 255 / alpha in 16.16 fixed point, so that un-premultiplying needs no division per channel.
const std::array<std::uint32_t, 256>& Reciprocals() {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    // Entry 0 stays 0, as nothing can be divided by it; Unpremultiply returns before it would look
    // there. Entry 128 is 16711680 / 128 = 130560.
    for (std::uint32_t a = 1; a < 256; ++a) t[a] = (255u << 16) / a;
    return t;
  }();
  return table;
}

// Alpha is kept and the colours are divided by it. A fully clear pixel becomes 0, and an opaque
// one needs no division.
std::uint32_t Unpremultiply(std::uint32_t pixel, bool greyscale) {
  std::uint32_t a = pixel >> 24;
  if (a == 0) return 0;
  std::uint32_t r = (pixel >> 16) & 0xFF;
  std::uint32_t g = (pixel >> 8) & 0xFF;
  std::uint32_t b = pixel & 0xFF;
  if (a < 255) {
    std::uint32_t k = Reciprocals()[a];
    // Adding 0x8000 rounds to the nearest value: 64 at alpha 128 gives (64 * 130560 + 32768) >> 16
    // = 128. Even 255 times the largest reciprocal fits in 32 bits, and the cap keeps a channel
    // from spilling into its neighbour.
    r = std::min<std::uint32_t>(255, (r * k + 0x8000) >> 16);
    g = std::min<std::uint32_t>(255, (g * k + 0x8000) >> 16);
    b = std::min<std::uint32_t>(255, (b * k + 0x8000) >> 16);
  }
  if (greyscale) {
    // The weights add up to 256, so the shift brings the sum back to 0..255. The lift below then
    // maps black to 60 and white to 255.
    std::uint32_t luma = (r * 77 + g * 150 + b * 29) >> 8;
    // Lift the grey a little so a disabled button reads as a button, not as a hole.
    r = g = b = 60 + luma * 195 / 255;
  }
  return (a << 24) | (r << 16) | (g << 8) | b;
}

}  // namespace

namespace {

// A renderer that gives no information counts as not software, which leads Paint to the upload.
bool DrawsInSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// Paints on `surface`, then turns its premultiplied pixels into straight ones where they lie;
// whether every pixel is fully covered.
bool PaintAndConvert(cairo_surface_t* surface, const std::function<void(cairo_t*)>& paint,
                     bool greyscale) {
  cairo_t* cr = cairo_create(surface);
  paint(cr);
  cairo_destroy(cr);
  // Makes sure Cairo's pending drawing has reached memory before the pixels are read directly.
  cairo_surface_flush(surface);
  int width = cairo_image_surface_get_width(surface);
  int height = cairo_image_surface_get_height(surface);
  int stride = cairo_image_surface_get_stride(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  bool opaque = true;
  for (int y = 0; y < height; ++y) {
    // Rows are found by the stride, which is in bytes, so the step is taken before the cast to
    // 32-bit pixels.
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < width; ++x) {
      opaque = opaque && (row[x] >> 24) == 0xFF;
      row[x] = Unpremultiply(row[x], greyscale);
    }
  }
  // The pixels were changed behind Cairo's back, and it has to be told.
  cairo_surface_mark_dirty(surface);
  return opaque;
}

SDL_Texture* NewTexture(SDL_Renderer* renderer, int access, int width, int height) {
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, access, width, height);
  if (!texture) {
    engine::Log::Error("app: cannot create a ", width, "x", height, " texture: ", SDL_GetError());
  }
  return texture;
}

// Into the software renderer's texture itself: its pixels are plain memory, rows `pitch` apart.
CairoTexture::Painted PaintInPlace(SDL_Texture* texture, int width, int height,
                                   const std::function<void(cairo_t*)>& paint, bool greyscale) {
  void* pixels = nullptr;
  int pitch = 0;
  // Painting in place needs rows laid out exactly as Cairo would lay them. Otherwise the lock is
  // given back and the null result sends Paint to the upload; the texture itself remains the
  // caller's to destroy.
  if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0 ||
      pitch != cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width)) {
    if (pixels) SDL_UnlockTexture(texture);
    return {};
  }
  cairo_surface_t* surface = cairo_image_surface_create_for_data(
      static_cast<unsigned char*>(pixels), CAIRO_FORMAT_ARGB32, width, height, pitch);
  // Cleared through Cairo, so that it knows the surface is clear, as a surface of its own making
  // is: it then paints on it exactly as on one, down to the rounding of each pixel.
  cairo_t* clear = cairo_create(surface);
  cairo_set_operator(clear, CAIRO_OPERATOR_CLEAR);
  cairo_paint(clear);
  cairo_destroy(clear);
  bool opaque = PaintAndConvert(surface, paint, greyscale);
  // The surface borrows the locked pixels, so it goes before the unlock takes them back.
  cairo_surface_destroy(surface);
  SDL_UnlockTexture(texture);
  return {texture, opaque};
}

}  // namespace

CairoTexture::Painted CairoTexture::Paint(SDL_Renderer* renderer, int width, int height,
                                          const std::function<void(cairo_t*)>& paint,
                                          bool greyscale) {
  if (width <= 0 || height <= 0) return {};
  Painted painted;
  if (DrawsInSoftware(renderer)) {
    SDL_Texture* texture = NewTexture(renderer, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!texture) return {};
    painted = PaintInPlace(texture, width, height, paint, greyscale);
    // PaintInPlace failed before calling `paint`, so the drawing below is still its first run.
    if (!painted.texture) SDL_DestroyTexture(texture);
  }
  if (!painted.texture) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
      cairo_surface_destroy(surface);
      return {};
    }
    bool opaque = PaintAndConvert(surface, paint, greyscale);
    SDL_Texture* texture = NewTexture(renderer, SDL_TEXTUREACCESS_STATIC, width, height);
    if (texture) {
      // SDL copies the pixels here, which lets the surface be destroyed right after.
      SDL_UpdateTexture(texture, nullptr, cairo_image_surface_get_data(surface),
                        cairo_image_surface_get_stride(surface));
    }
    cairo_surface_destroy(surface);
    if (!texture) return {};
    painted = {texture, opaque};
  }
  // Set for both ways alike, so callers get the same texture whichever renderer drew it.
  SDL_SetTextureBlendMode(painted.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(painted.texture, SDL_ScaleModeLinear);
  return painted;
}

bool CairoTexture::WritePng(const std::string& path, const void* pixels, int width, int height,
                            int pitch) {
  // RGB24 also takes 32 bits a pixel but ignores the top byte, so the source's alpha has no effect
  // and its colours need no conversion.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return false;
  }
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  int stride = cairo_image_surface_get_stride(surface);
  const auto* source = static_cast<const unsigned char*>(pixels);
  for (int y = 0; y < height; ++y) {
    // Copied row by row because the source's pitch and Cairo's stride may differ; just the 4 bytes
    // of each pixel are taken, not the padding.
    std::memcpy(data + static_cast<std::ptrdiff_t>(y) * stride,
                source + static_cast<std::ptrdiff_t>(y) * pitch,
                static_cast<std::size_t>(width) * 4);
  }
  cairo_surface_mark_dirty(surface);
  cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    engine::Log::Error("app: cannot write ", path, ": ", cairo_status_to_string(status));
    return false;
  }
  return true;
}

}  // namespace App
