#include "app/render/SpriteDrawer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "app/render/SdlColour.h"

namespace App {

namespace {

// Sets state that stays on the shared texture, so it has to run before each copy; otherwise the
// sprite would keep the tint of whoever drew it last.
void ApplyTint(const AtlasSprite& sprite, SDL_Color tint, bool additive = false) {
  SDL_SetTextureColorMod(sprite.texture, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(sprite.texture, tint.a);
  // An opaque sprite at full alpha (a backdrop, say) is copied, which is much cheaper for the
  // software renderer than blending it.
  SDL_BlendMode mode = sprite.opaque && tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  SDL_SetTextureBlendMode(sprite.texture, additive ? SDL_BLENDMODE_ADD : mode);
}

int Pixels(float length) {
  return static_cast<int>(std::lround(length));
}

// Parts are cut at multiples of this, so that a large sprite that moves is repainted only when
// it shows another cell.
constexpr int PART_CELL = 256;

int CellBelow(int pixels) {
  return pixels / PART_CELL * PART_CELL;
}

int CellAbove(int pixels) {
  return (pixels + PART_CELL - 1) / PART_CELL * PART_CELL;
}

// The part of a sprite landing on `edges` worth painting: a sprite larger than the viewport (a
// veil meant to cover every window shape) only where the viewport shows it, in whole cells, and
// not at all when it shows none; any other whole (an empty part).
std::optional<SDL_Rect> VisiblePart(const SDL_Rect& edges, const SDL_Rect& viewport) {
  if (edges.w * edges.h <= viewport.w * viewport.h) return SDL_Rect{0, 0, 0, 0};
  SDL_Rect shown;
  if (!SDL_IntersectRect(&edges, &viewport, &shown)) return std::nullopt;
  int left = CellBelow(shown.x - edges.x);
  int top = CellBelow(shown.y - edges.y);
  int right = std::min(edges.w, CellAbove(shown.x + shown.w - edges.x));
  int bottom = std::min(edges.h, CellAbove(shown.y + shown.h - edges.y));
  if (left == 0 && top == 0 && right == edges.w && bottom == edges.h) return SDL_Rect{0, 0, 0, 0};
  return SDL_Rect{left, top, right - left, bottom - top};
}

}  // namespace

// Unturned sprites snap their edges (not their sizes) to whole pixels, so that neighbours meet
// without a seam; `edges` is where such a sprite's painted part lands.
SpriteLook SpriteDrawer::LookOf(const SpritePlacement& placement, SDL_Rect& edges) const {
  float left = placement.pivot.x - placement.anchorX * placement.width;
  float top = placement.pivot.y - placement.anchorY * placement.height;
  int angle = Pixels(placement.angle);
  bool turned = angle % 360 != 0;
  edges = SdlColour::Snapped({left, top, placement.width, placement.height});
  SpriteLook look{turned ? Pixels(placement.width) : edges.w,
                  turned ? Pixels(placement.height) : edges.h,
                  placement.borderScale,
                  placement.greyed,
                  angle,
                  placement.flipX,
                  placement.flipY};
  if (turned) return look;
  SDL_Rect viewport;
  SDL_RenderGetViewport(_renderer, &viewport);
  // Drawing coordinates start at the viewport's corner, wherever it lies in the target.
  viewport.x = viewport.y = 0;
  std::optional<SDL_Rect> part = VisiblePart(edges, viewport);
  if (!part) {
    look.width = look.height = 0;
    return look;
  }
  look.part = *part;
  if (!SDL_RectEmpty(&look.part)) {
    edges = {edges.x + look.part.x, edges.y + look.part.y, look.part.w, look.part.h};
  }
  return look;
}

bool SpriteDrawer::IsOpaqueOver(const std::string& sprite, const SpritePlacement& placement,
                                const SDL_Rect& area) const {
  SDL_Rect edges;
  SpriteLook look = LookOf(placement, edges);
  if (look.angle % 360 != 0 || placement.tint.a != 255) return false;
  SDL_Rect overlap;
  // The overlap equals `area` only when `area` lies wholly inside the sprite's edges. An empty
  // area has no intersection and gives false.
  if (!SDL_IntersectRect(&edges, &area, &overlap) || !SDL_RectEquals(&overlap, &area)) return false;
  return _atlas.Get(sprite, look).opaque;
}

void SpriteDrawer::Draw(const std::string& sprite, const SpritePlacement& placement) const {
  SDL_Rect edges;
  SpriteLook look = LookOf(placement, edges);
  bool turned = look.angle % 360 != 0;
  if (look.width <= 0 || look.height <= 0 || placement.tint.a == 0) return;
  const AtlasSprite& painted = _atlas.Get(sprite, look);
  if (!painted.texture) return;
  ApplyTint(painted, placement.tint, placement.additive);
  if (!turned) {
    SDL_RenderCopy(_renderer, painted.texture, nullptr, &edges);
    return;
  }
  // The painted box is centred on the sprite's middle, which turns about the pivot (clockwise
  // on screen, as y grows downwards).
  float turn = static_cast<float>(look.angle) * static_cast<float>(M_PI) / 180;
  // Offset from the pivot to the sprite's middle before turning. With anchor (0, 0.5), width 100
  // and a turn of 90 degrees, (50, 0) becomes (0, 50): the middle moves from right of the pivot to
  // below it.
  float dx = (0.5f - placement.anchorX) * placement.width;
  float dy = (0.5f - placement.anchorY) * placement.height;
  float cx = placement.pivot.x + dx * std::cos(turn) - dy * std::sin(turn);
  float cy = placement.pivot.y + dx * std::sin(turn) + dy * std::cos(turn);
  // Uses the painted size, not the placement's, because a turned texture is the larger bounding
  // box.
  SDL_Rect target{Pixels(cx - painted.width / 2.0f), Pixels(cy - painted.height / 2.0f),
                  painted.width, painted.height};
  SDL_RenderCopy(_renderer, painted.texture, nullptr, &target);
}

void SpriteDrawer::DrawRadial(const std::string& sprite, const SDL_FRect& rect, float fraction,
                              const SpritePlacement& look) const {
  if (fraction <= 0 || rect.w < 1 || rect.h < 1) return;
  SpriteLook size{Pixels(rect.w), Pixels(rect.h), look.borderScale, look.greyed, 0, false, false};
  const AtlasSprite& painted = _atlas.Get(sprite, size);
  if (!painted.texture) return;
  fraction = std::min(fraction, 1.0f);
  float cx = rect.x + rect.w / 2;
  float cy = rect.y + rect.h / 2;
  // Angles are clockwise from twelve o'clock; the rectangle's corners must be vertices, or the
  // sweep would cut them off.
  const float turn = 2 * static_cast<float>(M_PI);
  float sweep = fraction * turn;
  std::vector<float> angles;
  const int steps = 48;
  for (int i = 0; i <= steps; ++i) angles.push_back(sweep * static_cast<float>(i) / steps);
  float halfW = rect.w / 2;
  float halfH = rect.h / 2;
  // Angle from twelve o'clock to the top right corner; the other three follow by symmetry. In a
  // square it is 45 degrees, so a fraction of 0.25 sweeps past it and gains that one corner.
  float corner = std::atan2(halfW, halfH);
  for (float a : {corner, turn / 2 - corner, turn / 2 + corner, turn - corner}) {
    if (a < sweep) angles.push_back(a);
  }
  std::sort(angles.begin(), angles.end());
  auto vertexAt = [&](float angle) {
    float dirX = std::sin(angle);
    float dirY = -std::cos(angle);
    // Distance along the ray to the vertical sides, and below to the horizontal ones; the nearer
    // is where the ray leaves the rectangle. The large value stands in for a side the ray runs
    // parallel to, avoiding a division by zero.
    float tx = std::fabs(dirX) > 1e-6f ? halfW / std::fabs(dirX) : 1e9f;
    float ty = std::fabs(dirY) > 1e-6f ? halfH / std::fabs(dirY) : 1e9f;
    float t = std::min(tx, ty);
    float x = cx + dirX * t;
    float y = cy + dirY * t;
    return SDL_Vertex{{x, y}, look.tint, {(x - rect.x) / rect.w, (y - rect.y) / rect.h}};
  };
  SDL_Vertex centre{{cx, cy}, look.tint, {0.5f, 0.5f}};
  std::vector<SDL_Vertex> triangles;
  for (std::size_t i = 1; i < angles.size(); ++i) {
    // A corner can coincide with one of the even steps, which would give a triangle without area.
    if (angles[i] - angles[i - 1] <= 1e-6f) continue;
    triangles.push_back(centre);
    triangles.push_back(vertexAt(angles[i - 1]));
    triangles.push_back(vertexAt(angles[i]));
  }
  // The vertices already carry the tint, so the texture's own modulation goes back to white;
  // otherwise the colour would be applied twice.
  ApplyTint(painted, {255, 255, 255, 255});
  SDL_RenderGeometry(_renderer, painted.texture, triangles.data(),
                     static_cast<int>(triangles.size()), nullptr, 0);
}

}  // namespace App
