#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/util/Log.h"
#include "game/core/ContentPointer.h"
#include "game/core/LineBase.h"

namespace Core {

// The hint lines of a tutorial level and their hands (hands[i] traces lines[i]), as both modes
// teach with them: shown with their hands cycling from the start, hidden and stopped together.
class TutorialHands {
 public:
  // Refuses a level whose hint lines are not its own or have no hand path, or a tutorial level
  // with fewer hands than hint lines. `level` is the root's component holding them.
  template <class LevelType>
  static bool Check(const engine::Object& root, const LevelType& level, std::string& error) {
    for (std::size_t i = 0; i < level.hintLineList.size(); ++i) {
      const auto* line = level.hintLineList[i].Get();
      if (!line || !ContentPointer::Of(line->GetObject(), root)) {
        return ContentPointer::Refuse(
            error, ContentPointer::RootField(root, level, "hintLineList/" + std::to_string(i)),
            "a hint line must be a Line of the level");
      }
      if (line->path.empty()) {
        return ContentPointer::Refuse(error, ContentPointer::Where(line->GetObject(), root),
                                      "a hint line needs hand points");
      }
    }
    if (level.levelTut && level.hands.size() < level.hintLineList.size()) {
      return ContentPointer::Refuse(error, ContentPointer::RootField(root, level, "hands"),
                                    "a tutorial level needs a hand for every hint line");
    }
    return true;
  }

  template <class LineType>
  static void Show(const std::vector<engine::Ref<LineType>>& lines,
                   const std::vector<engine::Ref<engine::Object>>& hands) {
    // A level authored with fewer hands than hint lines shows the extra lines without a hand.
    if (hands.size() < lines.size()) {
      engine::Log::Warning("Tutorial level has ", lines.size(), " hint lines but ", hands.size(),
                           " hands");
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (!lines[i]) continue;
      lines[i]->GetObject().SetActive(true);
      if (i < hands.size()) Base(*lines[i]).HandMove(hands[i], true);
    }
  }

  template <class LineType>
  static void Hide(const std::vector<engine::Ref<LineType>>& lines,
                   const std::vector<engine::Ref<engine::Object>>& hands) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (!lines[i]) continue;
      lines[i]->GetObject().SetActive(false);
      if (i < hands.size()) Base(*lines[i]).HandMove(hands[i], false);
    }
  }

 private:
  static LineBase& Base(LineBase& line) { return line; }
};

}  // namespace Core
