/*
 * Turns a trigger contact into one outcome, picked by the tag of the touched object. Outcomes that
 * end the walk go through the character's StopWalk, then set its pressed, canPress and death
 * flags, which later contacts test. The result goes on to the GameController as Win, Fail or
 * Fight, and is dropped when there is no controller.
 */
#include "game/maze_mode/HitChecker.h"

#include "engine/animation/SkeletonAnimation.h"
#include "engine/core/FieldVisitor.h"
#include "engine/physics/Collider.h"
#include "game/data/GameData.h"
#include "game/maze_mode/CharacterScanner.h"
#include "game/maze_mode/DrawerTarget.h"
#include "game/maze_mode/GameController.h"
#include "game/obstacles/Laser.h"
#include "game/obstacles/Rock.h"
#include "game/obstacles/Teleport.h"
#include "game/sound/Sound.h"

namespace Controller::MazeMode {

namespace {

using SoundManager::Sound;
using SoundManager::SoundData;

constexpr const char* SLIP_ANIMATION = "truot";

// The banana or hole's own figure slips, turned the way the character faced.
void PlaySlip(engine::Object& object, float facing) {
  // An object without a figure just shows no slip; the death and the fail report do not depend on
  // it.
  auto* figure = object.GetComponentInChildren<engine::SkeletonAnimation>();
  if (!figure) return;
  figure->GetState().SetAnimation(0, SLIP_ANIMATION, false);
  figure->GetSkeleton().SetScaleX(facing);
}

void ReportFail() {
  if (GameController* controller = GameController::Instance()) controller->Fail();
}

}  // namespace

void HitChecker::Reflect(engine::FieldVisitor& v) {
  v.Field("c", c);
}

bool HitChecker::Playing() const {
  GameController* controller = GameController::Instance();
  return controller && controller->state == GameController::State::Start;
}

void HitChecker::OnTriggerEnter(engine::Collider& other) {
  if (!c) return;
  engine::Object& object = other.GetObject();
  // The partner is tested ahead of the won check below, so that check shuts out the other contacts
  // but not this one.
  if (object.CompareTag("DrawerTarget")) {
    if (!c->death && object.GetComponent<DrawerTarget>()) ReachPartner(object);
    return;
  }
  if (c->won) return;
  if (object.CompareTag("Teleport")) {
    if (!c->death) JumpThrough(object);
  } else if (object.CompareTag("Switch")) {
    auto* laser = object.GetComponent<Item::Obstacle::Laser>();
    if (!c->death && laser) laser->Active();
  } else if (object.CompareTag("Monster")) {
    // A monster also needs a running attempt: outside State::Start, or with no controller, the
    // touch does nothing.
    if (Playing() && !c->death) MeetMonster(object);
  } else if (object.CompareTag("Rock")) {
    // The rock slides away; the walk goes on.
    if (auto* rock = object.GetComponent<Item::Obstacle::Rock>()) rock->Move();
  } else if (object.CompareTag("Banana")) {
    if (!c->death) Slip(object);
  } else if (object.CompareTag("Hole")) {
    if (!c->death) FallIn(object);
  } else if (object.CompareTag("Laser")) {
    if (!c->death) Burn();
  }
}

// The caller has already found a DrawerTarget on the object, so the pointer needs no test here.
void HitChecker::ReachPartner(engine::Object& other) {
  auto* partner = other.GetComponent<DrawerTarget>();
  c->StopWalk();
  c->canPress = true;
  c->pressed = false;
  c->Win();
  c->SetFacing(1);
  c->PlayAnimation(c->win, true);
  partner->Win();
  // The character is moved to the spot the partner gives for the worn skin, so the pair lines up
  // wherever the touch happened.
  c->GetObject().SetPosition(partner->Position(Data::GameData::CurrentSkin()));
  if (GameController* controller = GameController::Instance()) controller->Win();
}

// The character stops and idles even when the object carries no Teleport. With pressed cleared and
// canPress set, the player can then draw a new path from where it stands.
void HitChecker::JumpThrough(engine::Object& teleport) {
  auto* end = teleport.GetComponent<Item::Obstacle::Teleport>();
  c->StopWalk();
  c->canPress = true;
  c->pressed = false;
  c->PlayAnimation(c->idle, true);
  if (!end) return;
  c->teleport = engine::Ref<Item::Obstacle::Teleport>(end);
  end->Active(false);
  c->GetObject().SetPosition(end->Position());
}

void HitChecker::MeetMonster(engine::Object& other) {
  Sound::PlaySound(SoundData::Fight);
  Kill();
  c->GetObject().SetActive(false);
  other.SetActive(false);
  // Unlike the other deaths this one does not call ReportFail; the controller's Fight takes over,
  // at the place where the character stood.
  if (GameController* controller = GameController::Instance()) {
    controller->Fight(c->GetObject().Position());
  }
}

void HitChecker::Slip(engine::Object& banana) {
  Sound::PlaySound(SoundData::Banana);
  Kill();
  c->PlayAnimation(c->die, false);
  PlaySlip(banana, c->Facing());
  ReportFail();
}

// The character disappears here and the hole's own figure plays the fall, whereas in Slip it stays
// in view and plays its die animation.
void HitChecker::FallIn(engine::Object& hole) {
  Sound::PlaySound(SoundData::Hole);
  Kill();
  c->GetObject().SetActive(false);
  PlaySlip(hole, c->Facing());
  ReportFail();
}

void HitChecker::Burn() {
  Sound::PlaySound(SoundData::Laser);
  if (GameController* controller = GameController::Instance()) {
    controller->PlayEffect(controller->zapFx, c->GetObject().Position());
  }
  Kill();
  c->GetObject().SetActive(false);
  ReportFail();
}

void HitChecker::Kill() {
  c->StopWalk();
  c->pressed = false;
  c->death = true;
  c->canPress = true;
}

}  // namespace Controller::MazeMode
