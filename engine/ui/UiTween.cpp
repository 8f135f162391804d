/*
 * Animates one property of an object, chosen by `kind`, between a from and a to value. Begin sets
 * up a tween and starts it; OnUpdate then feeds frame time to Advance, which moves _factor between
 * 0 and 1, handles the end according to `style`, and calls Apply to write the eased value to the
 * object or its components. _factor holds linear progress, and easing is applied only when
 * writing.
 */
#include "engine/ui/UiTween.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UiImage.h"

namespace engine {

namespace {

// Frame steps of 1/60 s do not sum to exactly 1; within this of an end counts as there.
constexpr float END_TOLERANCE = 1e-4f;

float Lerp(float a, float b, float t) {
  return a + (b - a) * t;
}

}  // namespace

// Copies the authored fields only. onFinished and the playback state (_factor, _direction,
// _delayLeft, _playing) are left out, so a copy does not inherit a run in progress.
UiTween::UiTween(const UiTween& other)
    : ComponentOf<UiTween>(other),
      kind(other.kind),
      fromValue(other.fromValue),
      toValue(other.toValue),
      fromVector(other.fromVector),
      toVector(other.toVector),
      fromColour(other.fromColour),
      toColour(other.toColour),
      duration(other.duration),
      delay(other.delay),
      ease(other.ease),
      style(other.style),
      ignoreTimeScale(other.ignoreTimeScale),
      playOnShown(other.playOnShown) {}

void UiTween::Reflect(FieldVisitor& v) {
  Component::Reflect(v);
  v.Field("kind", kind, Kind::Fill);
  v.Field("fromValue", fromValue);
  v.Field("toValue", toValue);
  v.Field("fromVector", fromVector);
  v.Field("toVector", toVector);
  v.Field("fromColour", fromColour);
  v.Field("toColour", toColour);
  v.Field("duration", duration, Range::Seconds());
  v.Field("delay", delay, Range::Seconds());
  v.Field("ease", ease, Ease::OutBack);
  v.Field("style", style, Style::PingPong);
  v.Field("ignoreTimeScale", ignoreTimeScale);
  v.Field("playOnShown", playOnShown);
}

// Reuses the first tween of the same kind, so repeated Begin calls do not leave two tweens writing
// one property. The start is captured from the object's present value, so interrupting a run
// continues without a jump. A reused tween keeps its ease, style, ignoreTimeScale and onFinished
// listeners.
UiTween& UiTween::ReadyToBegin(Object& object, Kind kind, float duration) {
  UiTween* tween = nullptr;
  for (UiTween* candidate : object.GetComponents<UiTween>()) {
    if (candidate->kind == kind) {
      tween = candidate;
      break;
    }
  }
  if (!tween) {
    tween = object.AddComponent<UiTween>();
    tween->kind = kind;
  }
  tween->duration = duration;
  tween->delay = 0;
  tween->CaptureFrom();
  tween->_factor = 0;
  return *tween;
}

// The type of `to` must suit the kind: this overload sets toValue, read by Alpha and Fill, while
// Scale and Position read toVector and Colour reads toColour.
UiTween& UiTween::Begin(Object& object, Kind kind, float duration, float to) {
  UiTween& tween = ReadyToBegin(object, kind, duration);
  tween.toValue = to;
  tween.PlayForward();
  return tween;
}

UiTween& UiTween::Begin(Object& object, Kind kind, float duration, Vec2 to) {
  UiTween& tween = ReadyToBegin(object, kind, duration);
  tween.toVector = to;
  tween.PlayForward();
  return tween;
}

UiTween& UiTween::Begin(Object& object, Kind kind, float duration, Color to) {
  UiTween& tween = ReadyToBegin(object, kind, duration);
  tween.toColour = to;
  tween.PlayForward();
  return tween;
}

void UiTween::OnShown() {
  if (!playOnShown) return;
  // Play keeps _factor, so without this reset a finished tween would start at its end. It also
  // shows the from value during any delay.
  ResetToBeginning();
  PlayForward();
}

void UiTween::OnUpdate() {
  if (!_playing) return;
  Time& time = GetEngine().GetTime();
  Advance(ignoreTimeScale ? time.UnscaledDeltaTime() : time.DeltaTime());
}

void UiTween::PlayForward() {
  Play(1);
}

void UiTween::PlayReverse() {
  Play(-1);
}

// Starts from the current _factor, so reversing at 0.3 runs back from 0.3 to 0, after the full
// delay again.
void UiTween::Play(int direction) {
  _direction = direction;
  _delayLeft = delay;
  _playing = true;
}

void UiTween::ResetToBeginning() {
  _playing = false;
  _direction = 1;
  _delayLeft = 0;
  Sample(0);
}

void UiTween::Sample(float factor) {
  _factor = std::clamp(factor, 0.0f, 1.0f);
  Apply();
}

void UiTween::Advance(float seconds) {
  if (_delayLeft > 0) {
    _delayLeft -= seconds;
    if (_delayLeft > 0) return;
    // Time left over after the delay goes into the motion: 0.1 s of delay and a 0.25 s frame leave
    // 0.15 s.
    seconds = -_delayLeft;
    _delayLeft = 0;
  }
  // A zero duration finishes in one step instead of dividing by zero.
  float step = duration > 0 ? seconds / duration : 1;
  _factor += static_cast<float>(_direction) * step;
  bool pastEnd = _direction > 0 ? _factor >= 1 - END_TOLERANCE : _factor <= END_TOLERANCE;
  if (!pastEnd) {
    Apply();
    return;
  }
  switch (style) {
    case Style::Once:
      _factor = _direction > 0 ? 1 : 0;
      _playing = false;
      Apply();
      // Raised last, with the state settled, so a listener that plays this tween again is not
      // overridden here.
      onFinished.Raise();
      return;
    case Style::Loop:
      // Carries the excess into the next round: 1.1 becomes 0.1 going forward, -0.1 becomes 0.9 in
      // reverse. The max covers a factor within the tolerance just below 1, which would otherwise
      // turn negative.
      _factor = _direction > 0 ? std::max(0.0f, _factor - 1) : std::min(1.0f, _factor + 1);
      break;
    case Style::PingPong:
      // Reflects the excess off the end: 1.1 becomes 0.9 and the direction flips.
      _factor = _direction > 0 ? std::max(0.0f, 2 - _factor) : std::min(1.0f, -_factor);
      _direction = -_direction;
      break;
  }
  Apply();
}

// Reads the start value from the component that Apply will write. If the object has none that
// fits, the earlier from value stays.
void UiTween::CaptureFrom() {
  Object& object = GetObject();
  auto* image = object.GetComponent<UiImage>();
  auto* label = object.GetComponent<Label>();
  switch (kind) {
    case Kind::Scale:
      fromVector = object.LocalScale();
      break;
    case Kind::Position:
      fromVector = object.LocalPosition();
      break;
    case Kind::Alpha:
      if (auto* panel = object.GetComponent<Panel>()) {
        fromValue = panel->Alpha();
      } else if (image) {
        fromValue = image->colour.a;
      } else if (label) {
        fromValue = label->colour.a;
      }
      break;
    case Kind::Colour:
      if (image) {
        fromColour = image->colour;
      } else if (label) {
        fromColour = label->colour;
      }
      break;
    case Kind::Fill:
      if (image) fromValue = image->FillAmount();
      break;
  }
}

void UiTween::Apply() {
  Object& object = GetObject();
  float t = Evaluate(ease, _factor);
  auto* image = object.GetComponent<UiImage>();
  auto* label = object.GetComponent<Label>();
  switch (kind) {
    case Kind::Scale:
      object.SetLocalScale(Vec2::Lerp(fromVector, toVector, t));
      break;
    case Kind::Position:
      object.SetLocalPosition(Vec2::Lerp(fromVector, toVector, t));
      break;
    case Kind::Alpha: {
      float alpha = Lerp(fromValue, toValue, t);
      // A panel takes the alpha alone. Since its alpha already multiplies that of an image or
      // label on the same object, writing those too would fade them twice.
      if (auto* panel = object.GetComponent<Panel>()) {
        panel->SetAlpha(alpha);
        break;
      }
      if (image) image->SetAlpha(alpha);
      if (label) label->SetAlpha(alpha);
      break;
    }
    case Kind::Colour: {
      Color colour = Color::Lerp(fromColour, toColour, t);
      if (image) image->SetColour(colour);
      if (label) label->SetColour(colour);
      break;
    }
    case Kind::Fill:
      if (image) image->SetFillAmount(Lerp(fromValue, toValue, t));
      break;
  }
}

float UiTween::Evaluate(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::EaseIn:
      return t * t;
    case Ease::EaseOut:
      return 1 - (1 - t) * (1 - t);
    case Ease::EaseInOut:
      // Both halves give 0.5 at t = 0.5, so the curve has no jump there.
      return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::OutBack: {
      constexpr float OVERSHOOT = 1.70158f;
      float u = t - 1;
      // Goes past 1 before settling: t = 0.5 gives about 1.09, and t = 1 gives exactly 1. Scale
      // and position therefore overshoot their target, while fill and panel alpha are clamped by
      // their setters.
      return 1 + (OVERSHOOT + 1) * u * u * u + OVERSHOOT * u * u;
    }
  }
  return t;
}

}  // namespace engine
