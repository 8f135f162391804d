#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"
#include "game/kavelo_mode/DrawerType.h"

namespace engine {
class AudioSource;
class LineRenderer;
class Object;
class SpriteRenderer;
}  // namespace engine

namespace Controller {

// A path of the path mode: the drawn path a character will walk, the red line past a wall, or
// a prepared hint line with a hand that traces it.
class Line : public engine::ComponentOf<Line> {
 public:
  static constexpr int GIRL_ORDER = -4;
  static constexpr int BOY_ORDER = -5;

  engine::Ref<engine::LineRenderer> line;
  float resolution = 0.01f;
  engine::Ref<engine::AudioSource> audioSource;
  bool hintLine = false;
  // The walking path: every accepted point after the press point.
  std::vector<engine::Vec2> pointList;
  // The hint hand's path; path[0] is where the hand starts.
  std::vector<engine::Vec2> path;
  engine::Ref<engine::SpriteRenderer> alpha;

  void Reflect(engine::FieldVisitor& v) override;
  void OnStart() override;

  [[nodiscard]] int PositionCount() const;
  void SetPosition(engine::Vec2 position);
  void SetPosition(engine::Vec2 startPosition, engine::Vec2 endPosition);
  [[nodiscard]] engine::Vec2 GetPosition(int i) const;
  void SetColor(KaveloMode::DrawerType type);
  void BoyColor() { SetColor(KaveloMode::DrawerType::Boy); }
  void GirlColor() { SetColor(KaveloMode::DrawerType::Girl); }
  void ResetColor();
  void SetPath() { path = pointList; }
  void PlaySound(bool play);
  void HandMove(const engine::Ref<engine::Object>& hand, bool active);
  void ResetLine();

 private:
  [[nodiscard]] bool CanAppend(engine::Vec2 position) const;
  [[nodiscard]] bool HandCycling() const;
  void HandMoveCallBack();
  void HandFadeIn();
  void HandFollowPath();
  void HandFadeOut();

  engine::Ref<engine::Object> _hand;
};

}  // namespace Controller
