#include "app/input/BackButton.h"

#include <algorithm>
#include <cctype>
#include <ranges>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

namespace App {

namespace {

constexpr std::string_view SUFFIX = "backbutton";

bool EndsWithBackButton(const std::string& name) {
  if (name.size() < SUFFIX.size()) return false;
  return std::equal(SUFFIX.begin(), SUFFIX.end(), name.end() - SUFFIX.size(), [](char a, char b) {
    return a == std::tolower(static_cast<unsigned char>(b));
  });
}

}  // namespace

bool BackButton::Press(engine::Engine& engine) {
  std::vector<engine::Canvas*> canvases = engine::Canvas::ShownInDrawOrder(engine);
  for (engine::Canvas* canvas : std::views::reverse(canvases)) {
    std::vector<engine::Object*> drawList = canvas->DrawList();
    for (engine::Object* object : std::views::reverse(drawList)) {
      if (!EndsWithBackButton(object->Name())) continue;
      engine::Button* button = object->GetComponent<engine::Button>();
      if (button && button->IsClickable()) return button->Click();
    }
  }
  return false;
}

}  // namespace App
