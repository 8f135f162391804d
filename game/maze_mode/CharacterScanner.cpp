/*
 * Turns a press, a drag and a release on the character into a drawn line and then a timed walk
 * along it. The press creates the MazeLine, the drag feeds it pointer positions, and the release
 * starts a path tween whose callbacks keep `step` and the facing current. `canPress` is spent by
 * the press and comes back through EndWalk or Notice. Scanner events end in Notice, which raises
 * `targetDetected`; the next OnUpdate then destroys the line and kills the tween.
 */
#include "game/maze_mode/CharacterScanner.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/render/Camera.h"
#include "engine/render/PointLight2D.h"
#include "engine/tween/PathTween.h"
#include "engine/tween/TweenManager.h"
#include "game/core/Shake.h"
#include "game/data/GameData.h"
#include "game/data/SkinData.h"
#include "game/maze_mode/DrawerTarget.h"
#include "game/maze_mode/GameController.h"
#include "game/maze_mode/Level.h"
#include "game/maze_mode/MazeLine.h"
#include "game/maze_mode/Scanner.h"
#include "game/obstacles/DarkItem.h"
#include "game/obstacles/Teleport.h"
#include "game/sound/Sound.h"

namespace Controller::MazeMode {

using SoundManager::Sound;
using SoundManager::SoundData;

namespace {
// The skin of its skeleton the maze character wears, whichever skin is chosen: the choice
// picks the skeleton data.
constexpr const char* MAZE_SKIN = "blue";
}  // namespace

void CharacterScanner::Reflect(engine::FieldVisitor& v) {
  v.Field("scanner", scanner);
  v.Field("lineTemplate", lineTemplate);
  v.Field("linePoint", linePoint);
  v.Field("velocity", velocity, engine::Range::UpTo());
  v.Field("flipBonus", flipBonus);
  v.Field("light", light);
  v.Field("cone", cone);
  v.Field("activeBoxWhenRun", activeBoxWhenRun);
  v.Field("idle", idle);
  v.Field("detect", detect);
  v.Field("run", run);
  v.Field("die", die);
  v.Field("win", win);
  v.Field("lose", lose);
  v.Field("anim", anim);
  v.Field("testId", testId, engine::Range::UpTo(1000));
  v.Field("dt", dt);
}

void CharacterScanner::OnStart() {
  if (scanner) {
    engine::Ref<CharacterScanner> self(this);
    scanner->OnTargetsChanged.Add([self](DrawerTarget* target) {
      if (self) self->OnTargetSeen(target);
    });
    scanner->OnObstaclesChanged.Add([self](Item::Obstacle::DarkItem* item) {
      if (self) self->OnObstacleSeen(item);
    });
  }
  Dress(Data::GameData::CurrentSkin());
  canPress = true;
}

// A skin without a record keeps the current skeleton data but is still initialised and given
// MAZE_SKIN. The order matters: data name, Initialize, then the skin on the skeleton that results.
void CharacterScanner::Dress(int skin) {
  if (!anim) return;
  anim->GetState().ClearTracks();
  if (const Data::SkinInfo* record = Data::SkinData::Shared().SafeInfo(skin)) {
    anim->skeletonDataName = record->boyDataAsset;
  }
  anim->Initialize(true);
  anim->GetSkeleton().SetSkin(MAZE_SKIN);
  anim->GetSkeleton().SetSlotsToSetupPose();
  anim->Refresh();
}

engine::Vec2 CharacterScanner::MousePosition() const {
  GameController* controller = GameController::Instance();
  engine::Camera* camera = controller && controller->mainCam ? controller->mainCam.Get()
                                                             : engine::Camera::Main(GetEngine());
  const engine::Input& input = GetEngine().GetInput();
  return camera ? camera->PointerWorldPosition(input) : input.PointerScreenPosition();
}

bool CharacterScanner::ControllerStarted() const {
  GameController* controller = GameController::Instance();
  return controller && controller->state == GameController::State::Start;
}

void CharacterScanner::SwitchHiddenColliders(bool active) {
  for (auto& item : activeBoxWhenRun) {
    if (item) item->ActiveCollider(active);
  }
}

void CharacterScanner::OnPointerPress() {
  if (pressed || death || !ControllerStarted() || !lineTemplate) return;
  if (!canPress) {
    // Still walking, or still looking at what stopped the walk.
    SayNo();
    return;
  }
  GameController* controller = GameController::Instance();
  engine::Object* parent =
      controller->currentLevel ? &controller->currentLevel->GetObject() : GetObject().Parent();
  if (line) line->GetObject().Destroy();
  engine::Object* copy =
      GetEngine().Instantiate(lineTemplate->GetObject(), parent, GetObject().Position());
  copy->SetLocalRotation(0);
  line = engine::Ref<MazeLine>(copy->GetComponent<MazeLine>());
  line->c = engine::Ref<CharacterScanner>(this);
  // An empty line has no step to test, but the clearance from walls and rocks applies to this
  // first point too.
  line->SetPosition(linePoint ? linePoint->Position() : GetObject().Position());
  canPress = false;
  pressed = true;
  SwitchHiddenColliders(false);
  // The first drag is the player's own: the tutorial hand has shown the way.
  if (controller->currentLevel) controller->currentLevel->HideAllHand();
}

void CharacterScanner::OnPointerDrag() {
  if (pressed && line) line->SetPosition(MousePosition());
}

void CharacterScanner::OnPointerRelease() {
  // Notice clears `pressed`, so letting go after a sighting in mid-drag starts no walk.
  if (!pressed || !ControllerStarted()) return;
  SwitchHiddenColliders(true);
  pressed = false;
  if (line) line->SetPath();
  PlayAnimation(run, true);
  // With `velocity` 10, 47 points give 4.7, rounded to 5 seconds; 25 points give 2.5, rounded to
  // 2; 4 points give 0, raised to 1 by the minimum.
  int count = line ? line->PositionCount() : 0;
  // Rounded half to even, as the walk's pace is counted in points drawn, not in distance.
  duration = std::max(1.0f, std::nearbyint(static_cast<float>(count) / velocity));
  // One point is no path. A missing line counts as 0 and leaves here too, which is why StartWalk
  // can use `line` unchecked. EndWalk replaces the run animation started above.
  if (count < 2) {
    SayNo();
    EndWalk();
    return;
  }
  StartWalk();
}

void CharacterScanner::SayNo() {
  Sound::PlaySound(SoundData::No);
  if (anim) Core::Shake::Start(anim->GetObject());
}

// Needs SetPath to have been called on `line`. The handle is kept so that StopWalk can kill the
// tween.
void CharacterScanner::StartWalk() {
  engine::Ref<CharacterScanner> self(this);
  Tween = GetEngine()
              .Tweens()
              .MovePath(GetObject(), line->path, duration)
              .OnWaypoint([self](int index) {
                if (self) self->step = index;
              })
              .SetEase(engine::Ease::Linear)
              .OnUpdate([self] {
                if (self) self->FaceAlongPath();
              })
              .OnComplete([self] {
                if (self) self->OnWalkComplete();
              })
              .Handle();
}

// The character is ready again, where the walk (or the too-short drag) left it.
void CharacterScanner::EndWalk() {
  canPress = true;
  if (line) line->GetObject().Destroy();
  PlayAnimation(idle, true);
  ClampStep();
}

// Runs when the tween completes; a walk cut off by StopWalk does not get here and leaves
// `teleport` as it was.
void CharacterScanner::OnWalkComplete() {
  EndWalk();
  if (teleport) teleport->Active(true);
}

// Keeps `step` within the line: with 12 points, a step of 15 becomes 11. Without a line the count
// is 0 and `step` drops to -1, which the next call turns back into 0.
void CharacterScanner::ClampStep() {
  if (step < 0) {
    step = 0;
    return;
  }
  int count = line ? line->PositionCount() : 0;
  step = std::min(step, static_cast<int>(static_cast<float>(count) - 1.0f));
}

void CharacterScanner::FaceAlongPath() {
  if (!line) return;
  int count = line->PositionCount();
  if (count < 2) return;
  ClampStep();
  if (count <= 2) {
    Flip(line->GetPosition(0), line->GetPosition(count - 1), 0);
    return;
  }
  // Near the end the facing stays as it was. With 10 points, step 3 compares points 3 and 5, step
  // 7 compares 7 and 9, and step 8 turns nothing.
  if (step >= count - 2) return;
  int ahead = step + 2 < count - 1 ? step + 2 : count - 1;
  Flip(line->GetPosition(step), line->GetPosition(ahead), flipBonus);
}

// The margin favours facing right: with 0.5 and a start at x 2, an end at 1.7 still faces right
// and one at 1.4 faces left.
void CharacterScanner::Flip(engine::Vec2 from, engine::Vec2 to, float margin) {
  SetFacing(from.x > to.x + margin ? -1.0f : 1.0f);
}

void CharacterScanner::SetFacing(float scaleX) {
  if (anim) anim->GetSkeleton().SetScaleX(scaleX);
  if (!cone) return;
  engine::Object& wedge = cone->GetObject();
  engine::Vec2 scale = wedge.LocalScale();
  // The absolute value keeps repeated calls from flipping the wedge back: an x scale of 0.8
  // becomes -0.8 for a facing of -1 and stays so when asked again.
  wedge.SetLocalScale({std::fabs(scale.x) * scaleX, scale.y});
}

float CharacterScanner::Facing() const {
  return anim ? anim->GetSkeleton().ScaleX() : 1.0f;
}

void CharacterScanner::PlayAnimation(const std::string& name, bool loop) {
  if (anim) anim->GetState().SetAnimation(0, name, loop);
}

// Called from inside a scanner event, so it leaves the stopping to OnUpdate. `canPress` returns
// when the detect animation ends, not at once; clearing `pressed` ends a drag in progress.
void CharacterScanner::Notice(engine::Vec2 seen) {
  targetDetected = true;
  engine::TrackEntry* entry = anim ? anim->GetState().SetAnimation(0, detect, false) : nullptr;
  if (entry) {
    engine::Ref<CharacterScanner> self(this);
    entry->onComplete = [self] {
      if (!self) return;
      self->PlayAnimation(self->idle, true);
      self->canPress = true;
    };
  } else {
    // Without the animation nothing would ever make the character ready again.
    canPress = true;
  }
  pressed = false;
  Flip(GetObject().Position(), seen, flipBonus);
}

// Clear drops all subscribers of the event, and does so even for a null target, which then uses up
// the level's one sighting.
void CharacterScanner::OnTargetSeen(DrawerTarget* target) {
  // The partner is met once a level: later sightings are not reported at all.
  if (scanner) scanner->OnTargetsChanged.Clear();
  if (!target) return;
  target->Active();
  Notice(target->GetObject().Position());
}

void CharacterScanner::OnObstacleSeen(Item::Obstacle::DarkItem* item) {
  if (item) Notice(item->GetObject().Position());
}

void CharacterScanner::StopWalk() {
  if (line) line->GetObject().Destroy();
  GetEngine().Tweens().Kill(Tween);
}

void CharacterScanner::OnUpdate() {
  if (!targetDetected) return;
  targetDetected = false;
  StopWalk();
}

void CharacterScanner::Win() {
  won = true;
  if (light) light->GetObject().SetActive(false);
}

void CharacterScanner::TestPosition() {
  Dress(testId);
  if (!dt) return;
  dt->Test(testId);
  GetObject().SetPosition(dt->UiPosition(testId));
}

}  // namespace Controller::MazeMode
