#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "game/kavelo_mode/DrawerType.h"

namespace engine {
class AudioSource;
class LineRenderer;
class Object;
class SpriteRenderer;
}  // namespace engine

namespace Core {

// What the path line of either mode shares: the drawn polyline and its points, the colour of a
// kind (remembered through the sorting order), the drawing sound, the hint hand that traces the
// path, and the reset. Each mode's line adds its own rule for accepting a point.
class LineBase : public engine::Component {
 public:
  static constexpr int GIRL_ORDER = -4;
  static constexpr int BOY_ORDER = -5;
  // The girls' and the boys' paths; their teams wear the same colours (TeamLook).
  static constexpr engine::Color GIRL_COLOR{0.85490197f, 0.40392157f, 0.34509805f, 1};
  static constexpr engine::Color BOY_COLOR{0.38039216f, 0.54901963f, 0.87058824f, 1};

  engine::Ref<engine::LineRenderer> line;
  float resolution = 0.01f;
  engine::Ref<engine::AudioSource> audioSource;
  bool hintLine = false;
  // Every accepted point after the first one offered (the press point stays on the drawing
  // only).
  std::vector<engine::Vec2> pointList;
  // The walking path, or a hint hand's path; path[0] is where the hand starts.
  std::vector<engine::Vec2> path;
  engine::Ref<engine::SpriteRenderer> alpha;

  void OnStart() override;

  [[nodiscard]] int PositionCount() const;
  void SetPosition(engine::Vec2 startPosition, engine::Vec2 endPosition);
  [[nodiscard]] engine::Vec2 GetPosition(int i) const;
  void SetColor(Controller::KaveloMode::DrawerType type);
  void BoyColor() { SetColor(Controller::KaveloMode::DrawerType::Boy); }
  void GirlColor() { SetColor(Controller::KaveloMode::DrawerType::Girl); }
  void ResetColor();
  void SetPath() { path = pointList; }
  void PlaySound(bool play);
  void HandMove(const engine::Ref<engine::Object>& hand, bool active);
  void ResetLine();

 protected:
  // The fields every line lists first, in this order.
  void ReflectShared(engine::FieldVisitor& v);
  // Puts `position` on the drawing and on the path.
  void AppendPoint(engine::Vec2 position);
  // At least `resolution` from the last drawn point (any point when nothing is drawn).
  [[nodiscard]] bool FarEnoughFromLast(engine::Vec2 position) const;

 private:
  // The sound setting, read again only after it was written.
  [[nodiscard]] bool SoundOn();
  [[nodiscard]] bool HandCycling() const;
  void HandMoveCallBack();
  void HandFollowPath();
  void HandFadeOut();

  engine::Ref<engine::Object> _hand;
  std::optional<std::uint64_t> _soundReadAtWrite;
  bool _soundOn = true;
};

}  // namespace Core
