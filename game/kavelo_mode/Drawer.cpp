/*
 * Runs one stroke at a time, driven by OnUpdate: Press finds a character and gives it a new line,
 * Drag adds pointer positions to it, and Release keeps or discards the result. _mouseDown ties the
 * phases together; Press sets it once the line object exists and Release clears it. The pointer's
 * world position is refreshed before any phase runs, because the point queries and both lines read
 * _mousePos. The stroke's state (line, wall hit, red line, accepted target) lives on the
 * Character, and an accepted release hands over to Level::CheckDrawer.
 */
#include "game/kavelo_mode/Drawer.h"

#include "engine/animation/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "game/core/RefusedLine.h"
#include "game/core/Shake.h"
#include "game/kavelo_mode/Character.h"
#include "game/kavelo_mode/DrawerTarget.h"
#include "game/kavelo_mode/GameController.h"
#include "game/kavelo_mode/Level.h"
#include "game/kavelo_mode/Line.h"
#include "game/sound/Sound.h"

namespace Controller::KaveloMode {

using SoundManager::Sound;
using SoundManager::SoundData;

void Drawer::Reflect(engine::FieldVisitor& v) {
  v.Field("lineTemplate", lineTemplate);
  v.Field("redLineTemplate", redLineTemplate);
  v.Field("lMask", lMask, engine::Range::Mask());
  v.Field("targetMask", targetMask, engine::Range::Mask());
  v.Field("wallMask", wallMask, engine::Range::Mask());
}

void Drawer::OnStart() {
  _cam = engine::Ref<engine::Camera>(engine::Camera::Main(GetEngine()));
}

engine::Collider* Drawer::PointQuery(int mask) const {
  engine::RaycastHit hit = GetEngine().Physics().Raycast(_mousePos, _direction, 0, mask);
  return hit.collider.Get();
}

void Drawer::OnUpdate() {
  _direction = {0, 0};
  // The camera is looked up again whenever the reference is empty; without one there is no world
  // position, so the frame is skipped.
  if (!_cam) _cam = engine::Ref<engine::Camera>(engine::Camera::Main(GetEngine()));
  if (!_cam) return;
  engine::Input& input = GetEngine().GetInput();
  _mousePos = _cam->PointerWorldPosition(input);
  // A press on a screen over the board (a button, a result card, a video, the fade) draws
  // nothing on it.
  if (input.PointerPressedThisFrame() && (GetEngine().Ui().PointerOnUi() || !Press())) return;
  Character* drawn = character.Get();
  // `character` keeps its value after a release, so _mouseDown is what tells whether a stroke is
  // under way.
  if (!drawn || !_mouseDown) return;
  if (input.PointerHeld()) Drag(*drawn);
  if (input.PointerReleasedThisFrame()) Release(*drawn);
}

bool Drawer::Press() {
  engine::Collider* pressed = PointQuery(lMask);
  if (!pressed) {
    RefusePressOnPartner();
    return true;
  }
  auto* found = pressed->GetObject().GetComponentInParent<Character>();
  if (!found) return true;
  character = engine::Ref<Character>(found);
  // A character whose path was accepted cannot be given another: its press ends the frame before a
  // second line would replace currentLine.
  if (found->Hit()) return false;
  GameController* controller = GameController::Instance();
  Level* level = controller ? controller->currentLevel.Get() : nullptr;
  if (!level || !lineTemplate) return true;
  engine::Object* copy = GetEngine().Instantiate(*lineTemplate, &level->GetObject(), _mousePos);
  copy->SetLocalRotation(0);
  found->currentLine = engine::Ref<Line>(copy->GetComponent<Line>());
  if (found->currentLine) found->currentLine->SetColor(found->type);
  _mouseDown = true;
  level->ShowHint(false);
  if (level->levelTut) level->HideAllHand();
  return true;
}

void Drawer::Drag(Character& drawn) {
  // Once a wall was hit the path takes no more points, even if the pointer comes back; only the
  // red line follows until the release.
  if (drawn.hitWall) {
    if (drawn.redLine) {
      drawn.redLine->SetPosition(_startRedLinePosition, _mousePos);
      return;
    }
    // First drag frame after the hit: _hitW still holds it, since the linecast below is skipped
    // while hitWall is set. The red line is created here and stretched to the pointer from the
    // next frame on.
    _startRedLinePosition = _hitW.point;
    if (redLineTemplate) {
      engine::Object* red =
          GetEngine().Instantiate(*redLineTemplate, nullptr, _startRedLinePosition);
      red->SetLocalRotation(0);
      drawn.redLine = engine::Ref<Line>(red->GetComponent<Line>());
    }
    return;
  }
  Line* line = drawn.currentLine.Get();
  if (line && line->PositionCount() > 0) {
    engine::Vec2 last = line->GetPosition(line->PositionCount() - 1);
    // Casting from the last kept point, not just testing under the pointer, catches a wall that a
    // fast move jumped over between two frames.
    _hitW = GetEngine().Physics().Linecast(last, _mousePos, wallMask);
    drawn.hitWall = static_cast<bool>(_hitW);
  }
  if (line) {
    // Also on the frame the wall was hit: the path keeps that one point past the wall.
    line->SetPosition(_mousePos);
    line->PlaySound(true);
  }
}

void Drawer::Release(Character& drawn) {
  if (Line* line = drawn.currentLine.Get()) {
    line->PlaySound(false);
    if (!drawn.hitWall) {
      engine::Collider* targetCollider = PointQuery(targetMask);
      DrawerTarget* target = targetCollider
                                 ? targetCollider->GetObject().GetComponentInParent<DrawerTarget>()
                                 : nullptr;
      if (target) {
        // A girl's path is accepted by a Girl or Both target, and refused by a Boy target.
        drawn.SetHit(target->type == drawn.type || target->type == DrawerType::Both);
        if (drawn.Hit()) {
          // With its collider off, the target is no longer found by PointQuery, so a second
          // character cannot claim it.
          targetCollider->SetEnabled(false);
          drawn.dt = engine::Ref<DrawerTarget>(target);
          if (drawn.rayBox) drawn.rayBox->SetEnabled(false);
          if (drawn.hitBox) drawn.hitBox->SetEnabled(true);
        }
      }
    }
    GameController* controller = GameController::Instance();
    if (drawn.Hit()) {
      if (controller && controller->currentLevel) controller->currentLevel->CheckDrawer();
    } else {
      // Must come before Destroy, as it still reads the line's renderer and parent.
      RefuseRelease(drawn, *line);
      line->GetObject().Destroy();
    }
  }
  drawn.hitWall = false;
  _mouseDown = false;
  if (drawn.redLine) drawn.redLine->GetObject().Destroy();
}

// Partners are pressed on by players who start from the wrong end: the partner shakes its
// head, and nothing else happens.
void Drawer::RefusePressOnPartner() const {
  engine::Collider* pressed = PointQuery(targetMask);
  auto* partner = pressed ? pressed->GetObject().GetComponentInParent<DrawerTarget>() : nullptr;
  if (!partner) return;
  Sound::PlaySound(SoundData::No);
  if (partner->anim) Core::Shake::Start(partner->anim->GetObject());
}

// The path is thrown away as always; what the player sees is its drawing flashing red as it
// fades, and the character shaking its head.
void Drawer::RefuseRelease(Character& drawn, const Line& line) const {
  if (line.line) Core::RefusedLine::Show(*line.line, line.GetObject().Parent());
  Sound::PlaySound(SoundData::No);
  if (drawn.anim) Core::Shake::Start(drawn.anim->GetObject());
}

}  // namespace Controller::KaveloMode
