/*
 * Changes a valid level in one spot per row and compares the whole answer, from file name to
 * wording. Component names have to be registered before the first load, since a level names its
 * components by text. Each row then parses its own copy of VALID_LEVEL, changes it and hands it to
 * LevelFiles, which was given the rules' prefix and Check and answers with a message, empty when
 * the level is accepted. The first test is mostly about rules that tie objects together, the
 * second about the ranges of single numbers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/kavelo_mode/KaveloComponents.h"
#include "game/kavelo_mode/LevelRules.h"
#include "tests/game/flow/LevelFiles.h"

namespace Controller::KaveloMode {
namespace {

using nlohmann::json;

// A small level that keeps every rule: a girl and a boy with a target each, a switch with its
// beam one level down, a hint line with hand points, and one stroke per character.
const char* const VALID_LEVEL = R"({
  "name": "Level",
  "components": [
    {"component": "Level", "cList": [{"ref": "Girl"}, {"ref": "Boy"}],
     "hintLineList": [{"ref": "Hint0"}],
     "solution": [{"points": [[-3, 2], [3, 2]]}, {"points": [[-3, -2], [3, -2]]}]}
  ],
  "children": [
    {"name": "Girl", "layer": 8, "position": [-3, 2],
     "components": [
       {"component": "Character", "type": 0, "rayBox": {"ref": "Girl"}, "hitBox": {"ref": "Girl"}},
       {"component": "BoxCollider", "isTrigger": true}
     ]},
    {"name": "GirlTarget", "layer": 9, "tag": "DrawerTarget", "position": [3, 2],
     "components": [{"component": "DrawerTarget", "type": 0}]},
    {"name": "Boy", "layer": 8, "position": [-3, -2],
     "components": [
       {"component": "Character", "type": 1, "rayBox": {"ref": "Boy"}, "hitBox": {"ref": "Boy"}},
       {"component": "BoxCollider", "isTrigger": true}
     ]},
    {"name": "BoyTarget", "layer": 9, "tag": "DrawerTarget", "position": [3, -2],
     "components": [{"component": "DrawerTarget", "type": 1}]},
    {"name": "Obstacles",
     "children": [
       {"name": "Beam", "tag": "Laser", "components": [{"component": "BoxCollider", "isTrigger": true}]},
       {"name": "Switch0", "tag": "Switch",
        "components": [{"component": "Laser", "type": 0, "laser": {"ref": "Obstacles/Beam"}}]}
     ]},
    {"name": "Hint0", "active": false,
     "components": [
       {"component": "LineRenderer", "points": [[-3, 2], [3, 2]]},
       {"component": "Line", "line": {"ref": "Hint0"}, "hintLine": true, "path": [[-3, 2], [3, 2]]}
     ]}
  ]
})";

// Some refusals have a near neighbour that passes. A stepCount of 0 or 2147483647 is refused while
// 1000, the top of the range, is accepted; the boy's target retyped to 0 is refused while type 2
// serves either kind.
TEST(LevelRules, RefusesABrokenLevelNamingTheFileTheJsonPathAndTheRule) {
  struct Case {
    const char* file;
    // Changes the parsed level in place; the first row changes nothing and so checks the valid
    // level itself.
    std::function<void(json&)> breakIt;
    const char* message;  // after "levels/kavelo/<file>: "
  };
  // The pointers count children from 0: Girl, GirlTarget, Boy, BoyTarget, Obstacles, Hint0. A
  // message names the object that breaks the rule, which need not be the one changed:
  // no_target.json turns the target at child 3 into a girl's, and the refusal points to child 2,
  // the boy left without one. An object deeper down is given with its parent's name, as in
  // Obstacles/Switch0.
  const Case cases[] = {
      {"kept.json", [](json&) {}, nullptr},
      {"no_target.json", [](json& l) { l["/children/3/components/0/type"_json_pointer] = 0; },
       "/children/2 (Boy): a character needs a target of its kind"},
      {"both_target.json", [](json& l) { l["/children/3/components/0/type"_json_pointer] = 2; },
       nullptr},
      {"unlisted.json", [](json& l) { l["/components/0/cList"_json_pointer].erase(1); },
       "/children/2 (Boy): a character must be in the level's cList"},
      {"no_colliders.json",
       [](json& l) { l["/children/0/components/0/hitBox"_json_pointer] = nullptr; },
       "/children/0 (Girl): a character needs its rayBox and hitBox colliders"},
      {"listed_null.json",
       [](json& l) { l["/components/0/cList"_json_pointer].push_back(nullptr); },
       "/components/0/cList/2: cList names an object that is not a character"},
      {"no_beam.json",
       [](json& l) { l["/children/4/children/1/components/0"_json_pointer].erase("laser"); },
       "/children/4/children/1 (Obstacles/Switch0): a switch needs a Laser with its beam"},
      {"no_laser.json",
       [](json& l) { l["/children/4/children/1/components"_json_pointer] = json::array(); },
       "/children/4/children/1 (Obstacles/Switch0): a switch needs a Laser with its beam"},
      {"switch_root.json", [](json& l) { l["tag"] = "Switch"; },
       "/ (Level): a switch needs a Laser with its beam"},
      {"no_hand_points.json",
       [](json& l) { l["/children/5/components/1/path"_json_pointer] = json::array(); },
       "/children/5 (Hint0): a hint line needs hand points"},
      {"hint_null.json",
       [](json& l) { l["/components/0/hintLineList"_json_pointer].push_back(nullptr); },
       "/components/0/hintLineList/1: a hint line must be a Line of the level"},
      {"tutorial_no_hands.json", [](json& l) { l["/components/0/levelTut"_json_pointer] = true; },
       "/components/0/hands: a tutorial level needs a hand for every hint line"},
      {"short_solution.json", [](json& l) { l["/components/0/solution"_json_pointer].erase(1); },
       "/components/0/solution: the solution has one stroke per character"},
      {"empty_stroke.json",
       [](json& l) { l["/components/0/solution/1/points"_json_pointer] = json::array(); },
       "/components/0/solution/1/points: a stroke needs at least one point"},
      {"empty_failure.json",
       [](json& l) {
         // The valid level has no failure list; assigning through the pointer adds the key. This
         // list holds strokes directly, so the empty one is stroke 0.
         l["/components/0/failure"_json_pointer] = json::parse(R"([{"points": []}])");
       },
       "/components/0/failure/0/points: a stroke needs at least one point"},
      {"empty_failing_attempt.json",
       [](json& l) {
         // Here the list holds attempts, each with strokes of its own, one level deeper than in
         // failure.
         l["/components/0/failures"_json_pointer] = json::parse(R"([{"strokes": []}])");
       },
       "/components/0/failures/0/strokes: a failing attempt needs at least one stroke"},
      {"empty_failing_stroke.json",
       [](json& l) {
         // The first attempt is well formed, so the message has to find the right one: attempt 1,
         // and within it stroke 0.
         l["/components/0/failures"_json_pointer] =
             json::parse(R"([{"strokes": [{"points": [[0, 0]]}]}, {"strokes": [{"points": []}]}])");
       },
       "/components/0/failures/1/strokes/0/points: a stroke needs at least one point"},
      {"failing_attempts.json",
       [](json& l) {
         // The counterpart that passes: one attempt with one stroke of one point, and a wait,
         // which a stroke may carry.
         l["/components/0/failures"_json_pointer] =
             json::parse(R"([{"strokes": [{"points": [[0, 0]], "wait": 3}]}])");
       },
       nullptr},
      {"no_level.json",
       [](json& l) {
         // The children go as well, so that no rule about characters, switches or hint lines has
         // anything left to refuse and the root alone is named.
         l["components"] = json::array();
         l["children"] = json::array();
       },
       "/: a path level's root carries a Level"},
      {"step_count_overflow.json",
       [](json& l) { l["/children/0/components/0/stepCount"_json_pointer] = 2147483647; },
       "/children/0/components/0/stepCount: expected a number from 1 to 1000"},
      {"step_count_zero.json",
       [](json& l) { l["/children/2/components/0/stepCount"_json_pointer] = 0; },
       "/children/2/components/0/stepCount: expected a number from 1 to 1000"},
      {"step_count_most.json",
       [](json& l) { l["/children/2/components/0/stepCount"_json_pointer] = 1000; }, nullptr},
      {"unknown_field.json", [](json& l) { l["/children/2/components/0/speeed"_json_pointer] = 3; },
       "/children/2/components/0/speeed: unknown field"},
      {"unknown_key.json", [](json& l) { l["/children/4/children/0/colour"_json_pointer] = 1; },
       "/children/4/children/0/colour: unknown field"},
  };
  KaveloComponents::Register();
  for (const Case& c : cases) {
    Testing::LevelFiles files(LevelRules::PREFIX, LevelRules::Check);
    // Parsed anew for each row, because a change such as erase(1) would shift the indexes that
    // later rows rely on.
    json level = json::parse(VALID_LEVEL);
    c.breakIt(level);
    std::string message = files.Load(c.file, level);
    // Null has to be dealt with first: adding a null char pointer to a string, as the comparison
    // below would, is undefined.
    if (!c.message) {
      EXPECT_EQ(message, "") << c.file;
      continue;
    }
    EXPECT_EQ(message, std::string(LevelRules::PREFIX) + c.file + ": " + c.message) << c.file;
  }
}

// Every enum and number a level gives has a range: one outside it is refused with the JSON path
// of the very number and the range, before any rule runs.
TEST(LevelRules, RefusesANumberOutsideItsRangeNamingThePathAndTheRange) {
  struct Case {
    const char* file;
    const char* pointer;
    json value;
    const char* message;  // after "levels/kavelo/<file>: "; null: accepted
  };
  // Both ends of a range belong to it: type 2 passes for 0 to 2, while -1, 3 and 9 do not. In a
  // collider's pair the single number is blamed, so an offset of {1e30, 0} is refused at offset/0
  // and a size of {1, -2} at size/1. The pointer of fence_delay.json ends in a dash, which means
  // the place after the last element: Obstacles has two children, so the fence is appended as
  // child 2, and the message says so.
  const Case cases[] = {
      {"laser_type.json", "/children/4/children/1/components/0/type", 9,
       "/children/4/children/1/components/0/type: expected a number from 0 to 2"},
      {"laser_type_negative.json", "/children/4/children/1/components/0/type", -1,
       "/children/4/children/1/components/0/type: expected a number from 0 to 2"},
      {"laser_type_last.json", "/children/4/children/1/components/0/type", 2, nullptr},
      {"character_type.json", "/children/0/components/0/type", 3,
       "/children/0/components/0/type: expected a number from 0 to 2"},
      {"fence_delay.json", "/children/4/children/-",
       json::parse(R"({"name": "Fence", "components": [{"component": "Fence", "timeDelay": -1}]})"),
       "/children/4/children/2/components/0/timeDelay: expected a number from 0 to 3600"},
      {"collider_offset.json", "/children/0/components/1/offset", json::array({1e30, 0}),
       "/children/0/components/1/offset/0: expected a number from -1000000 to 1000000"},
      {"collider_size.json", "/children/0/components/1/size", json::array({1, -2}),
       "/children/0/components/1/size/1: expected a number from 0 to 1000000"},
      {"line_width.json", "/children/5/components/0/width", -0.5,
       "/children/5/components/0/width: expected a number from 0 to 1000000"},
      {"position.json", "/children/1/position", json::array({3, -1e7}),
       "/children/1/position: expected a number from -1000000 to 1000000"},
      {"stroke_point.json", "/components/0/solution/0/points/1", json::array({3, 1e30}),
       "/components/0/solution/0/points/1/1: expected a number from -1000000 to 1000000"},
  };
  // Repeated here so that this test does not depend on the other one having run.
  KaveloComponents::Register();
  for (const Case& c : cases) {
    Testing::LevelFiles files(LevelRules::PREFIX, LevelRules::Check);
    json level = json::parse(VALID_LEVEL);
    // The non-const operator[] creates a missing key and appends at a dash, so one line serves
    // both replacing a value and adding one.
    level[json::json_pointer(c.pointer)] = c.value;
    std::string message = files.Load(c.file, level);
    if (!c.message) {
      EXPECT_EQ(message, "") << c.file;
    } else {
      EXPECT_EQ(message, std::string(LevelRules::PREFIX) + c.file + ": " + c.message) << c.file;
    }
  }
}

}  // namespace
}  // namespace Controller::KaveloMode
