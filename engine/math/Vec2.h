/*
 * Plain value arithmetic on pairs of floats: the binary operators return new vectors, and += and
 * -= assign such a result back to the left side.
 */
#pragma once

#include <cmath>

namespace engine {

// A point or direction in the plane; world units unless a caller says otherwise.
struct Vec2 {
  float x = 0;
  float y = 0;

  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) { return *this = *this + o; }
  Vec2& operator-=(Vec2 o) { return *this = *this - o; }
  constexpr bool operator==(const Vec2&) const = default;

  float Length() const { return std::sqrt(x * x + y * y); }
  constexpr float LengthSquared() const { return x * x + y * y; }
  // Divides by the length, so (3, 4) gives (0.6, 0.8); a zero vector comes back as zero instead of
  // dividing by zero.
  Vec2 Normalized() const {
    float len = Length();
    return len > 0 ? Vec2{x / len, y / len} : Vec2{};
  }
  static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
  static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
  // t is not clamped: 1.5 from (0, 0) to (2, 0) gives (3, 0), past b.
  static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
};

}  // namespace engine
