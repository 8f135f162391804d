/*
 * Turns JSON text into a list of ScriptStep values and back again. Script::Parse and Script::Load
 * differ only in where the document comes from; both pass it to ScriptFromDocument, which checks
 * the top level and gives each element of "steps" to ParseStep. The first problem ends the
 * reading: its message goes into `error` and the caller gets nullopt, not a half-read script.
 * Script::ToText goes the other way through StepJson, so a key added to the format has to be
 * handled in both directions.
 */
#include "game/run/Script.h"

#include <nlohmann/json.hpp>

#include "engine/content/JsonValues.h"
#include "game/core/JsonDocument.h"

namespace Run {

namespace {

using nlohmann::json;

// The prefix of a step's error messages. Source "a.json", index 3 and key "tap" give "a.json:
// /steps/3/tap: "; an empty key names the step itself, "a.json: /steps/3: ".
std::string Where(const std::string& source, std::size_t index, const std::string& key) {
  return source + ": /steps/" + std::to_string(index) + (key.empty() ? "" : "/" + key) + ": ";
}

// Points read before a bad one stay in `step`, which does no harm because ScriptFromDocument drops
// the step on failure.
bool ParseStroke(const json& value, ScriptStep& step, std::string& error,
                 const std::string& where) {
  if (!value.is_array() || value.empty()) {
    error = where + "a stroke is a non-empty array of [x, y] points";
    return false;
  }
  for (std::size_t i = 0; i < value.size(); ++i) {
    engine::Vec2 point;
    if (!engine::JsonValues::Read(value[i], point)) {
      // `where` ends in ": "; cutting those two characters lets the point's index join the path,
      // so "a.json: /steps/0/stroke: " becomes "a.json: /steps/0/stroke/2: a point is ...".
      error = where.substr(0, where.size() - 2) + "/" + std::to_string(i) +
              ": a point is [x, y] with two numbers";
      return false;
    }
    step.points.push_back(point);
  }
  return true;
}

// Writes only what differs from a fresh ScriptStep: a zero frame and the PreviousStep anchor are
// left out, since ParseStep keeps those defaults when the keys are absent.
json StepJson(const ScriptStep& step) {
  json item = json::object();
  switch (step.kind) {
    case ScriptStep::Kind::Stroke: {
      json points = json::array();
      for (engine::Vec2 point : step.points) points.push_back({point.x, point.y});
      item["stroke"] = std::move(points);
      break;
    }
    case ScriptStep::Kind::Tap:
      item["tap"] = step.target;
      break;
    case ScriptStep::Kind::App:
      item["app"] =
          step.appState == engine::Engine::AppState::Background ? "background" : "foreground";
      break;
  }
  if (step.anchor == ScriptStep::Anchor::Scene) item["after"] = "scene:" + step.anchorName;
  if (step.anchor == ScriptStep::Anchor::Event) item["after"] = step.anchorName;
  if (step.frame != 0) item["frame"] = step.frame;
  return item;
}

// Each key sets only its own fields, so the order in which the keys are visited does not change
// the result. On failure `step` may be partly filled and must not be used.
bool ParseStep(const json& item, std::size_t index, const std::string& source, ScriptStep& step,
               std::string& error) {
  if (!item.is_object()) {
    error = Where(source, index, "") + "a step is an object";
    return false;
  }
  // Counts action keys, because Kind defaults to Stroke and a step such as {"frame": 5} would
  // otherwise pass as a stroke without points. That step counts 0 and one with both "tap" and
  // "app" counts 2; both are refused after the loop.
  int actions = 0;
  for (auto& [key, value] : item.items()) {
    std::string where = Where(source, index, key);
    if (key == "stroke") {
      ++actions;
      step.kind = ScriptStep::Kind::Stroke;
      if (!ParseStroke(value, step, error, where)) return false;
    } else if (key == "tap") {
      ++actions;
      step.kind = ScriptStep::Kind::Tap;
      if (!value.is_string() || value.get<std::string>().empty()) {
        error = where + "a tap names a button object";
        return false;
      }
      step.target = value.get<std::string>();
    } else if (key == "app") {
      ++actions;
      step.kind = ScriptStep::Kind::App;
      // A JSON value of another type compares unequal to a string, so numbers and objects are
      // refused here without a separate type check.
      if (value != "background" && value != "foreground") {
        error = where + "the app state is \"background\" or \"foreground\"";
        return false;
      }
      step.appState = value == "background" ? engine::Engine::AppState::Background
                                            : engine::Engine::AppState::Foreground;
    } else if (key == "frame") {
      // The type test comes first because get would throw on a string and cut 2.5 down to 2. The
      // range is checked as long long, so the later get<int> cannot overflow.
      if (!value.is_number_integer() || value.get<long long>() < 0 ||
          value.get<long long>() > 10'000'000) {
        error = where + "frame is a whole number of frames, 0 or more";
        return false;
      }
      step.frame = value.get<int>();
    } else if (key == "after") {
      if (!value.is_string() || value.get<std::string>().empty()) {
        error = where + "after is \"scene:NAME\" or an event name prefix";
        return false;
      }
      std::string anchor = value.get<std::string>();
      // rfind from position 0 is a starts-with test: "scene:game_fix" becomes a Scene anchor named
      // "game_fix", while "level_" stays whole as an event name prefix.
      if (anchor.rfind("scene:", 0) == 0) {
        step.anchor = ScriptStep::Anchor::Scene;
        step.anchorName = anchor.substr(6);
      } else {
        step.anchor = ScriptStep::Anchor::Event;
        step.anchorName = anchor;
      }
    } else {
      error = where + "unknown key (a step has stroke, tap or app, and may have frame and after)";
      return false;
    }
  }
  if (actions != 1) {
    error = Where(source, index, "") + "a step does exactly one of stroke, tap or app";
    return false;
  }
  return true;
}

}  // namespace

std::string ScriptStep::Describe() const {
  switch (kind) {
    case Kind::Stroke:
      return "stroke of " + std::to_string(points.size()) + " points";
    case Kind::Tap:
      return "tap on '" + target + "'";
    case Kind::App:
      return appState == engine::Engine::AppState::Background ? "app background" : "app foreground";
  }
  // Reached only if `kind` holds a value outside the enum.
  return "step";
}

namespace {

std::optional<Script> ScriptFromDocument(const json& document, const std::string& source,
                                         std::string& error) {
  // The order of the tests matters: operator[] on a const document needs the key to exist, so
  // contains has to come before it.
  if (!document.is_object() || !document.contains("steps") || !document["steps"].is_array()) {
    error = source + ": /steps: a script is an object with an array \"steps\"";
    return std::nullopt;
  }
  for (auto& [key, value] : document.items()) {
    if (key != "steps") {
      error = source + ": /" + key + ": unknown key";
      return std::nullopt;
    }
  }
  // An empty "steps" array is valid and gives an empty script, which ScriptPlayer counts as
  // finished from the start.
  Script script;
  const json& steps = document["steps"];
  for (std::size_t i = 0; i < steps.size(); ++i) {
    ScriptStep step;
    if (!ParseStep(steps[i], i, source, step, error)) return std::nullopt;
    script.steps.push_back(std::move(step));
  }
  return script;
}

}  // namespace

std::optional<Script> Script::Parse(const std::string& text, const std::string& source,
                                    std::string& error) {
  auto document = Core::JsonDocument::Parse(text, source, error);
  return document ? ScriptFromDocument(*document, source, error) : std::nullopt;
}

std::optional<Script> Script::Load(const std::string& path, std::string& error) {
  auto document = Core::JsonDocument::Load(path, error);
  return document ? ScriptFromDocument(*document, path, error) : std::nullopt;
}

// Puts one step on a line. The comma goes before each step but the first, as JSON allows none
// after the last.
std::string Script::ToText() const {
  std::string text = "{\"steps\": [";
  for (std::size_t i = 0; i < steps.size(); ++i) {
    text += (i == 0 ? "\n  " : ",\n  ") + StepJson(steps[i]).dump();
  }
  return text + "\n]}\n";
}

}  // namespace Run
