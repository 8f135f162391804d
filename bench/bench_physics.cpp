// Physics queries and the fixed step through our wrapper against the same work done on Box2D
// directly, and a frame of a level with moving triggers. Read the wrapper's cost as the ratio of
// its time to the raw tree's time for the same 1,000 queries (the goal is at most 1.5x). The "hits"
// counters show the work matches: circle overlaps find the same colliders; line casts find more
// through the wrapper, which also reports the casts that start inside a wall (Box2D's ray casts
// skip those). The fixed step of moving triggers compares with the raw tree doing the same trigger
// search (RawTree); Box2D's world (RawWorld) also runs its solver over the triggers' bodies, so it
// is there for scale, not to read the wrapper's cost from.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <box2d/b2_distance.h>

#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"

namespace {

constexpr int LEVEL_COLLIDERS = 200;
constexpr int QUERIES = 1000;
constexpr int MOVING_TRIGGERS = 10;
constexpr float LEVEL_WIDTH = 11;
constexpr float LEVEL_HEIGHT = 20;

// A fixed pseudo-random sequence, so that every run measures the same level.
class Sequence {
 public:
  float Next(float low, float high) {
    _state = _state * 6364136223846793005ull + 1442695040888963407ull;
    float unit = static_cast<float>(_state >> 40) / static_cast<float>(1ull << 24);
    return low + (high - low) * unit;
  }

 private:
  unsigned long long _state = 12345;
};

struct Wall {
  b2Vec2 centre;
  b2Vec2 half;
};
struct Segment {
  b2Vec2 from;
  b2Vec2 to;
};
struct Disc {
  b2Vec2 centre;
  float radius;

  [[nodiscard]] b2CircleShape Shape() const {
    b2CircleShape circle;
    circle.m_p = centre;
    circle.m_radius = radius;
    return circle;
  }

  [[nodiscard]] b2AABB Bounds() const {
    b2AABB bounds;
    bounds.lowerBound = centre - b2Vec2(radius, radius);
    bounds.upperBound = centre + b2Vec2(radius, radius);
    return bounds;
  }
};

b2Transform Identity() {
  b2Transform identity;
  identity.SetIdentity();
  return identity;
}

struct Workload {
  std::vector<Wall> walls;
  std::vector<Segment> segments;
  std::vector<Disc> discs;
};

const Workload& TheWorkload() {
  static const Workload workload = [] {
    Workload w;
    Sequence random;
    for (int i = 0; i < LEVEL_COLLIDERS; ++i) {
      w.walls.push_back({{random.Next(0, LEVEL_WIDTH), random.Next(0, LEVEL_HEIGHT)},
                         {random.Next(0.1f, 0.6f), random.Next(0.1f, 0.6f)}});
    }
    for (int i = 0; i < QUERIES; ++i) {
      b2Vec2 from(random.Next(0, LEVEL_WIDTH), random.Next(0, LEVEL_HEIGHT));
      b2Vec2 step(random.Next(-2, 2), random.Next(-2, 2));
      w.segments.push_back({from, from + step});
      w.discs.push_back(
          {{random.Next(0, LEVEL_WIDTH), random.Next(0, LEVEL_HEIGHT)}, random.Next(0.2f, 0.8f)});
    }
    return w;
  }();
  return workload;
}

engine::Vec2 ToVec2(b2Vec2 v) {
  return {v.x, v.y};
}

b2PolygonShape WallShape(const Wall& wall) {
  b2PolygonShape shape;
  shape.SetAsBox(wall.half.x, wall.half.y);
  shape.m_radius = 0;  // as the wrapper builds them, so that both find the same hits
  return shape;
}

// The level as the game holds it: one object with a box collider per wall.
class WrapperLevel {
 public:
  WrapperLevel() {
    for (const Wall& wall : TheWorkload().walls) {
      engine::Object* object = engine.CreateObject("wall");
      object->SetActive(false);
      object->SetPosition(ToVec2(wall.centre));
      auto* box = object->AddComponent<engine::BoxCollider>();
      box->size = ToVec2(2 * wall.half);
      object->SetActive(true);
    }
  }
  engine::Engine engine;
};

// The same level in a bare b2DynamicTree, queried the way Box2D's own world does it.
class TreeLevel {
 public:
  TreeLevel() {
    for (const Wall& wall : TheWorkload().walls) {
      _shapes.push_back(WallShape(wall));
      _transforms.emplace_back(wall.centre, b2Rot(0));
    }
    for (std::size_t i = 0; i < _shapes.size(); ++i) {
      b2AABB bounds;
      _shapes[i].ComputeAABB(&bounds, _transforms[i], 0);
      // Offset by one, so that a proxy without a wall (a moving trigger) carries null.
      _tree.CreateProxy(bounds, reinterpret_cast<void*>(i + 1));
    }
  }

