#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "app/art/FigureLayout.h"
#include "app/render/FigurePose.h"
#include "app/render/SpriteDrawer.h"
#include "app/render/WorldView.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace engine {
class Skeleton;
class SkeletonAnimation;
struct RenderItem;
}  // namespace engine

namespace App {

// Draws a skeletal figure (a MeshRenderer with a SkeletonAnimation) from its data's shape, its
// skin's slot colours and the animation it shows: "boy" and "girl" are cute children built from
// tinted parts; "fight" is a dust cloud; a shape named like an atlas sprite (banana, hole,
// monster) is that sprite, moved by its animation. Figure units are world units at scale 1,
// feet at -0.5.
class FigureDrawer {
 public:
  explicit FigureDrawer(SpriteDrawer& sprites) : _sprites(sprites) {}

  void Draw(const engine::RenderItem& item, const WorldView& view);

 private:
  // Figure space to the screen for one figure: the pose's turn and lift, the facing, then the
  // object's scale, rotation and position.
  struct Frame {
    engine::Vec2 position;
    engine::Vec2 scale{1, 1};
    float rotation = 0;
    float facing = 1;
    engine::Vec2 bodyPivot;
    float bodyAngle = 0;
    engine::Vec2 bodyOffset;
    engine::Color tint;
  };

  void DrawHumanoid(const engine::Skeleton& skeleton, const FigurePose& pose, Frame frame,
                    const WorldView& view);
  void DrawProp(const std::string& sprite, std::string_view animation, float time, float duration,
                Frame frame, const WorldView& view);
  void DrawFight(float time, Frame frame, const WorldView& view);
  // One part centred at `centre` in figure space; `posed` parts turn and lift with the body.
  void Part(const char* sprite, engine::Vec2 centre, engine::Vec2 size, float angle,
            engine::Color colour, const Frame& frame, const WorldView& view, bool posed = true);
  // A limb hanging from `joint`, turned `angle` degrees from straight down.
  void Limb(engine::Vec2 joint, float length, float thickness, float angle, engine::Color colour,
            const Frame& frame, const WorldView& view);

  SpriteDrawer& _sprites;
  std::vector<FigureLayout::Part> _parts;
};

}  // namespace App
