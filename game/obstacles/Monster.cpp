/*
 * Makes a monster wait, pick a random character of the current level and run straight at it.
 * OnUpdate does all of this as a sequence of early returns: first the level's state, then the
 * delay, then the chase, and last the choice of a character. Time and movement therefore advance
 * only while the level executes in the Start state.
 */
#include "game/obstacles/Monster.h"

#include "engine/animation/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "game/kavelo_mode/Character.h"
#include "game/kavelo_mode/GameController.h"
#include "game/kavelo_mode/Level.h"

namespace Item::Obstacle {

using Controller::KaveloMode::GameController;

void Monster::Reflect(engine::FieldVisitor& v) {
  v.Field("anim", anim);
  v.Field("delay", delay, engine::Range::Seconds());
  v.Field("speed", speed, engine::Range::UpTo());
  v.Field("move", move);
}

void Monster::Play(const char* name) {
  if (anim) anim->GetState().SetAnimation(0, name, true);
}

void Monster::OnStart() {
  Play(move ? "run" : "idle");
}

void Monster::Stop() {
  Play("idle");
}

void Monster::OnUpdate() {
  if (speed == 0) return;
  GameController* controller = GameController::Instance();
  if (!controller || !controller->currentLevel || !controller->currentLevel->execute) return;
  if (controller->state != GameController::State::Start) return;
  float dt = GetEngine().GetTime().DeltaTime();
  if (_timer < delay) {
    _timer += dt;
    return;
  }
  if (_character) {
    engine::Vec2 here = GetObject().Position();
    engine::Vec2 toward = _character->GetObject().Position() - here;
    float step = speed * dt;
    float distance = toward.Length();
    // The last step lands exactly on the character instead of overshooting: with a step of 0.3 and
    // a distance of 0.2 it takes the character's position. This also keeps a distance of zero out
    // of the division.
    GetObject().SetPosition(distance <= step ? _character->GetObject().Position()
                                             : here + toward * (step / distance));
    return;
  }
  // Reached only while there is no character to chase; if none is returned, the next frame tries
  // again.
  _character =
      engine::Ref<Controller::KaveloMode::Character>(controller->currentLevel->RandomCharacter());
  if (_character) Play("run");
}

}  // namespace Item::Obstacle
