#include <charconv>
#include <iostream>
#include <optional>
#include <string>

#include "tools/level_check/LevelCheck.h"

// level_check [N]: replays the solutions (and failures) of every shipped path level, or of
// level N only, through the real game headless.
int main(int argc, char** argv) {
  std::optional<int> only;
  if (argc > 2) {
    std::cerr << "usage: level_check [LEVEL]\n";
    return 64;
  }
  if (argc == 2) {
    int number = 0;
    std::string text = argv[1];
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (ec != std::errc() || end != text.data() + text.size() || number < 1) {
      std::cerr << "level_check: LEVEL is a level number from 1, not '" << text << "'\n";
      return 64;
    }
    only = number;
  }
  Tools::LevelCheck check;
  return check.Run(only) == 0 ? 0 : 1;
}
