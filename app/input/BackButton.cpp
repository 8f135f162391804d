/*
 * Finds the back or close button the player sees on top and clicks it. Press walks the shown
 * canvases and their draw lists from last drawn to first, matching objects by the end of their
 * names.
 */
#include "app/input/BackButton.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

namespace App {

namespace {

// Screens go back with a back button; popups (settings, the maze alert) with a close button.
constexpr std::string_view SUFFIXES[] = {"backbutton", "closebutton"};

bool EndsWith(const std::string& name, std::string_view suffix) {
  if (name.size() < suffix.size()) return false;
  // Only the name is lowered, so the suffixes must be written in lower case. "SettingsCloseButton"
  // matches, "BackButtonIcon" does not.
  return std::equal(suffix.begin(), suffix.end(), name.end() - suffix.size(), [](char a, char b) {
    return a == std::tolower(static_cast<unsigned char>(b));
  });
}

bool GoesBack(const std::string& name) {
  return std::any_of(std::begin(SUFFIXES), std::end(SUFFIXES),
                     [&name](std::string_view s) { return EndsWith(name, s); });
}

}  // namespace

bool BackButton::Press(engine::Engine& engine) {
  std::vector<engine::Canvas*> canvases = engine::Canvas::ShownInDrawOrder(engine);
  for (auto canvasAt = canvases.rbegin(); canvasAt != canvases.rend(); ++canvasAt) {
    engine::Canvas* canvas = *canvasAt;
    std::vector<engine::Object*> drawList = canvas->DrawList();
    for (auto objectAt = drawList.rbegin(); objectAt != drawList.rend(); ++objectAt) {
      engine::Object* object = *objectAt;
      if (!GoesBack(object->Name())) continue;
      engine::Button* button = object->GetComponent<engine::Button>();
      // A match without a clickable button is passed over and the search goes on beneath it; the
      // first clickable one ends it, whatever Click returns.
      if (button && button->IsClickable()) return button->Click();
    }
  }
  return false;
}

}  // namespace App