  // The closest hit along the segment, or -1.
  int RayCast(const Segment& segment) const {
    struct Closest {
      const TreeLevel& level;
      int hit = -1;
      float RayCastCallback(const b2RayCastInput& input, int32 proxy) {
        auto index = reinterpret_cast<std::size_t>(level._tree.GetUserData(proxy)) - 1;
        b2RayCastOutput output;
        if (!level._shapes[index].RayCast(&output, input, level._transforms[index], 0)) {
          return input.maxFraction;
        }
        hit = static_cast<int>(index);
        return output.fraction;
      }
    } closest{*this};
    b2RayCastInput input{segment.from, segment.to, 1};
    _tree.RayCast(&closest, input);
    return closest.hit;
  }

  std::vector<int> OverlapCircle(const Disc& disc) const {
    struct Overlaps {
      const TreeLevel& level;
      b2CircleShape circle;
      b2Transform identity;
      std::vector<int> found;
      bool QueryCallback(int32 proxy) {
        auto index = reinterpret_cast<std::size_t>(level._tree.GetUserData(proxy)) - 1;
        if (b2TestOverlap(&level._shapes[index], 0, &circle, 0, level._transforms[index],
                          identity)) {
          found.push_back(static_cast<int>(index));
        }
        return true;
      }
    } overlaps{*this, disc.Shape(), Identity(), {}};
    _tree.Query(&overlaps, disc.Bounds());
    return std::move(overlaps.found);
  }

 private:
  friend class TreePatrol;
  b2DynamicTree _tree;
  std::vector<b2PolygonShape> _shapes;
  std::vector<b2Transform> _transforms;
};

// The same level as 200 static bodies of a b2World.
class WorldLevel {
 public:
  WorldLevel() : _world(b2Vec2(0, 0)) {
    for (const Wall& wall : TheWorkload().walls) {
      b2BodyDef def;
      def.position = wall.centre;
      b2PolygonShape shape = WallShape(wall);
      _world.CreateBody(&def)->CreateFixture(&shape, 0);
    }
  }

  bool RayCast(const Segment& segment) {
    struct Closest : b2RayCastCallback {
      b2Fixture* hit = nullptr;
      float ReportFixture(b2Fixture* fixture, const b2Vec2&, const b2Vec2&,
                          float fraction) override {
        hit = fixture;
        return fraction;
      }
    } closest;
    _world.RayCast(&closest, segment.from, segment.to);
    return closest.hit != nullptr;
  }

  std::vector<b2Fixture*> OverlapCircle(const Disc& disc) {
    struct Overlaps : b2QueryCallback {
      Overlaps(b2CircleShape shape, b2Transform pose) : circle(shape), identity(pose) {}
      b2CircleShape circle;
      b2Transform identity;
      std::vector<b2Fixture*> found;
      bool ReportFixture(b2Fixture* fixture) override {
        if (b2TestOverlap(fixture->GetShape(), 0, &circle, 0, fixture->GetBody()->GetTransform(),
                          identity)) {
          found.push_back(fixture);
        }
        return true;
      }
    } overlaps(disc.Shape(), Identity());
    _world.QueryAABB(&overlaps, disc.Bounds());
    return std::move(overlaps.found);
  }

