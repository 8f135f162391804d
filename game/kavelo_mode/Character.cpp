/*
 * Walks a character along its drawn line and settles what it touches on the way. OnUpdate starts
 * the walk once _hit is set and the level is executing; a path tween then moves the object and
 * reports waypoints, from which the facing is worked out. Reaching the end sets _done, while Stop
 * sets _lose and kills the tween. After either, facing updates end and this character's own
 * trigger contacts are ignored.
 */
#include "game/kavelo_mode/Character.h"

#include <algorithm>

#include "engine/animation/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/PathTween.h"
#include "engine/util/Log.h"
#include "game/core/Shake.h"
#include "game/data/GameData.h"
#include "game/data/SkinData.h"
#include "game/kavelo_mode/DrawerTarget.h"
#include "game/kavelo_mode/GameController.h"
#include "game/kavelo_mode/Level.h"
#include "game/kavelo_mode/Line.h"
#include "game/kavelo_mode/TeamLook.h"
#include "game/obstacles/Laser.h"
#include "game/sound/Sound.h"

namespace Controller::KaveloMode {

namespace {
constexpr int ARRIVED_ORDER = 4;
constexpr int STOPPED_ORDER = 1;

using SoundManager::Sound;
using SoundManager::SoundData;
}  // namespace

void Character::Reflect(engine::FieldVisitor& v) {
  v.Field("type", type, DrawerType::Both);
  v.Field("anim", anim);
  v.Field("baseDataAsset", baseDataAsset);
  v.Field("idle", idle);
  v.Field("run", run);
  v.Field("die", die);
  v.Field("win", win);
  v.Field("lose", lose);
  // It is added to a point index each frame: a count near INT_MAX would overflow it.
  v.Field("stepCount", stepCount, {1, MAX_STEP_COUNT});
  v.Field("baseRange", baseRange, engine::Range::Seconds());
  v.Field("shader", shader);
  v.Field("rayBox", rayBox);
  v.Field("hitBox", hitBox);
  v.Field("audioSource", audioSource);
  v.Field("tmp", tmp);
}

void Character::OnStart() {
  SetUpSkin();
  TeamLook::Badge(GetObject(), type);
}

void Character::SetUpSkin() {
  if (!anim) return;
  anim->GetState().ClearTracks();
  int skin = Data::GameData::CurrentSkin();
  const Data::SkinInfo* record = Data::SkinData::Shared().SafeInfo(skin);
  // Skin 0 leaves the other types on their own baseDataAsset, but Boy takes the record's asset
  // even then. Without a record each type falls back to baseDataAsset.
  if ((skin != 0 || type == DrawerType::Boy) && record) {
    anim->skeletonDataName = record->boyDataAsset;
    anim->Initialize(true);
    const char* skinName = type == DrawerType::Girl  ? "red"
                           : type == DrawerType::Boy ? "blue"
                                                     : "default";
    anim->GetSkeleton().SetSkin(skinName);
    // A new skin alone can leave the old attachments in the slots; the setup pose brings in the
    // new ones. Dress follows so that this reset cannot undo its work.
    anim->GetSkeleton().SetSlotsToSetupPose();
    TeamLook::Dress(anim->GetSkeleton(), type);
    anim->Refresh();
    return;
  }
  anim->skeletonDataName = baseDataAsset;
  anim->Initialize(true);
  TeamLook::Dress(anim->GetSkeleton(), type);
}

Level* Character::CurrentLevel() const {
  GameController* controller = GameController::Instance();
  return controller ? controller->currentLevel.Get() : nullptr;
}

void Character::OnUpdate() {
  engine::MeshRenderer* renderer = Renderer();
  // Applied on each update ahead of the checks below, so it also holds for a character that is not
  // walking.
  if (renderer && !shader.empty()) renderer->material.shader = shader;
  Level* level = CurrentLevel();
  if (!_hit || !level || !level->execute) return;
  // The flag lets the run animation and the tween start once instead of restarting on each update.
  if (!moving) {
    moving = true;
    PlayAnimation(run, true);
    Move();
  }
  if (_done || _lose) return;
  Face();
}

void Character::Face() {
  if (!currentLine) return;
  int count = currentLine->PositionCount();
  if (count == 0) return;
  // std::clamp needs an upper bound no lower than its lower one, which the zero check above
  // ensures. An index past the end becomes the last point.
  _step = std::clamp(_step, 0, count - 1);
  engine::Vec2 p1 = currentLine->GetPosition(_step);
  int ahead = _step + stepCount;
  // With 50 points and a stepCount of 5, step 10 is compared with point 15, while step 47 would
  // reach 52 and uses the last point, 49.
  engine::Vec2 p2 =
      ahead < count - 1 ? currentLine->GetPosition(ahead) : currentLine->GetPosition(count - 1);
  // `tmp` is a margin for turning left: at 0.1, a point 0.05 to the left still gives 1, and only
  // one more than 0.1 to the left gives -1.
  SetFacing(p1.x > p2.x + tmp ? -1.0f : 1.0f);
}

void Character::Move() {
  if (Data::GameData::Sound() && audioSource) {
    audioSource->SetEnabled(true);
    audioSource->Play();
  }
  if (!currentLine) return;
  engine::Ref<Character> self(this);
  // The handle is kept so that Stop can end the tween; otherwise a stopped character would walk on
  // and could still arrive. The callbacks test `self` because the tween may outlast the character.
  _t = GetEngine()
           .Tweens()
           .MovePath(GetObject(), currentLine->pointList, baseRange)
           .OnWaypoint([self](int index) {
             if (self) self->OnValueChange(index);
           })
           .SetEase(engine::Ease::Linear)
           .OnComplete([self] {
             if (self) self->OnWalkComplete();
           })
           .Handle();
}

void Character::OnValueChange(int index) {
  _step = index;
}

void Character::OnWalkComplete() {
  SetSortingOrder(ARRIVED_ORDER);
  SetFacing(1);
  _done = true;
  // The line need not end exactly where the character should stand, so the target supplies the
  // place, which depends on the current skin.
  if (dt) GetObject().SetPosition(dt->Position(Data::GameData::CurrentSkin()));
  if (dt) dt->Win();
  PlayAnimation(win, true);
  DisableAudio();
  // Asked last, when this character's _done flag, position and target are already settled.
  if (Level* level = CurrentLevel()) level->CheckDrawer();
}

// A switch of the wrong type costs only a sound and a shake: the character is not stopped and its
// walk goes on.
void Character::RefuseSwitch(const Item::Obstacle::Laser& laser) {
  Sound::PlaySound(SoundData::No);
  if (laser.on) Core::Shake::Start(*laser.on);
}

// Ends this character's walk but does not fail the level; that is left to the caller.
void Character::Stop(const engine::Object& by) {
  _lose = true;
  _stoppedBy = by.Name();
  GetEngine().Tweens().Kill(_t);
  DisableAudio();
  SetSortingOrder(STOPPED_ORDER);
}

void Character::DisableAudio() {
  if (audioSource) audioSource->SetEnabled(false);
}

// Prefers the skeleton's renderer to one on the object itself. The result can be null, so callers
// test it.
engine::MeshRenderer* Character::Renderer() const {
  return anim ? anim->GetRenderer() : GetObject().GetComponent<engine::MeshRenderer>();
}

void Character::SetSortingOrder(int order) {
  if (engine::MeshRenderer* renderer = Renderer()) renderer->sortingOrder = order;
}

void Character::SetFacing(float scaleX) {
  if (anim) anim->GetSkeleton().SetScaleX(scaleX);
}

void Character::PlayAnimation(const std::string& name, bool loop) {
  if (anim) anim->GetState().SetAnimation(0, name, loop);
}

void Character::Fight(engine::Object& other, Character& otherCharacter) {
  // Both sides are marked as lost here, so if the other character gets its own trigger call for
  // the same contact, it returns early and the fight is not played twice.
  otherCharacter.Stop(GetObject());
  Stop(other);
  other.SetActive(false);
  GetObject().SetActive(false);
  if (GameController* controller = GameController::Instance()) {
    controller->Fight(GetObject().Position());
  }
  Sound::PlaySound(SoundData::Fight);
  DisableAudio();
}

void Character::OnTriggerEnter(engine::Collider& other) {
  if (_done || _lose) return;
  engine::Object& otherObject = other.GetObject();
  GameController* controller = GameController::Instance();
  auto fail = [controller] {
    if (controller) controller->Fail();
  };
  if (auto* otherCharacter = otherObject.GetComponent<Character>()) {
    // A character that was already stopped is passed by, but one that has arrived has no _lose
    // flag and can still be fought.
    if (!otherCharacter->_lose) Fight(otherObject, *otherCharacter);
    return;
  }
  if (otherObject.CompareTag("Switch")) {
    auto* laser = otherObject.GetComponent<Item::Obstacle::Laser>();
    if (!laser) return;
    // A Boy character works a Both or a Boy switch; on a Girl switch it is refused.
    if (laser->type == DrawerType::Both || laser->type == type) {
      laser->Active();
    } else {
      RefuseSwitch(*laser);
    }
    return;
  }
  if (otherObject.CompareTag("Banana")) {
    Sound::PlaySound(SoundData::Banana);
    // With its collider off, the banana no longer trips a character that comes later.
    other.SetEnabled(false);
    // The object stays active here, unlike in the branches below that hide it, so that this
    // animation can be seen.
    PlayAnimation(die, false);
    if (auto* banana = otherObject.GetComponentInChildren<engine::SkeletonAnimation>()) {
      // Mirrors the banana to match the way the character faces, or uses 1 when there is no
      // skeleton to ask.
      banana->GetSkeleton().SetScaleX(anim ? anim->GetSkeleton().ScaleX() : 1);
      banana->GetState().SetAnimation(0, "truot", false);
    }
    fail();
    Stop(otherObject);
    return;
  }
  if (otherObject.CompareTag("Hole")) {
    Sound::PlaySound(SoundData::Hole);
    GetObject().SetActive(false);
    if (auto* hole = otherObject.GetComponentInChildren<engine::SkeletonAnimation>()) {
      hole->GetState().SetAnimation(0, "truot", false);
    }
    fail();
    Stop(otherObject);
    return;
  }
  if (otherObject.CompareTag("Fence")) {
    Sound::PlaySound(SoundData::Fence);
    if (controller) controller->PlayEffect(controller->puffFx, GetObject().Position());
    GetObject().SetActive(false);
    fail();
    Stop(otherObject);
    return;
  }
  if (otherObject.CompareTag("Monster")) {
    Sound::PlaySound(SoundData::Fight);
    // This contact is reported through the controller's Fight, as one between two characters is,
    // and `fail` is not called.
    if (controller) controller->Fight(otherObject.Position());
    otherObject.SetActive(false);
    GetObject().SetActive(false);
    Stop(otherObject);
    return;
  }
  if (otherObject.CompareTag("Laser")) {
    Sound::PlaySound(SoundData::Laser);
    if (controller) controller->PlayEffect(controller->zapFx, GetObject().Position());
    GetObject().SetActive(false);
    Stop(otherObject);
    fail();
    return;
  }
  // Walls and drawer targets need this branch: without it they would reach the lines below and
  // stop the character.
  if (otherObject.CompareTag("Wall") || otherObject.CompareTag("DrawerTarget")) {
    engine::Log::Info("ignore");
    return;
  }
  // Whatever has not been handled above counts as a hazard, so a new kind of harmless object with
  // a trigger needs its own branch before this point.
  Stop(otherObject);
  GetObject().SetActive(false);
  fail();
}

}  // namespace Controller::KaveloMode
