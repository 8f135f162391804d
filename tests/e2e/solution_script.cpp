// Writes a replay script that plays a level file's reference solution with the timing the level
// check proves it with, so that the script wins the level:
//   solution_script LEVEL.json OUT.json [--after PREFIX] [--frame N] [--between N]
//                   [--strokes NAME]
// The level's "solution" (or the strokes named NAME, such as "failure", on its Level or
// MazeLevel component: strokes of {"points": [[x, y], ...], "wait": N}) becomes one stroke step
// each. The options change the proven timing for a test that needs another moment: the first
// stroke waits N frames after the next analytics event starting with PREFIX (LEVEL_PLAY), later
// ones `--between` frames after the release before. A stroke's own "wait" above 0 takes the
// place of either. Exit status 0, or 2 with a message naming the file and what is wrong.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "game/run/ReferenceScript.h"

namespace {

using nlohmann::json;

const json* FindStrokes(const json& node, const std::string& name) {
  if (!node.is_object()) return nullptr;
  if (node.contains("components") && node["components"].is_array()) {
    for (const json& component : node["components"]) {
      if (!component.is_object()) continue;
      std::string type = component.value("component", "");
      if ((type == "Level" || type == "MazeLevel") && component.contains(name)) {
        return &component[name];
      }
    }
  }
  if (node.contains("children") && node["children"].is_array()) {
    for (const json& child : node["children"]) {
      if (const json* found = FindStrokes(child, name)) return found;
    }
  }
  return nullptr;
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "solution_script: %s\n", message.c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    return Fail(
        "usage: solution_script LEVEL.json OUT.json [--after PREFIX] [--frame N] "
        "[--between N] [--strokes NAME]");
  }
  std::string level = argv[1];
  std::string out = argv[2];
  Run::ReferenceScript::Timing timing = Run::ReferenceScript::Proven();
  std::string strokes = "solution";
  for (int i = 3; i + 1 < argc; i += 2) {
    std::string option = argv[i];
    if (option == "--after") {
      timing.after = argv[i + 1];
    } else if (option == "--frame") {
      timing.firstFrame = std::atoi(argv[i + 1]);
    } else if (option == "--between") {
      timing.between = std::atoi(argv[i + 1]);
    } else if (option == "--strokes") {
      strokes = argv[i + 1];
    } else {
      return Fail("unknown option " + option);
    }
  }
  std::ifstream in(level);
  if (!in) return Fail(level + ": cannot be read");
  std::stringstream text;
  text << in.rdbuf();
  json document = json::parse(text.str(), nullptr, false);
  if (document.is_discarded()) return Fail(level + ": not valid JSON");
  const json* solution = FindStrokes(document, strokes);
  if (!solution || !solution->is_array() || solution->empty()) {
    return Fail(level + ": no Level or MazeLevel component with a non-empty \"" + strokes + "\"");
  }
  std::vector<Controller::Stroke> played;
  for (std::size_t i = 0; i < solution->size(); ++i) {
    const json& stroke = (*solution)[i];
    if (!stroke.is_object() || !stroke.contains("points") || !stroke["points"].is_array()) {
      return Fail(level + ": " + strokes + "/" + std::to_string(i) + ": a stroke has \"points\"");
    }
    Controller::Stroke& next = played.emplace_back();
    for (const json& point : stroke["points"]) {
      if (!point.is_array() || point.size() != 2 || !point[0].is_number() ||
          !point[1].is_number()) {
        return Fail(level + ": " + strokes + "/" + std::to_string(i) + ": a point is [x, y]");
      }
      next.points.push_back({point[0].get<float>(), point[1].get<float>()});
    }
    if (stroke.contains("wait") && stroke["wait"].is_number_integer()) {
      next.wait = stroke["wait"].get<int>();
    }
  }
  std::ofstream file(out);
  file << Run::ReferenceScript::For(played, timing).ToText() << "\n";
  if (!file) return Fail(out + ": cannot be written");
  return 0;
}
