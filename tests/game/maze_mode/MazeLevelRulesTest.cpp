/*
 * Feeds deliberately damaged maze levels to MazeLevelRules::Check and compares the complaint that
 * comes back, word for word. One valid JSON maze is the base; every table row edits a fresh copy
 * of it, and LevelFiles loads the result under the row's file name. The edits and the expected
 * messages both address objects by array index, such as /children/6 for Switch, so the order of
 * children and components in the base maze matters. Inserting an object anywhere but at the end
 * shifts both and calls for updating the rows after it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/kavelo_mode/KaveloComponents.h"
#include "game/maze_mode/MazeComponents.h"
#include "game/maze_mode/MazeLevelRules.h"
#include "tests/game/flow/LevelFiles.h"

namespace Controller::MazeMode {
namespace {

using nlohmann::json;

// A small maze that keeps every rule: the character with its scanner, line template, start
// point and contact handler; the partner; a wall, a rock, a switch with its beam, a teleport
// pair and a hidden hole the character switches.
const char* const VALID_MAZE = R"({
  "name": "Level",
  "components": [{"component": "MazeLevel", "solution": [{"points": [[0, -4], [0, 4]]}]}],
  "children": [
    {"name": "Character", "layer": 8, "position": [0, -4],
     "components": [
       {"component": "BoxCollider", "isTrigger": true},
       {"component": "CharacterScanner", "scanner": {"ref": "Character/Scanner"},
        "lineTemplate": {"ref": "Line"}, "linePoint": {"ref": "Character"}, "velocity": 10,
        "activeBoxWhenRun": [{"ref": "Hole"}]},
       {"component": "HitChecker", "c": {"ref": "Character"}}
     ],
     "children": [
       {"name": "Scanner", "components": [
         {"component": "Scanner", "targetMask": 512, "wallMask": 1024, "obstaclesMask": 8192}]}
     ]},
    {"name": "Line", "active": false, "components": [
      {"component": "LineRenderer"},
      {"component": "MazeLine", "line": {"ref": "Line"}, "wallMask": 1024, "rockMask": 4096}]},
    {"name": "Partner", "tag": "DrawerTarget", "layer": 9, "position": [0, 4],
     "components": [{"component": "BoxCollider", "isTrigger": true},
                    {"component": "MazeDrawerTarget"}]},
    {"name": "Wall", "tag": "Wall", "layer": 10, "components": [{"component": "BoxCollider"}]},
    {"name": "Rock", "tag": "Rock", "layer": 12, "components": [{"component": "BoxCollider"}]},
    {"name": "Beam", "tag": "Laser", "layer": 11,
     "components": [{"component": "BoxCollider", "isTrigger": true}]},
    {"name": "Switch", "tag": "Switch", "layer": 11,
     "components": [{"component": "BoxCollider", "isTrigger": true},
                    {"component": "Laser", "laser": {"ref": "Beam"}}]},
    {"name": "TeleportA", "tag": "Teleport", "layer": 11,
     "components": [{"component": "BoxCollider", "isTrigger": true},
                    {"component": "Teleport", "other": {"ref": "TeleportB"}, "col": {"ref": "TeleportA"}}]},
    {"name": "TeleportB", "tag": "Teleport", "layer": 11,
     "components": [{"component": "BoxCollider", "isTrigger": true},
                    {"component": "Teleport", "other": {"ref": "TeleportA"}, "col": {"ref": "TeleportB"}}]},
    {"name": "Hole", "tag": "Hole", "layer": 13,
     "components": [{"component": "CircleCollider", "isTrigger": true},
                    {"component": "DarkItem", "col": {"ref": "Hole"}}],
     "children": [{"name": "Figure", "components": [{"component": "SkeletonAnimation"}]}]}
  ]
})";

TEST(MazeLevelRules, RefusesABrokenMazeNamingTheFileTheJsonPathAndTheRule) {
  struct Case {
    const char* file;
    // Edits the parsed level in place. On an array, erase takes an index, so erase(2) drops the
    // character's third component; on an object it takes a key.
    std::function<void(json&)> breakIt;
    // Null marks the row that must load without complaint; it turns into an empty expected string.
    const char* message;  // after "levels/maze/<file>: "
  };
  // Masks select layers by bit: wallMask 1024 is 1 << 10, the wall's layer, and rockMask 4096 is 1
  // << 12, the rock's. Moving the rock to layer 10 therefore puts it under wallMask and also out
  // of rockMask's reach, and the row expects the wallMask complaint. The unedited kept.json row
  // shows that the base itself passes, so a complaint in another row comes from its edit.
  const Case cases[] = {
      {"kept.json", [](json&) {}, nullptr},
      {"no_level.json", [](json& l) { l["components"] = json::array(); },
       "/: a maze level's root carries a Level"},
      {"standing_still.json",
       [](json& l) { l["/children/0/components/1/velocity"_json_pointer] = 0; },
       "/children/0 (Character): velocity must be above 0"},
      {"no_handler.json", [](json& l) { l["/children/0/components"_json_pointer].erase(2); },
       "/children/0 (Character): the character needs a HitChecker for it on its own trigger "
       "collider"},
      {"no_beam.json", [](json& l) { l["/children/6/components/1"_json_pointer].erase("laser"); },
       "/children/6 (Switch): a switch needs a Laser with its beam"},
      {"lone_teleport.json",
       [](json& l) { l["/children/7/components/1/other"_json_pointer] = nullptr; },
       "/children/7 (TeleportA): a teleport needs a Teleport with its pair and collider"},
      {"hole_without_figure.json", [](json& l) { l["/children/9"_json_pointer].erase("children"); },
       "/children/9 (Hole): a banana or a hole needs its figure"},
      {"untagged_wall.json", [](json& l) { l["/children/3/tag"_json_pointer] = "Untagged"; },
       "/children/3 (Wall): the line's wallMask must select exactly the colliders tagged Wall"},
      {"rock_on_the_wall_layer.json", [](json& l) { l["/children/4/layer"_json_pointer] = 10; },
       "/children/4 (Rock): the line's wallMask must select exactly the colliders tagged Wall"},
      {"rock_mask_misses.json",
       [](json& l) { l["/children/1/components/1/rockMask"_json_pointer] = 0; },
       "/children/4 (Rock): the line's rockMask must select exactly the colliders tagged Rock"},
      {"no_partner.json", [](json& l) { l["/children/2/layer"_json_pointer] = 0; },
       "/children/0/children/0 (Character/Scanner): the level needs a partner tagged "
       "DrawerTarget on the scanner's targetMask"},
      {"hole_not_switched.json",
       [](json& l) { l["/children/0/components/1/activeBoxWhenRun"_json_pointer] = json::array(); },
       "/children/9 (Hole): a hidden obstacle must be in the character's activeBoxWhenRun"},
      {"hint_without_path.json",
       [](json& l) {
         // The base maze has no levelTut or hintLineList; assigning through the pointer creates
         // the keys.
         l["/components/0/levelTut"_json_pointer] = true;
         // The hint reuses the line template, whose MazeLine has no path, hence the missing hand
         // points. Parsing text keeps this an array holding one object, where a nested brace list
         // could collapse into a plain object.
         l["/components/0/hintLineList"_json_pointer] = json::parse(R"([{"ref": "Line"}])");
       },
       "/children/1 (Line): a hint line needs hand points"},
      {"hint_without_hand.json",
       [](json& l) {
         l["/components/0/levelTut"_json_pointer] = true;
         l["/components/0/hintLineList"_json_pointer] = json::parse(R"([{"ref": "Line"}])");
         // Supplies the path the previous row lacked, so that complaint is gone and the absent
         // hands are reported instead.
         l["/children/1/components/1/path"_json_pointer] = json::parse("[[0, -4], [0, 4]]");
       },
       "/components/0/hands: a tutorial level needs a hand for every hint line"},
      {"no_solution.json",
       [](json& l) { l["/components/0/solution"_json_pointer] = json::array(); },
       "/components/0/solution: a maze level needs the strokes that win it"},
  };
  // Levels name their components by string, so both sets are registered before the first load.
  KaveloMode::KaveloComponents::Register();
  MazeComponents::Register();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Testing::LevelFiles files(MazeLevelRules::PREFIX, MazeLevelRules::Check);
    // Parsed anew for each row because breakIt changes it; a shared copy would carry one row's
    // damage into the next.
    json level = json::parse(VALID_MAZE);
    c.breakIt(level);
    std::string message = files.Load(c.file, level);
    // The whole text must match, for example "levels/maze/no_beam.json: /children/6 (Switch): a
    // switch needs a Laser with its beam", so a reworded rule or a different path fails the row.
    EXPECT_EQ(message, c.message ? std::string(MazeLevelRules::PREFIX) + c.file + ": " + c.message
                                 : std::string());
  }
}

}  // namespace
}  // namespace Controller::MazeMode