 private:
  friend class WorldPatrol;
  b2World _world;
};

// Runs `query` on every item of the workload in each iteration; `query` returns how many
// colliders it found, which the "hits" counter reports for the last iteration.
template <class Item, class Query>
void CountHits(benchmark::State& state, const std::vector<Item>& items, const Query& query) {
  std::size_t hits = 0;
  for (auto _ : state) {
    hits = 0;
    for (const Item& item : items) hits += query(item);
  }
  state.counters["hits"] = static_cast<double>(hits);
}

// Keeps the compiler from dropping a query whose result is only counted.
template <class Found>
std::size_t Kept(Found& found, std::size_t count) {
  benchmark::DoNotOptimize(found);
  return count;
}

void BM_1000Linecasts_Wrapper(benchmark::State& state) {
  WrapperLevel level;
  engine::PhysicsWorld& physics = level.engine.Physics();
  CountHits(state, TheWorkload().segments, [&](const Segment& s) {
    engine::RaycastHit hit = physics.Linecast(ToVec2(s.from), ToVec2(s.to), ~0);
    return Kept(hit, hit ? 1 : 0);
  });
}
BENCHMARK(BM_1000Linecasts_Wrapper);

void BM_1000Linecasts_RawTree(benchmark::State& state) {
  TreeLevel level;
  CountHits(state, TheWorkload().segments, [&](const Segment& s) {
    int hit = level.RayCast(s);
    return Kept(hit, hit >= 0 ? 1 : 0);
  });
}
BENCHMARK(BM_1000Linecasts_RawTree);

void BM_1000Linecasts_RawWorld(benchmark::State& state) {
  WorldLevel level;
  CountHits(state, TheWorkload().segments, [&](const Segment& s) {
    bool hit = level.RayCast(s);
    return Kept(hit, hit ? 1 : 0);
  });
}
BENCHMARK(BM_1000Linecasts_RawWorld);

void BM_1000CircleOverlaps_Wrapper(benchmark::State& state) {
  WrapperLevel level;
  engine::PhysicsWorld& physics = level.engine.Physics();
  CountHits(state, TheWorkload().discs, [&](const Disc& d) {
    std::vector<engine::Collider*> found = physics.OverlapCircleAll(ToVec2(d.centre), d.radius, ~0);
    return Kept(found, found.size());
  });
}
BENCHMARK(BM_1000CircleOverlaps_Wrapper);

void BM_1000CircleOverlaps_RawTree(benchmark::State& state) {
  TreeLevel level;
  CountHits(state, TheWorkload().discs, [&](const Disc& d) {
    std::vector<int> found = level.OverlapCircle(d);
    return Kept(found, found.size());
  });
}
BENCHMARK(BM_1000CircleOverlaps_RawTree);

void BM_1000CircleOverlaps_RawWorld(benchmark::State& state) {
  WorldLevel level;
  CountHits(state, TheWorkload().discs, [&](const Disc& d) {
    std::vector<b2Fixture*> found = level.OverlapCircle(d);
    return Kept(found, found.size());
  });
}
BENCHMARK(BM_1000CircleOverlaps_RawWorld);

// Where the i-th of the moving triggers starts, and how it sweeps back and forth across the
// level, as a path tween would move it.
b2Vec2 PatrolStart(int i) {
  return {LEVEL_WIDTH * static_cast<float>(i) / MOVING_TRIGGERS,
          LEVEL_HEIGHT * (static_cast<float>(i) + 0.5f) / MOVING_TRIGGERS};
}

constexpr float PATROL_SPEED = 3;
constexpr float TRIGGER_RADIUS = 0.4f;

void PatrolStep(float& x, float& speed, float dt) {
  if (x > LEVEL_WIDTH || x < 0) speed = -speed;
  x += speed * dt;
}

class Patrol : public engine::ComponentOf<Patrol> {
 public:
  float speed = PATROL_SPEED;
  void Advance(float dt) {
    engine::Vec2 p = GetObject().Position();
    PatrolStep(p.x, speed, dt);
    GetObject().SetPosition(p);
  }
  void OnUpdate() override { Advance(GetEngine().GetTime().DeltaTime()); }
};

// Counts the contacts its object is told of.
class ContactCounter : public engine::ComponentOf<ContactCounter> {
 public:
  int* contacts = nullptr;
  void OnTriggerEnter(engine::Collider&) override { ++*contacts; }
};

// The wrapper's level with the moving triggers among its walls; `contacts` counts what the
// triggers are told of.
std::vector<Patrol*> AddPatrols(WrapperLevel& level, int& contacts) {
  std::vector<Patrol*> patrols;
  for (int i = 0; i < MOVING_TRIGGERS; ++i) {
    engine::Object* walker = level.engine.CreateObject("walker");
    walker->SetPosition(ToVec2(PatrolStart(i)));
    auto* circle = walker->AddComponent<engine::CircleCollider>();
    circle->radius = TRIGGER_RADIUS;
    circle->isTrigger = true;
    patrols.push_back(walker->AddComponent<Patrol>());
    walker->AddComponent<ContactCounter>()->contacts = &contacts;
  }
  level.engine.RunFrames(1);
  return patrols;
}

// The same moving triggers in Box2D's own world: sensor discs on bodies placed at every step
// (dynamic, as Box2D finds no contacts between kinematic and static bodies), contacts counted
// as they begin.
class WorldPatrol : public b2ContactListener {
 public:
  explicit WorldPatrol(WorldLevel& level) : _world(level._world) {
    _world.SetContactListener(this);
    for (int i = 0; i < MOVING_TRIGGERS; ++i) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.position = PatrolStart(i);
      def.allowSleep = false;
      b2CircleShape circle;
      circle.m_radius = TRIGGER_RADIUS;
      b2FixtureDef fixture;
      fixture.shape = &circle;
      fixture.isSensor = true;
      b2Body* body = _world.CreateBody(&def);
      body->CreateFixture(&fixture);
      _walkers.push_back({body, PATROL_SPEED});
    }
    Step();
    contacts = 0;
  }
  void BeginContact(b2Contact*) override { ++contacts; }

