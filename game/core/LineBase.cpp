/*
 * Keeps a drawn polyline and a separate list of walking points in step, and runs the line's
 * colour, sound and hint hand. The hand's animation is a loop of three tweens, each started by the
 * completion of the one before, and it goes on until the hand is hidden or gone. The line renderer
 * and audio source are optional, and methods that need a missing one do nothing or return a
 * neutral value.
 */
#include "game/core/LineBase.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/FadeTween.h"
#include "engine/tween/PathTween.h"
#include "engine/tween/TweenManager.h"
#include "game/data/GameData.h"

namespace Core {

namespace {
constexpr engine::Color BOTH_COLOR{1, 1, 1, 1};
// One round of the hint hand takes 3 seconds: 0.5 to fade in, 2 along the path and 0.5 to fade
// out.
constexpr float HAND_FADE_SECONDS = 0.5f;
constexpr float HAND_MOVE_SECONDS = 2.0f;
}  // namespace

void LineBase::ReflectShared(engine::FieldVisitor& v) {
  v.Field("line", line);
  v.Field("resolution", resolution);
  v.Field("audioSource", audioSource);
  v.Field("hintLine", hintLine);
  v.Field("path", path);
  v.Field("alpha", alpha);
}

void LineBase::OnStart() {
  // The press point was drawn before this; it is not part of the walking path.
  pointList.clear();
  if (hintLine) ResetColor();
}

int LineBase::PositionCount() const {
  return line ? line->PositionCount() : 0;
}

engine::Vec2 LineBase::GetPosition(int i) const {
  return line ? line->GetPosition(i) : engine::Vec2{};
}

bool LineBase::FarEnoughFromLast(engine::Vec2 position) const {
  int count = PositionCount();
  if (count == 0) return true;
  // Measured from the last drawn point, which may be the press point that pointList lacks. With a
  // resolution of 0.01, a step of 0.005 is refused and one of 0.02 accepted.
  return engine::Vec2::Distance(GetPosition(count - 1), position) >= resolution;
}

void LineBase::AppendPoint(engine::Vec2 position) {
  // Without a line neither list grows, so pointList gains no point that was not drawn.
  if (!line) return;
  line->AddPosition(position);
  pointList.push_back(position);
}

void LineBase::SetPosition(engine::Vec2 startPosition, engine::Vec2 endPosition) {
  if (!line) return;
  // Replaces the whole drawing with one segment; pointList is untouched, so SetPath does not pick
  // these points up.
  line->SetPositionCount(2);
  line->SetPosition(0, startPosition);
  line->SetPosition(1, endPosition);
}

void LineBase::SetColor(Controller::KaveloMode::DrawerType type) {
  if (!line) return;
  engine::Color color = BOTH_COLOR;
  // A type that is neither Girl nor Boy is drawn white but takes the girls' order, so ResetColor
  // treats it as a girls' line.
  int order = GIRL_ORDER;
  if (type == Controller::KaveloMode::DrawerType::Girl) color = GIRL_COLOR;
  if (type == Controller::KaveloMode::DrawerType::Boy) {
    color = BOY_COLOR;
    order = BOY_ORDER;
  }
  line->startColor = color;
  line->endColor = color;
  line->sortingOrder = order;
}

void LineBase::ResetColor() {
  if (!line) return;
  // The sorting order doubles as the line's remembered kind.
  if (line->sortingOrder == BOY_ORDER) BoyColor();
  if (line->sortingOrder == GIRL_ORDER) GirlColor();
}

void LineBase::PlaySound(bool play) {
  if (!audioSource) return;
  // Callers may ask on every frame; a sound already playing must not start over.
  if (play && audioSource->Enabled() && audioSource->IsPlaying()) return;
  if (!SoundOn()) return;
  if (!play) {
    audioSource->SetEnabled(false);
    return;
  }
  // Stopping disables the source, so it has to be enabled again before Play.
  audioSource->SetEnabled(true);
  audioSource->Play();
}

bool LineBase::SoundOn() {
  // The setting is a store query, and a drag asks on every frame.
  std::uint64_t writes = Data::GameData::SoundWrites();
  // The remembered count starts out empty and matches no number, which forces the first read.
  // After a read at count 3, the cached value serves until the count changes.
  if (_soundReadAtWrite != writes) {
    _soundOn = Data::GameData::Sound();
    _soundReadAtWrite = writes;
  }
  return _soundOn;
}

void LineBase::ResetLine() {
  // Only the drawing is cleared; pointList and path keep their points.
  if (line) line->Clear();
  hintLine = true;
}

void LineBase::HandMove(const engine::Ref<engine::Object>& hand, bool active) {
  if (!hand) return;
  // Hiding has to come before KillAll: the completions it fires check HandCycling, and a hand
  // still visible would start its next step.
  hand->SetActive(active);
  if (!active) {
    GetEngine().Tweens().KillAll(true);
    GetObject().SetActive(false);
    return;
  }
  GetObject().SetActive(true);
  _hand = hand;
  if (!path.empty()) hand->SetPosition(path[0]);
  // Set together with _hand before the first step, since HandCycling needs both; a hand without a
  // sprite never starts the cycle.
  alpha = engine::Ref<engine::SpriteRenderer>(hand->GetComponent<engine::SpriteRenderer>());
  HandMoveCallBack();
}

bool LineBase::HandCycling() const {
  return alpha && _hand && _hand->ActiveInHierarchy();
}

// Each step starts from the previous one's completion; a hidden hand ends the cycle (hiding
// completes every tween at once, which lands here).
void LineBase::HandMoveCallBack() {
  if (!HandCycling()) return;
  // The tween can outlive this line, so the callback holds a reference it can test instead of a
  // bare this.
  engine::Ref<LineBase> self(this);
  GetEngine().Tweens().Fade(*alpha, 1, HAND_FADE_SECONDS).OnComplete([self] {
    if (self) self->HandFollowPath();
  });
}

void LineBase::HandFollowPath() {
  if (!HandCycling()) return;
  engine::Ref<LineBase> self(this);
  // The hand moves with the tween library's default easing.
  GetEngine().Tweens().MovePath(*_hand, path, HAND_MOVE_SECONDS).OnComplete([self] {
    if (self) self->HandFadeOut();
  });
}

void LineBase::HandFadeOut() {
  if (!HandCycling()) return;
  engine::Ref<LineBase> self(this);
  GetEngine().Tweens().Fade(*alpha, 0, HAND_FADE_SECONDS).OnComplete([self] {
    if (!self || !self->HandCycling()) return;
    // The hand jumps back to the start while faded out, so the jump is not seen.
    if (!self->path.empty()) self->_hand->SetPosition(self->path[0]);
    self->HandMoveCallBack();
  });
}

}  // namespace Core
