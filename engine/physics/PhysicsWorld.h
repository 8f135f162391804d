#pragma once

#include <box2d/b2_dynamic_tree.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class Object;

// Whether a query may return trigger colliders.
enum class QueryTriggers { Hit, Ignore };

// The collision world of the scene's colliders: Box2D's broad-phase tree (b2DynamicTree) and
// shape tests, with our own pair tracking for trigger contacts. There are no bodies and no
// dynamics.
//
// Where colliders are. A collider enters the world when it is shown (active and enabled) and
// leaves it when hidden, disabled or destroyed. Queries see each collider where the last fixed
// step (or SyncTransforms) found its object, or where it was when it entered since then.
//
// Queries take a layer mask (bit i = layer i; ALL_LAYERS) and find triggers unless told
// otherwise. When several colliders qualify equally, the most recently entered one wins: it
// counts as the topmost. The "All" queries list colliders in that order, newest first.
// Edges are inclusive: a point on a box's or polygon's edge or on a circle's rim is inside,
// and shapes that touch overlap. A chain (EdgeCollider) has no inside. A cast that starts
// inside a collider meets it at distance 0; a cast of length 0 is a point query.
//
// Trigger contacts. A contact begins when two colliders start to overlap, at least one is a
// trigger and at least one moves: a collider moves once its object's position or rotation has
// changed at a fixed step since it entered the world (a kinematic body, from then on). Two
// colliders of one object, or of an object and its descendants, are one body and never touch.
// Layers do not filter contacts. A continuing overlap does not begin again; one that ends
// (apart, or one side left the world) and starts again does. After the step, each new contact
// calls OnTriggerEnter(other collider) on every active and enabled component of both objects,
// the older collider's object first, contacts in the order their colliders entered the world.
// Hooks may move, hide, disable or destroy anything: a contact whose collider has left the
// world or whose object is being destroyed tells no one further.
class PhysicsWorld {
 public:
  static constexpr int ALL_LAYERS = ~0;
  // Casts are clipped to this length: an infinite one would poison Box2D's arithmetic.
  static constexpr float MAX_CAST_DISTANCE = 1e5f;

  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // One fixed step: moves colliders to their objects, finds new overlaps, then tells the
  // trigger hooks (never from inside the collision code).
  void FixedStep(float dt);
  // Moves every collider to its object now and applies changed collider fields; the fixed step
  // does this first. New contacts still wait for the step.
  void SyncTransforms();
  // The object a pointer press at `world` lands on, or null: of the colliders containing the
  // point (any layer, triggers included), topmost first, the first whose object or nearest
  // ancestor `takesPress` accepts (by default any), so that a collider nobody presses never
  // hides one below it, and a child's collider can widen where its parent is pressed.
  Object* PointerTargetAt(Vec2 world,
                          const std::function<bool(const Object&)>& takesPress = {}) const;