  void Step() {
    for (Walker& walker : _walkers) {
      b2Vec2 p = walker.body->GetPosition();
      PatrolStep(p.x, walker.speed, engine::Time::FIXED_DELTA_TIME);
      walker.body->SetTransform(p, 0);
    }
    _world.Step(engine::Time::FIXED_DELTA_TIME, 8, 3);
  }

  int contacts = 0;

 private:
  struct Walker {
    b2Body* body;
    float speed;
  };
  b2World& _world;
  std::vector<Walker> _walkers;
};

// The same moving triggers as the wrapper's trigger search does it, in the bare tree: each
// trigger's proxy moved, the pairs it was in tested again, its bounds searched for walls it now
// overlaps, and each new pair counted as a contact that begins. No solver, no bodies: the work
// the wrapper does, so that the two times compare.
class TreePatrol {
 public:
  explicit TreePatrol(TreeLevel& level) : _level(level) {
    for (int i = 0; i < MOVING_TRIGGERS; ++i) {
      Disc disc{PatrolStart(i), TRIGGER_RADIUS};
      int proxy = _level._tree.CreateProxy(disc.Bounds(), nullptr);
      _walkers.push_back({proxy, disc.centre, PATROL_SPEED});
    }
    Step();
    contacts = 0;
  }

  void Step() {
    for (Walker& walker : _walkers) {
      b2Vec2 before = walker.centre;
      PatrolStep(walker.centre.x, walker.speed, engine::Time::FIXED_DELTA_TIME);
      _level._tree.MoveProxy(walker.proxy, Disc{walker.centre, TRIGGER_RADIUS}.Bounds(),
                             walker.centre - before);
    }
    for (auto it = _pairs.begin(); it != _pairs.end();) {
      it = Overlaps(_walkers[static_cast<std::size_t>(it->first)], it->second) ? std::next(it)
                                                                               : _pairs.erase(it);
    }
    for (std::size_t i = 0; i < _walkers.size(); ++i) FindPairsOf(static_cast<int>(i));
  }

