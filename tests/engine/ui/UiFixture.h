#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"

// A headless engine with one canvas at the default resolution on a screen of the same size, so
// one canvas unit is one pixel and canvas (0,0) is the screen's centre.
class UiFixture : public ::testing::Test {
 protected:
  UiFixture() {
    canvasObject = engine.CreateObject("canvas");
    canvas = canvasObject->AddComponent<engine::Canvas>();
  }

  engine::Object* MakeRect(const std::string& name, engine::Object* parent, engine::Vec2 position,
                           engine::Vec2 size = {200, 100}) {
    engine::Object* object = engine.CreateObject(name, parent ? parent : canvasObject);
    object->SetLocalPosition(position);
    object->AddComponent<engine::UiRect>()->SetSize(size);
    return object;
  }

  // A button that counts its clicks in `clicks`.
  engine::Button* MakeButton(const std::string& name, engine::Vec2 position, int& clicks,
                             engine::Object* parent = nullptr) {
    auto* button = MakeRect(name, parent, position)->AddComponent<engine::Button>();
    button->onClick.Add([&clicks] { ++clicks; });
    return button;
  }

  [[nodiscard]] engine::Vec2 Screen(engine::Vec2 canvasPoint) const {
    return canvas->CanvasToScreen(canvasPoint);
  }
  void PointerDown(engine::Vec2 canvasPoint) {
    Queue(engine::Input::PointerEvent::Down, canvasPoint);
  }
  void PointerMove(engine::Vec2 canvasPoint) {
    Queue(engine::Input::PointerEvent::Move, canvasPoint);
  }
  void PointerUp(engine::Vec2 canvasPoint) { Queue(engine::Input::PointerEvent::Up, canvasPoint); }
  void Tap(engine::Vec2 canvasPoint) {
    PointerDown(canvasPoint);
    PointerUp(canvasPoint);
    engine.RunFrames(1);
  }

  engine::Engine engine;
  engine::Object* canvasObject = nullptr;
  engine::Canvas* canvas = nullptr;

 private:
  void Queue(engine::Input::PointerEvent event, engine::Vec2 canvasPoint) {
    engine.GetInput().QueuePointer(event, Screen(canvasPoint));
    engine.RunFrames(1);
  }
};