  // Colliders containing `point`.
  [[nodiscard]] std::vector<Collider*> OverlapPointAll(
      Vec2 point, int layerMask = ALL_LAYERS, QueryTriggers triggers = QueryTriggers::Hit) const;
  [[nodiscard]] Collider* OverlapPoint(Vec2 point, int layerMask = ALL_LAYERS,
                                       QueryTriggers triggers = QueryTriggers::Hit) const;
  // Colliders overlapping or touching the disc.
  [[nodiscard]] std::vector<Collider*> OverlapCircleAll(
      Vec2 centre, float radius, int layerMask = ALL_LAYERS,
      QueryTriggers triggers = QueryTriggers::Hit) const;
  [[nodiscard]] Collider* OverlapCircle(Vec2 centre, float radius, int layerMask = ALL_LAYERS,
                                        QueryTriggers triggers = QueryTriggers::Hit) const;
  // The newest collider overlapping the box of `size` centred on `centre`, turned `degrees`
  // counter-clockwise; one that only touches its edges counts.
  [[nodiscard]] Collider* OverlapBox(Vec2 centre, Vec2 size, float degrees = 0,
                                     int layerMask = ALL_LAYERS,
                                     QueryTriggers triggers = QueryTriggers::Hit) const;
  // The first collider along the segment from `origin`, `distance` world units along
  // `direction` (any length). A zero direction or distance is a point query at `origin`.
  [[nodiscard]] RaycastHit Raycast(Vec2 origin, Vec2 direction, float distance,
                                   int layerMask = ALL_LAYERS,
                                   QueryTriggers triggers = QueryTriggers::Hit) const;
  // The first collider along the segment from `from` to `to`.
  [[nodiscard]] RaycastHit Linecast(Vec2 from, Vec2 to, int layerMask = ALL_LAYERS,
                                    QueryTriggers triggers = QueryTriggers::Hit) const;
  // The first collider met by a disc swept from `origin`; a disc that already overlaps one
  // meets it at distance 0, and a cast of distance 0 is an overlap test.
  [[nodiscard]] RaycastHit CircleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                                      int layerMask = ALL_LAYERS,
                                      QueryTriggers triggers = QueryTriggers::Hit) const;

  // Called by colliders as they are shown and hidden; not for game code.
  void Register(Collider& collider);
  void Unregister(Collider& collider);
  [[nodiscard]] std::size_t ColliderCount() const { return _colliderCount; }

 private:
  // One collider in the world.
  struct Proxy {
    Collider* collider = nullptr;
    std::uint64_t registration = 0;
    int32 treeId = b2_nullNode;
    Vec2 position;
    float rotation = 0;
    Vec2 scale{1, 1};
    b2Transform transform;
    ColliderShape outline;
    PhysicsShape shape;
    b2AABB bounds;
    // Its object has moved since it entered the world.
    bool moves = false;
    // Moved, reshaped or entered since the last step: it may have begun new contacts.
    bool changed = false;
  };
  struct PairKey {
    std::uint64_t older = 0;
    std::uint64_t newer = 0;
    bool operator==(const PairKey&) const = default;
  };
  struct PairKeyHash {
    std::size_t operator()(const PairKey& key) const;
  };
  struct PairSlots {
    int older = 0;
    int newer = 0;
  };
  struct TriggerSide {
    std::shared_ptr<Collider> collider;
    std::shared_ptr<Object> object;
    std::uint64_t registration = 0;
  };
  struct TriggerEnter {
    TriggerSide older;
    TriggerSide newer;
  };
  // The best collider met by a cast so far: the nearest, and the newest of equally near ones.
  struct CastCandidate {
    const Proxy* proxy = nullptr;
    float fraction = 0;
    b2Vec2 point{0, 0};
    b2Vec2 normal{0, 0};
    [[nodiscard]] bool Beats(const CastCandidate& other) const;
  };

  int TakeSlot();
  void SyncProxy(int slot);
  void MarkChanged(int slot);
  void UpdateContinuingPairs();
  void FindNewPairs();
  void FindPairsOf(int slot);
  [[nodiscard]] bool CanTouch(const Proxy& a, const Proxy& b) const;
  [[nodiscard]] TriggerSide SideOf(const Proxy& proxy) const;
  void ClearChanged();
  void DispatchTriggerEnters();
  void Tell(const TriggerSide& self, const TriggerSide& other);

  [[nodiscard]] const Proxy& ProxyOfNode(int32 treeId) const;
  [[nodiscard]] static bool Accepts(const Proxy& proxy, int layerMask, QueryTriggers triggers);
  template <class Visit>
  void QueryTree(const b2AABB& bounds, const Visit& visit) const;
  template <class Test>
  [[nodiscard]] std::vector<Collider*> CollectNewestFirst(const b2AABB& bounds,
                                                          const Test& test) const;
  template <class Test>
  [[nodiscard]] Collider* FindNewest(const b2AABB& bounds, const Test& test) const;
  [[nodiscard]] RaycastHit PointHit(Vec2 point, int layerMask, QueryTriggers triggers) const;
  [[nodiscard]] CastCandidate NearestOnRay(const b2RayCastInput& ray, int layerMask,
                                           QueryTriggers triggers) const;
  [[nodiscard]] CastCandidate NearestOnSweep(Vec2 origin, float radius, Vec2 translation,
                                             int layerMask, QueryTriggers triggers) const;
  [[nodiscard]] static RaycastHit HitOf(const CastCandidate& nearest, float distance);

  b2DynamicTree _tree;
  std::vector<Proxy> _proxies;
  std::vector<int> _freeSlots;
  std::vector<int> _changedSlots;
  std::unordered_map<PairKey, PairSlots, PairKeyHash> _pairs;
  std::vector<TriggerEnter> _enters;
  ColliderShape _describedShape;
  std::uint64_t _lastRegistration = 0;
  std::size_t _colliderCount = 0;
};

}  // namespace engine