  int contacts = 0;

 private:
  struct Walker {
    int proxy;
    b2Vec2 centre;
    float speed;
  };

  [[nodiscard]] bool Overlaps(const Walker& walker, std::size_t wall) const {
    b2CircleShape circle = Disc{walker.centre, TRIGGER_RADIUS}.Shape();
    return b2TestOverlap(&_level._shapes[wall], 0, &circle, 0, _level._transforms[wall],
                         Identity());
  }

  void FindPairsOf(int walkerIndex) {
    struct Search {
      TreePatrol& patrol;
      int walkerIndex;
      bool QueryCallback(int32 proxy) {
        void* data = patrol._level._tree.GetUserData(proxy);
        // The triggers carry no wall index; they do not touch each other.
        if (!data) return true;
        auto wall = reinterpret_cast<std::size_t>(data) - 1;
        std::pair<int, std::size_t> key{walkerIndex, wall};
        if (patrol._pairs.contains(key)) return true;
        if (patrol.Overlaps(patrol._walkers[static_cast<std::size_t>(walkerIndex)], wall)) {
          patrol._pairs.insert(key);
          ++patrol.contacts;
        }
        return true;
      }
    } search{*this, walkerIndex};
    const Walker& walker = _walkers[static_cast<std::size_t>(walkerIndex)];
    _level._tree.Query(&search, Disc{walker.centre, TRIGGER_RADIUS}.Bounds());
  }

  TreeLevel& _level;
  std::vector<Walker> _walkers;
  std::set<std::pair<int, std::size_t>> _pairs;
};

// One fixed step of the moving triggers over the walls, through the wrapper (the triggers moved,
// the step, the contact hooks), through the bare tree and through Box2D's world; the contacts per
// step should match.
void BM_StepOf10MovingTriggersOver200Colliders_Wrapper(benchmark::State& state) {
  WrapperLevel level;
  int contacts = 0;
  std::vector<Patrol*> patrols = AddPatrols(level, contacts);
  contacts = 0;
  for (auto _ : state) {
    for (Patrol* patrol : patrols) patrol->Advance(engine::Time::FIXED_DELTA_TIME);
    level.engine.Physics().FixedStep(engine::Time::FIXED_DELTA_TIME);
  }
  state.counters["contacts/step"] =
      benchmark::Counter(contacts, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StepOf10MovingTriggersOver200Colliders_Wrapper);

void BM_StepOf10MovingTriggersOver200Colliders_RawWorld(benchmark::State& state) {
  WorldLevel level;
  WorldPatrol patrol(level);
  for (auto _ : state) patrol.Step();
  state.counters["contacts/step"] =
      benchmark::Counter(patrol.contacts, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StepOf10MovingTriggersOver200Colliders_RawWorld);

void BM_StepOf10MovingTriggersOver200Colliders_RawTree(benchmark::State& state) {
  TreeLevel level;
  TreePatrol patrol(level);
  for (auto _ : state) patrol.Step();
  state.counters["contacts/step"] =
      benchmark::Counter(patrol.contacts, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StepOf10MovingTriggersOver200Colliders_RawTree);

void BM_FrameOf10MovingTriggersOver200Colliders(benchmark::State& state) {
  WrapperLevel level;
  int contacts = 0;
  AddPatrols(level, contacts);
  for (auto _ : state) level.engine.Frame(engine::Time::HEADLESS_DELTA_TIME);
  state.counters["contacts/frame"] =
      benchmark::Counter(contacts, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FrameOf10MovingTriggersOver200Colliders);

}  // namespace
