#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "game/kavelo_mode/DrawerType.h"

namespace engine {
class AudioSource;
class BoxCollider;
class MeshRenderer;
class SkeletonAnimation;
}  // namespace engine

namespace Item::Obstacle {
class Laser;
}

namespace Controller {
class Line;
}

namespace Controller::KaveloMode {

class DrawerTarget;
class Level;

// A boy or girl of a path level: pressed on to draw its path, walks it in `baseRange` seconds
// once every character has one, faces where it goes, and judges its contacts.
class Character : public engine::ComponentOf<Character> {
 public:
  DrawerType type = DrawerType::Girl;
  engine::Ref<engine::SkeletonAnimation> anim;
  std::string baseDataAsset;
  std::string idle = "idle";
  std::string run = "run";
  std::string die = "die";
  std::string win = "win";
  std::string lose = "lose";
  // How many path points ahead the character looks to face its way; the level rules keep it
  // from 1 to MAX_STEP_COUNT.
  static constexpr int MAX_STEP_COUNT = 1000;
  int stepCount = 1;
  float baseRange = 1;
  std::string shader;
  engine::Ref<engine::BoxCollider> rayBox;
  engine::Ref<engine::BoxCollider> hitBox;
  engine::Ref<engine::AudioSource> audioSource;
  bool moving = false;
  bool hitWall = false;
  engine::Ref<Line> currentLine;
  engine::Ref<Line> redLine;
  engine::Ref<DrawerTarget> dt;
  float tmp = 0.05f;

  void Reflect(engine::FieldVisitor& v) override;
  void OnStart() override;
  void OnUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;

  [[nodiscard]] bool Hit() const { return _hit; }
  void SetHit(bool hit) { _hit = hit; }
  [[nodiscard]] bool Done() const { return _done; }
  [[nodiscard]] bool Lost() const { return _lose; }
  [[nodiscard]] int Step() const { return _step; }
  // The name of what ended the walk (an obstacle or the other character of a fight); empty
  // while it goes on or once it arrived.
  [[nodiscard]] const std::string& StoppedBy() const { return _stoppedBy; }
  // Ends the walk where it is, `by` being what ended it.
  void Stop(const engine::Object& by);

 private:
  void SetUpSkin();
  void Move();
  void OnValueChange(int index);
  void OnWalkComplete();
  void Face();
  // The figure's own renderer.
  [[nodiscard]] engine::MeshRenderer* Renderer() const;
  void SetSortingOrder(int order);
  void SetFacing(float scaleX);
  void PlayAnimation(const std::string& name, bool loop);
  void DisableAudio();
  // A switch of the other team stays as it is; it shakes, so the player sees it was touched.
  static void RefuseSwitch(const Item::Obstacle::Laser& laser);
  [[nodiscard]] Level* CurrentLevel() const;
  void Fight(engine::Object& other, Character& otherCharacter);

  bool _hit = false;
  bool _done = false;
  bool _lose = false;
  int _step = 0;
  std::string _stoppedBy;
  engine::TweenHandle _t;
};

}  // namespace Controller::KaveloMode
