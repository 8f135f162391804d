#include "app/render/PolylineDrawer.h"

#include <algorithm>
#include <cmath>

namespace App {

namespace {

using engine::Vec2;

// Width of the fading rim that stands in for anti-aliasing, in pixels.
constexpr float FEATHER = 1.2f;
// Bends sharper than this (cosine between segments below it) get a round joint instead of a
// mitre, which would grow long and pointed.
constexpr float SHARP_BEND_COSINE = 0.5f;
// The software rasteriser leaves hairline gaps between triangles that share an edge; pieces
// overlap by this much (pixels) to close them.
constexpr float SEAM_OVERLAP = 0.6f;

SDL_Color Clear(SDL_Color c) {
  return {c.r, c.g, c.b, 0};
}

SDL_Color Blend(SDL_Color a, SDL_Color b, float t) {
  auto mix = [t](Uint8 x, Uint8 y) {
    return static_cast<Uint8>(std::lround(x + (static_cast<float>(y) - x) * t));
  };
  return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a)};
}

SDL_Vertex Vertex(Vec2 p, SDL_Color c) {
  return {{p.x, p.y}, c, {0, 0}};
}

Vec2 Normal(Vec2 direction) {
  return {-direction.y, direction.x};
}

// Keeps points at least `spacing` apart (the last one always), since a finger drawn path holds
// a point every pixel or so.
std::vector<Vec2> Thinned(const std::vector<Vec2>& points, float spacing) {
  std::vector<Vec2> kept{points.front()};
  for (std::size_t i = 1; i < points.size(); ++i) {
    if (Vec2::Distance(points[i], kept.back()) >= spacing) kept.push_back(points[i]);
  }
  const Vec2 last = points.back();
  if (Vec2::Distance(last, kept.back()) > 0.01f) {
    if (kept.size() > 1 && Vec2::Distance(last, kept.back()) < spacing) {
      kept.back() = last;
    } else {
      kept.push_back(last);
    }
  }
  return kept;
}

// The stretch of `points` from `from` to `to` pixels along it.
std::vector<Vec2> Stretch(const std::vector<Vec2>& points, float from, float to) {
  std::vector<Vec2> piece;
  float walked = 0;
  for (std::size_t i = 1; i < points.size(); ++i) {
    Vec2 a = points[i - 1];
    Vec2 b = points[i];
    float length = Vec2::Distance(a, b);
    float next = walked + length;
    if (length > 0 && next > from && walked < to) {
      auto at = [&](float distance) { return a + (b - a) * ((distance - walked) / length); };
      if (piece.empty()) piece.push_back(at(std::max(from, walked)));
      piece.push_back(at(std::min(to, next)));
    }
    walked = next;
  }
  return piece;
}

float Length(const std::vector<Vec2>& points) {
  float total = 0;
  for (std::size_t i = 1; i < points.size(); ++i) total += Vec2::Distance(points[i - 1], points[i]);
  return total;
}

}  // namespace

void PolylineDrawer::AddQuad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, SDL_Color ca, SDL_Color cb,
                             SDL_Color cc, SDL_Color cd, std::vector<SDL_Vertex>& out) const {
  // a-b on one end, c-d on the other, a and c on the same side.
  out.push_back(Vertex(a, ca));
  out.push_back(Vertex(b, cb));
  out.push_back(Vertex(c, cc));
  out.push_back(Vertex(b, cb));
  out.push_back(Vertex(d, cd));
  out.push_back(Vertex(c, cc));
}

void PolylineDrawer::AddFan(Vec2 centre, float radius, SDL_Color colour, float from, float sweep) {
  int segments = std::clamp(static_cast<int>(radius * 0.8f * sweep / 6.2831853f), 6, 40);
  float outer = radius + FEATHER;
  Vec2 previousIn;
  Vec2 previousOut;
  for (int i = 0; i <= segments; ++i) {
    float angle = from + sweep * static_cast<float>(i) / segments;
    Vec2 unit{std::cos(angle), std::sin(angle)};
    Vec2 in = centre + unit * radius;
    Vec2 out = centre + unit * outer;
    if (i > 0) {
      _core.push_back(Vertex(centre, colour));
      _core.push_back(Vertex(previousIn, colour));
      _core.push_back(Vertex(in, colour));
      AddQuad(previousIn, previousOut, in, out, colour, Clear(colour), colour, Clear(colour),
              _feather);
    }
    previousIn = in;
    previousOut = out;
  }
}

void PolylineDrawer::AddDisc(Vec2 centre, float radius, SDL_Color colour) {
  AddFan(centre, radius, colour, 0, 6.2831853f);
}

// The round end of a line: the half disc beyond its last point, so a translucent line is not
// blended twice where the cap meets it.
void PolylineDrawer::AddCap(Vec2 centre, float radius, SDL_Color colour, Vec2 outwards) {
  Vec2 side = Normal(outwards);
  AddFan(centre, radius, colour, std::atan2(side.y, side.x), -3.14159265f);
}

