#pragma once

#include <string_view>

#include "engine/math/Vec2.h"

namespace engine {
class Object;
}

namespace Core {

// The world rectangle a level's board takes: what a player must see whole to play it. The
// camera fit (ViewPortHandler) shows it between the HUD's bars.
class BoardBounds {
 public:
  // The colliders and sprites of `root`'s tree, hidden ones included (a maze's unrevealed
  // obstacles are part of its board). Objects tagged `clippedTag` are walls that may run past the
  // board, to the screen's edge and beyond, so that no path goes round them: they count only
  // where they lie beside the rest.
  [[nodiscard]] static BoardBounds Of(const engine::Object& root, std::string_view clippedTag = {});

  [[nodiscard]] bool Empty() const { return _min.x > _max.x || _min.y > _max.y; }
  [[nodiscard]] engine::Vec2 Min() const { return _min; }
  [[nodiscard]] engine::Vec2 Max() const { return _max; }
  [[nodiscard]] engine::Vec2 Size() const { return Empty() ? engine::Vec2{} : _max - _min; }
  [[nodiscard]] engine::Vec2 Centre() const { return (_min + _max) / 2; }

  void Add(engine::Vec2 point);
  void Add(const BoardBounds& other);
  // The part of this rectangle inside `limits` (empty when they do not meet).
  [[nodiscard]] BoardBounds Within(const BoardBounds& limits) const;
  // This rectangle moved by `offset`.
  [[nodiscard]] BoardBounds Moved(engine::Vec2 offset) const;

  bool operator==(const BoardBounds&) const = default;

 private:
  engine::Vec2 _min{1, 1};
  engine::Vec2 _max{-1, -1};
};

}  // namespace Core
