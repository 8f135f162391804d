/*
 * Shows a tutorial level's hint lines and hands at the start; `levelTut` stays true until the
 * first HideAllHand, so the calls made by later presses return at once.
 */
#include "game/maze_mode/Level.h"

#include "engine/core/FieldVisitor.h"
#include "game/core/TutorialHands.h"
#include "game/maze_mode/MazeLine.h"

namespace Controller::MazeMode {

void Level::Reflect(engine::FieldVisitor& v) {
  v.Field("levelTut", levelTut);
  v.Field("hintLineList", hintLineList);
  v.Field("hands", hands);
  v.Field("solution", solution);
  v.Field("failure", failure);
}

void Level::OnStart() {
  if (levelTut) Core::TutorialHands::Show(hintLineList, hands);
}

void Level::HideAllHand() {
  if (!levelTut) return;
  Core::TutorialHands::Hide(hintLineList, hands);
  levelTut = false;
}

}  // namespace Controller::MazeMode
