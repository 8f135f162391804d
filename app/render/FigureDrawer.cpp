/*
 * Turns a render item's skeleton into sprite draws. Draw picks one of three routes from the data's
 * shape: a dust cloud, a single animated sprite, or a humanoid built from parts. Each route lays
 * its pieces out in figure space and sends them through Part, which applies the Frame and hands
 * the result to the sprite drawer. Pieces overlap in call order, so the order of the calls is the
 * depth order. Only the humanoid fills in the Frame's body fields; the other two pass `posed` as
 * false and leave them unread.
 */
#include "app/render/FigureDrawer.h"

#include <algorithm>
#include <cmath>

#include "app/art/FigureArt.h"
#include "app/art/FigurePalette.h"
#include "app/art/SpriteArt.h"
#include "app/render/SdlColour.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderItem.h"

namespace App {

namespace {

using engine::Color;
using engine::Vec2;

constexpr float DEGREES = 3.14159265f / 180;

// Counter-clockwise with y up: {0, -1} turned 90 degrees becomes {1, 0}.
Vec2 Rotate(Vec2 v, float degrees) {
  float c = std::cos(degrees * DEGREES);
  float s = std::sin(degrees * DEGREES);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

Color Times(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

Color Darker(Color c, float amount) {
  return {c.r * (1 - amount), c.g * (1 - amount), c.b * (1 - amount), c.a};
}

bool Contains(std::string_view text, std::string_view word) {
  return text.find(word) != std::string_view::npos;
}

}  // namespace

void FigureDrawer::Part(const char* sprite, Vec2 centre, Vec2 size, float angle, Color colour,
                        const Frame& frame, const WorldView& view, bool posed) {
  Vec2 p = centre;
  float a = angle;
  // The body's turn comes before the facing, so a figure facing left leans as the mirror image of
  // one facing right.
  if (posed) {
    p = frame.bodyPivot + Rotate(p - frame.bodyPivot, frame.bodyAngle) + frame.bodyOffset;
    a += frame.bodyAngle;
  }
  p.x *= frame.facing;
  a *= frame.facing;
  Vec2 world = frame.position + Rotate({p.x * frame.scale.x, p.y * frame.scale.y}, frame.rotation);
  float ppu = view.PixelsPerUnit();
  SpritePlacement placement;
  placement.pivot = view.ToScreen(world);
  // Sizes stay positive because a negative scale is carried by the flips below.
  placement.width = size.x * std::fabs(frame.scale.x) * ppu;
  placement.height = size.y * std::fabs(frame.scale.y) * ppu;
  bool mirrored = (frame.facing * frame.scale.x) < 0;
  placement.flipX = mirrored;
  placement.flipY = frame.scale.y < 0;
  // A mirror on one axis reverses the part's own turn, and mirrors on both cancel out. The
  // object's rotation comes after the scale, so it keeps its sign: a = 10, scale {-1, 1} and
  // rotation 30 give -(-10 + 30) = -20.
  placement.angle = -(a * (frame.scale.x * frame.scale.y < 0 ? -1 : 1) + frame.rotation);
  placement.tint = SdlColour::From(Times(colour, frame.tint));
  _sprites.Draw(sprite, placement);
}

void FigureDrawer::Limb(Vec2 joint, float length, float thickness, float angle, Color colour,
                        const Frame& frame, const WorldView& view) {
  Vec2 centre = joint + Rotate({0, -length / 2}, angle);
  Part(FigureArt::LIMB, centre, {thickness, length}, angle, colour, frame, view);
}

void FigureDrawer::DrawHumanoid(const engine::Skeleton& skeleton, const FigurePose& pose,
                                Frame frame, const WorldView& view) {
  FigurePalette palette = FigurePalette::Of(skeleton);
  Color body = palette.body;
  const Color white{1, 1, 1, 1};

  frame.bodyPivot = {0, -0.12f};
  frame.bodyAngle = pose.bodyAngle;
  frame.bodyOffset = {0, pose.lift - pose.sink};
  // Keeps the shadow's size from going negative on a high jump; a lift of 0.25 narrows it from
  // 0.72 to 0.54.
  float lift = std::clamp(pose.lift, 0.0f, 1.0f);
  // The shadow is unposed, so it stays on the ground while the body rises, and it goes once the
  // body tips 20 degrees or more.
  if (pose.bodyAngle == 0 || std::fabs(pose.bodyAngle) < 20) {
    Part(FigureArt::SHADOW, {0, -0.52f}, {0.72f * (1 - lift), 0.18f * (1 - lift)}, 0, white, frame,
         view, false);
  }
  float squash = pose.squash;
  float hipY = -0.3f;
  float shoulderY = 0.0f * squash;
  // The arms take opposite signs, so a raise of 90 spreads them to -102 and 102 degrees. This one
  // is drawn before the upper parts and lies behind them; the other comes after and lies in front.
  Limb({-0.24f, shoulderY}, 0.27f, 0.12f, -12 - pose.armRaise - pose.armSwing, Darker(body, 0.12f),
       frame, view);
  Limb({-0.1f, hipY}, 0.22f, 0.15f, pose.legSwing, palette.trousers, frame, view);
  Limb({0.1f, hipY}, 0.22f, 0.15f, -pose.legSwing, palette.trousers, frame, view);
  FigureLayout::Upper(palette, squash, pose.headTilt, pose.face, _parts);
  for (const FigureLayout::Part& part : _parts) {
    Part(part.sprite.c_str(), part.centre, part.size, part.angle, part.colour, frame, view);
  }
  Limb({0.24f, shoulderY}, 0.27f, 0.12f, 12 + pose.armRaise + pose.armSwing, body, frame, view);
  // Unposed, so the mark stays upright beside the head's resting place when the body leans or
  // lifts.
  if (pose.alert && pose.alertScale > 0) {
    Part(FigureArt::ALERT, FigureLayout::HeadCentre(squash) + Vec2{0.4f, 0.45f},
         {0.28f * pose.alertScale, 0.37f * pose.alertScale}, 0, white, frame, view, false);
  }
}

void FigureDrawer::DrawProp(const std::string& sprite, std::string_view animation, float time,
                            float duration, Frame frame, const WorldView& view) {
  float length = duration > 0 ? duration : 1;
  // `u` runs through the animation once and holds at 1, while `phase` wraps: time 3 of a 2 second
  // clip gives u = 1 and phase = 0.5.
  float u = std::clamp(time / length, 0.0f, 1.0f);
  float phase = std::fmod(std::max(0.0f, time), length) / length;
  Vec2 centre;
  Vec2 size{1, 1};
  float angle = 0;
  const Color white{1, 1, 1, 1};
  if (animation == "truot") {
    if (sprite == "banana") {
      centre.x = 0.45f * u;
      // Ends 420 degrees clockwise, one full turn and 60 more.
      angle = -420 * u;
    } else {
      float pulse = 1 + 0.22f * std::sin(u * 3.14159265f);
      size = {pulse, pulse};
    }
  } else if (animation == "run" || animation == "attack") {
    // The absolute sine gives two hops a cycle, highest at phases 0.25 and 0.75.
    float hop = std::fabs(std::sin(phase * 6.2831853f));
    centre.y = hop * 0.1f;
    size = {1 + 0.05f * hop, 1 - 0.05f * hop};
    if (animation == "attack") size = size * (1 + 0.18f * std::sin(u * 3.14159265f));
  } else {
    float breath = std::sin(phase * 6.2831853f);
    size = {1 - 0.02f * breath, 1 + 0.03f * breath};
  }
  Part(sprite.c_str(), centre, size, angle, white, frame, view, false);
}

void FigureDrawer::DrawFight(float time, Frame frame, const WorldView& view) {
  const Color white{1, 1, 1, 1};
  float shake = std::sin(time * 47) * 6;
  float pulse = 1 + 0.08f * std::sin(time * 23);
  Part(FigureArt::DUST, {std::sin(time * 31) * 0.04f, 0}, {1.5f * pulse, 1.28f * pulse}, shake,
       white, frame, view, false);
  for (int i = 0; i < 3; ++i) {
    // One orbit takes 1.5 seconds, and the flattened y makes it an ellipse 0.55 by 0.165 about a
    // point 0.35 up.
    float angle = time * 240 + i * 120;
    Vec2 orbit = Rotate({0.55f, 0}, angle);
    Part(FigureArt::BUN, {orbit.x, 0.35f + orbit.y * 0.3f}, {0.1f, 0.1f}, 0,
         Color::FromBytes(255, 220, 60), frame, view, false);
  }
}

void FigureDrawer::Draw(const engine::RenderItem& item, const WorldView& view) {
  const engine::SkeletonAnimation* animation = item.skeleton;
  if (!animation || !animation->IsValid()) return;
  const engine::Skeleton& skeleton = animation->GetSkeleton();
  const engine::SkeletonData* data = skeleton.Data();
  Frame frame;
  frame.position = item.position;
  frame.scale = item.scale;
  frame.rotation = item.rotation;
  // Only the sign of the skeleton's x scale counts; size comes from the item.
  frame.facing = skeleton.ScaleX() < 0 ? -1.0f : 1.0f;
  frame.tint = item.renderer ? item.renderer->material.color : Color{};
  const std::string& name = skeleton.PoseAnimation();
  float time = skeleton.PoseTime();
  const engine::AnimationClip* clip = data->FindAnimation(name);
  float duration = clip ? clip->duration : 1;
  const std::string& shape = data->Shape();
  if (Contains(shape, "fight")) {
    DrawFight(time, frame, view);
    return;
  }
  // The children's names are ruled out first, so an atlas sprite of the same name can't replace
  // them. A shape with no sprite is drawn as a humanoid.
  if (shape != "boy" && shape != "girl" && SpriteArt::Find(shape)) {
    DrawProp(shape, name, time, duration, frame, view);
    return;
  }
  DrawHumanoid(skeleton, FigurePose::For(name, time, duration), frame, view);
}

}  // namespace App
