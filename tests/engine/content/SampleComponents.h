/*
 * Sample component types whose Reflect methods hand their fields, by name, to a visitor. Between
 * them they offer plain values, lists, an enum, nested structs and references to objects and
 * components, so one EveryKind next to one Partner exercises the whole range.
 * RegisterSampleComponents ties both classes to the names under which the registry knows them.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"

// Components that between them use every kind of field the object-tree format knows.
namespace sample {

enum class Mood { Calm, Angry, Sleepy };

struct Range {
  float min = 0;
  float max = 1;
  // Not an override: Range has no base class and is reached as a field of EveryKind, as Waypoint
  // is as an element of a list.
  void Reflect(engine::FieldVisitor& v) {
    v.Field("min", min);
    v.Field("max", max);
  }
};

struct Waypoint {
  engine::Vec2 point;
  float wait = 0;
  engine::Ref<engine::Object> marker;
  void Reflect(engine::FieldVisitor& v) {
    v.Field("point", point);
    v.Field("wait", wait);
    v.Field("marker", marker);
  }
};

class Partner : public engine::ComponentOf<Partner> {
 public:
  int id = 0;
  void Reflect(engine::FieldVisitor& v) override { v.Field("id", id); }
};

class EveryKind : public engine::ComponentOf<EveryKind> {
 public:
  bool flag = false;
  int count = 0;
  float speed = 0;
  std::string label;
  engine::Vec2 offset;
  engine::Color tint;
  std::vector<int> ids;
  std::vector<float> weights;
  std::vector<std::string> names;
  std::vector<engine::Vec2> points;
  Mood mood = Mood::Calm;
  Range range;
  std::vector<Waypoint> waypoints;
  engine::Ref<engine::Object> target;
  engine::Ref<Partner> partner;
  std::vector<engine::Ref<engine::Object>> hands;
  // Same types as target and partner, and reflected the same way, so the type does not tell a
  // reference to a template from one to a live object.
  engine::Ref<engine::Object> prefab;
  engine::Ref<Partner> prefabPartner;

  void Reflect(engine::FieldVisitor& v) override {
    v.Field("flag", flag);
    v.Field("count", count);
    v.Field("speed", speed);
    v.Field("label", label);
    v.Field("offset", offset);
    v.Field("tint", tint);
    v.Field("ids", ids);
    v.Field("weights", weights);
    v.Field("names", names);
    v.Field("points", points);
    // Sleepy is the last enumerator; a mood added after it has to take its place here.
    v.Field("mood", mood, Mood::Sleepy);
    v.Field("range", range);
    v.Field("waypoints", waypoints);
    v.Field("target", target);
    v.Field("partner", partner);
    v.Field("hands", hands);
    v.Field("prefab", prefab);
    v.Field("prefabPartner", prefabPartner);
  }
};

// The registered names carry a "Sample" prefix that the classes lack, so text has to use
// "SamplePartner", not "Partner".
inline void RegisterSampleComponents() {
  engine::ComponentRegistry::Register<Partner>("SamplePartner");
  engine::ComponentRegistry::Register<EveryKind>("SampleEveryKind");
}

}  // namespace sample
