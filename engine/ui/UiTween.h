#pragma once

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/core/FieldVisitor.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace engine {

// Animates one property of its own object between `from` and `to` over `duration` seconds,
// after `delay`. One component per animated property:
// - Scale, Position: the object's local scale / local position (fromVector -> toVector);
// - Alpha: a Panel's alpha, else a UiImage's colour alpha, else a Label's (fromValue -> toValue);
// - Colour: a UiImage's colour, else a Label's (fromColour -> toColour);
// - Fill: a UiImage's fill amount (fromValue -> toValue).
// The tween keeps a factor from 0 (from) to 1 (to). PlayForward moves it towards 1 and
// PlayReverse towards 0, each from wherever it is; onFinished is raised when it arrives.
// ResetToBeginning stops it at 0 and applies `from`. Time is scaled game time unless
// ignoreTimeScale. It advances in the per-frame updates while active and enabled.
class UiTween : public ComponentOf<UiTween> {
 public:
  enum class Kind { Scale, Alpha, Position, Colour, Fill };
  enum class Ease { Linear, EaseIn, EaseOut, EaseInOut, OutBack };
  enum class Style { Once, Loop, PingPong };

  Kind kind = Kind::Alpha;
  float fromValue = 0;
  float toValue = 1;
  Vec2 fromVector{0, 0};
  Vec2 toVector{1, 1};
  Color fromColour{1, 1, 1, 1};
  Color toColour{1, 1, 1, 1};
  float duration = 1;
  float delay = 0;
  Ease ease = Ease::Linear;
  // Once stops at the end; Loop jumps back to the start; PingPong turns round. Only Once raises
  // onFinished.
  Style style = Style::Once;
  bool ignoreTimeScale = false;
  // Plays forward from the beginning each time the object is shown.
  bool playOnShown = false;
  EventList<> onFinished;

  UiTween() = default;
  // Copies authored fields; the finished list is not copied.
  UiTween(const UiTween& other);

  // Starts a tween of `kind` on `object` (its existing one of that kind, else a new one) from the
  // property's current value to `to` over `duration` seconds, at once (no delay). Use the
  // overload matching the kind: a float for Alpha and Fill, a Vec2 for Scale and Position, a
  // Color for Colour. Returns the tween, so a caller can add to onFinished.
  static UiTween& Begin(Object& object, Kind kind, float duration, float to);
  static UiTween& Begin(Object& object, Kind kind, float duration, Vec2 to);
  static UiTween& Begin(Object& object, Kind kind, float duration, Color to);

  void Reflect(FieldVisitor& v) override;
  void OnShown() override;
  void OnUpdate() override;

  void PlayForward();
  void PlayReverse();
  void ResetToBeginning();
  // Sets `from` to the property's current value.
  void CaptureFrom();
  // Moves to `factor` (0..1) at once and applies the value there, without playing.
  void Sample(float factor);

  [[nodiscard]] bool IsPlaying() const { return _playing; }
  [[nodiscard]] float Factor() const { return _factor; }
  [[nodiscard]] bool PlaysForward() const { return _direction > 0; }
  [[nodiscard]] static float Evaluate(Ease ease, float t);

 private:
  static UiTween& ReadyToBegin(Object& object, Kind kind, float duration);
  void Play(int direction);
  void Advance(float seconds);
  void Apply();

  float _factor = 0;
  int _direction = 1;
  bool _playing = false;
  float _delayLeft = 0;
};

}  // namespace engine