void PolylineDrawer::Flush() {
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
  if (!_feather.empty()) {
    SDL_RenderGeometry(_renderer, nullptr, _feather.data(), static_cast<int>(_feather.size()),
                       nullptr, 0);
  }
  if (!_core.empty()) {
    SDL_RenderGeometry(_renderer, nullptr, _core.data(), static_cast<int>(_core.size()), nullptr,
                       0);
  }
  _feather.clear();
  _core.clear();
}

void PolylineDrawer::Disc(Vec2 centre, float radius, SDL_Color colour) {
  if (radius <= 0 || colour.a == 0) return;
  AddDisc(centre, radius, colour);
  Flush();
}

void PolylineDrawer::Draw(const std::vector<Vec2>& points, float width, SDL_Color start,
                          SDL_Color end) {
  if (points.empty() || (start.a == 0 && end.a == 0)) return;
  float half = std::max(0.5f, width / 2);
  std::vector<Vec2> kept = Thinned(points, std::max(2.0f, half * 0.6f));
  if (kept.size() == 1) {
    Disc(kept.front(), half, start);
    return;
  }
  std::size_t count = kept.size();
  std::vector<float> along(count, 0);
  for (std::size_t i = 1; i < count; ++i) {
    along[i] = along[i - 1] + Vec2::Distance(kept[i - 1], kept[i]);
  }
  float total = along.back();
  std::vector<SDL_Color> colours(count);
  for (std::size_t i = 0; i < count; ++i) colours[i] = Blend(start, end, along[i] / total);

  std::vector<Vec2> direction(count - 1);
  for (std::size_t s = 0; s + 1 < count; ++s) direction[s] = (kept[s + 1] - kept[s]).Normalized();
  // Offsets from each point to the left edge, at the start and the end of every segment.
  std::vector<Vec2> startOffset(count - 1);
  std::vector<Vec2> endOffset(count - 1);
  startOffset[0] = Normal(direction[0]) * half;
  endOffset[count - 2] = Normal(direction[count - 2]) * half;
  AddCap(kept.front(), half, colours.front(), -direction.front());
  AddCap(kept.back(), half, colours.back(), direction.back());
  for (std::size_t i = 1; i + 1 < count; ++i) {
    Vec2 before = Normal(direction[i - 1]);
    Vec2 after = Normal(direction[i]);
    if (Vec2::Dot(direction[i - 1], direction[i]) < SHARP_BEND_COSINE) {
      endOffset[i - 1] = before * half;
      startOffset[i] = after * half;
      AddDisc(kept[i], half, colours[i]);
      continue;
    }
    Vec2 mitre = (before + after).Normalized();
    float stretch = half / std::max(0.5f, Vec2::Dot(mitre, after));
    endOffset[i - 1] = mitre * stretch;
    startOffset[i] = mitre * stretch;
  }
  float grow = (half + FEATHER) / half;
  for (std::size_t s = 0; s + 1 < count; ++s) {
    Vec2 p0 = kept[s];
    Vec2 p1 = kept[s + 1];
    SDL_Color c0 = colours[s];
    SDL_Color c1 = colours[s + 1];
    Vec2 o0 = startOffset[s];
    Vec2 o1 = endOffset[s];
    Vec2 along = direction[s] * SEAM_OVERLAP;
    Vec2 a0 = p0 - along;
    Vec2 a1 = p1 + along;
    AddQuad(a0 + o0, a0 - o0, a1 + o1, a1 - o1, c0, c0, c1, c1, _core);
    float inset = std::max(0.0f, 1 - SEAM_OVERLAP / half);
    AddQuad(a0 + o0 * inset, a0 + o0 * grow, a1 + o1 * inset, a1 + o1 * grow, c0, Clear(c0), c1,
            Clear(c1), _feather);
    AddQuad(a0 - o0 * inset, a0 - o0 * grow, a1 - o1 * inset, a1 - o1 * grow, c0, Clear(c0), c1,
            Clear(c1), _feather);
  }
  Flush();
}

void PolylineDrawer::Draw(const std::vector<Vec2>& points, float width, SDL_Color start,
                          SDL_Color end, const PolylineStyle& style) {
  if (style.outline > 0) {
    Draw(points, width + 2 * style.outline, style.outlineColour, style.outlineColour);
  }
  Draw(points, width, start, end);
  if (style.dash > 0) DrawDashes(points, width, style.dash, style.dashColour);
}

// Stripes narrower than the line, so its own colour frames each one.
void PolylineDrawer::DrawDashes(const std::vector<Vec2>& points, float width, float dash,
                                SDL_Color colour) {
  constexpr float STRIPE_SHARE = 0.5f;
  float stripe = width * STRIPE_SHARE;
  float total = Length(points);
  // A round cap sticks out half a stripe past each end of a dash: start the first one inside.
  for (float from = stripe / 2; from + stripe / 2 < total; from += 2 * dash) {
    float to = std::min(from + dash - stripe, total - stripe / 2);
    if (to < from) to = from;
    std::vector<Vec2> piece = Stretch(points, from, to);
    if (!piece.empty()) Draw(piece, stripe, colour, colour);
  }
}

}  // namespace App
