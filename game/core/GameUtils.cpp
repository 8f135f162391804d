/*
 * Small helpers acting on the current engine or a given object, with no state kept but the camera
 * reference.
 */
#include "game/core/GameUtils.h"

#include "engine/core/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiTween.h"
#include "engine/util/Log.h"

namespace Core {

engine::Camera* GameUtils::MainCam() {
  engine::Camera* main = engine::Camera::Main(engine::Engine::Current());
  // Stored even when null, so `cam` does not go on naming an earlier camera.
  cam = engine::Ref<engine::Camera>(main);
  return main;
}

bool GameUtils::IsConnectionNetwork() {
  if (engine::Engine::Current().Identity().IsNetworkReachable()) return true;
  engine::Log::Warning(NO_NETWORK_MESSAGE);
  return false;
}

void GameUtils::SetColor(engine::Object& self, engine::Color color) {
  if (auto* sprite = self.GetComponent<engine::SpriteRenderer>()) sprite->color = color;
}

void GameUtils::SetScaleAndColor(engine::Object& self, engine::Vec2 scale, engine::Color color) {
  // Sample(1) applies the target scale within this call instead of at the next update. Begin
  // reuses an existing scale tween, so one already running is redirected.
  engine::UiTween::Begin(self, engine::UiTween::Kind::Scale, 0, scale).Sample(1);
  engine::UiTween::Begin(self, engine::UiTween::Kind::Colour, SCALE_AND_COLOR_SECONDS, color);
}

void GameUtils::RemoveDuplicate(engine::Object& object) {
  object.SetActive(false);
  object.Destroy();
}

}  // namespace Core
