#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class PointLight2D;
class SkeletonAnimation;
}  // namespace engine

namespace Item::Obstacle {
class DarkItem;
class Teleport;
}  // namespace Item::Obstacle

namespace Controller {
class MazeLine;
}

namespace Controller::MazeMode {

class DrawerTarget;
class Scanner;

// The one character of a maze level. The player presses on it, drags a path out of it and
// lets go; it then walks the path in a time set by the number of points drawn (`velocity`
// points a second). Its scanner stops the walk when it sees its partner or a hidden obstacle;
// its contact handler (HitChecker) decides what a touch does.
class CharacterScanner : public engine::ComponentOf<CharacterScanner> {
 public:
  engine::Ref<Scanner> scanner;
  engine::Ref<MazeLine> lineTemplate;
  engine::Ref<engine::Object> linePoint;
  float velocity = 10;
  float duration = 1;
  float flipBonus = 0;
  engine::Ref<engine::PointLight2D> light;
  // The faint wedge of light ahead of the character; it looks the way the character faces.
  engine::Ref<engine::PointLight2D> cone;
  // Hidden obstacles whose colliders are off while the player drags and on while it walks.
  std::vector<engine::Ref<Item::Obstacle::DarkItem>> activeBoxWhenRun;
  std::string idle = "idle";
  std::string detect = "detect";
  std::string run = "run";
  std::string die = "die";
  std::string win = "win";
  std::string lose = "lose";
  engine::Ref<engine::SkeletonAnimation> anim;
  bool won = false;
  bool death = false;
  bool canPress = false;
  bool pressed = false;
  engine::Ref<MazeLine> line;
  engine::Ref<Item::Obstacle::Teleport> teleport;
  int step = 0;
  bool targetDetected = false;
  engine::TweenHandle Tween;
  int testId = 0;
  engine::Ref<DrawerTarget> dt;

  void Reflect(engine::FieldVisitor& v) override;
  void OnStart() override;
  void OnUpdate() override;
  [[nodiscard]] bool TakesPointer() const override { return true; }
  void OnPointerPress() override;
  void OnPointerDrag() override;
  void OnPointerRelease() override;

  // The pointer in world coordinates, through the maze controller's camera.
  [[nodiscard]] engine::Vec2 MousePosition() const;
  void Win();
  // Stops the walk where the character is: the line goes, the walk ends without completing.
  void StopWalk();
  void PlayAnimation(const std::string& name, bool loop);
  // Turns the figure and, with it, the cone of light (mirrored by its object's x scale).
  void SetFacing(float scaleX);
  [[nodiscard]] float Facing() const;
  // Development preview: the pair dressed in skin `testId`, standing where they would meet.
  void TestPosition();

 private:
  void Dress(int skin);
  [[nodiscard]] bool ControllerStarted() const;
  void SwitchHiddenColliders(bool active);
  void StartWalk();
  void OnWalkComplete();
  void ClampStep();
  void FaceAlongPath();
  void Flip(engine::Vec2 from, engine::Vec2 to, float margin);
  void OnTargetSeen(DrawerTarget* target);
  void OnObstacleSeen(Item::Obstacle::DarkItem* item);
  // What both sightings do: the walk stops next frame, the character notices and turns.
  void Notice(engine::Vec2 seen);
  void EndWalk();
  // The answer to a press or a release that starts no walk.
  void SayNo();
};

}  // namespace Controller::MazeMode
