// Writes a replay script that plays a level file's reference solution the way the e2e tests
// need it:
//   solution_script LEVEL.json OUT.json [--after PREFIX] [--frame N] [--between N]
//                   [--strokes NAME]
// The level's "solution" (or the strokes named NAME, such as "failure", on its Level or
// MazeLevel component: strokes of {"points": [[x, y], ...]}) becomes one stroke step each; the
// first waits N frames (default 45) after the next analytics event starting with PREFIX (default
// LEVEL_PLAY), later ones `--between` frames (default 20) after the stroke before. A stroke's own
// "wait" above 0 (a maze stroke waiting for the walk before it to end) takes the place of either.
// Exit status 0, or 2 with a message naming the file and what is wrong.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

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
  std::string after = "LEVEL_PLAY";
  int firstFrame = 45;
  int between = 20;
  std::string strokes = "solution";
  for (int i = 3; i + 1 < argc; i += 2) {
    std::string option = argv[i];
    if (option == "--after") {
      after = argv[i + 1];
    } else if (option == "--frame") {
      firstFrame = std::atoi(argv[i + 1]);
    } else if (option == "--between") {
      between = std::atoi(argv[i + 1]);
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
  json steps = json::array();
  for (std::size_t i = 0; i < solution->size(); ++i) {
    const json& stroke = (*solution)[i];
    if (!stroke.is_object() || !stroke.contains("points")) {
      return Fail(level + ": " + strokes + "/" + std::to_string(i) + ": a stroke has \"points\"");
    }
    json step = {{"stroke", stroke["points"]}};
    int wait = stroke.contains("wait") && stroke["wait"].is_number_integer()
                   ? stroke["wait"].get<int>()
                   : 0;
    if (i == 0) step["after"] = after;
    step["frame"] = wait > 0 ? wait : i == 0 ? firstFrame : between;
    steps.push_back(step);
  }
  std::ofstream file(out);
  file << json{{"steps", steps}}.dump(1) << "\n";
  if (!file) return Fail(out + ": cannot be written");
  return 0;
}
