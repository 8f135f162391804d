/*
 * Tracks where colliders are, reports when triggers begin to overlap, and answers point, shape and
 * cast queries. Each collider owns a slot holding a cached pose, outline, Box2D shape and tight
 * bounds, and the tree refers to it by slot number. A step refreshes those caches, drops ended
 * pairs, searches around the changed slots for new ones, and calls hooks only once that
 * bookkeeping is done. Queries read the same caches without refreshing them: the tree proposes
 * candidates, layer and trigger filters thin them, and exact shape tests decide. Registration
 * numbers, which only grow, identify colliders across slot reuse and settle ties.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"

namespace engine {

namespace {

// A ray-cast callback returning this ignores the proxy; 0 would end the whole cast.
constexpr float IGNORE_PROXY = -1;

b2Vec2 ToB2(Vec2 v) {
  return {v.x, v.y};
}

Vec2 ToVec2(b2Vec2 v) {
  return {v.x, v.y};
}

// A box without area still finds shapes, because Box2D's bounds test counts touching as
// overlapping.
b2AABB PointBounds(b2Vec2 point) {
  b2AABB bounds;
  bounds.lowerBound = point;
  bounds.upperBound = point;
  return bounds;
}

b2AABB DiscBounds(b2Vec2 centre, float radius) {
  b2AABB bounds;
  bounds.lowerBound = centre - b2Vec2(radius, radius);
  bounds.upperBound = centre + b2Vec2(radius, radius);
  return bounds;
}

// The disc of a circle query, placed in world space as Box2D's overlap test expects.
class QueryDisc {
 public:
  QueryDisc(Vec2 centre, float radius) {
    _disc.m_p = ToB2(centre);
    // A negative radius becomes 0, so the disc shrinks to its centre point.
    _disc.m_radius = std::max(radius, 0.0f);
    _identity.SetIdentity();
  }

  [[nodiscard]] b2AABB Bounds() const { return DiscBounds(_disc.m_p, _disc.m_radius); }

  // The disc's centre is already in world space, so it goes in with the identity transform while
  // the collider brings its own.
  [[nodiscard]] bool Overlaps(const PhysicsShape& shape, const b2Transform& transform) const {
    return shape.Overlaps(transform, _disc, _identity);
  }

 private:
  b2CircleShape _disc;
  b2Transform _identity;
};

// The box of a box query, in world space.
class QueryBox {
 public:
  QueryBox(Vec2 centre, Vec2 size, float degrees) {
    float angle = degrees * std::numbers::pi_v<float> / 180.0f;
    // SetAsBox takes half extents and radians: a size of (4, 2) gives 2 and 1. Negative sizes
    // collapse to 0.
    _box.SetAsBox(std::max(size.x, 0.0f) / 2, std::max(size.y, 0.0f) / 2, ToB2(centre), angle);
    // Exact edges, as the colliders' own shapes have.
    _box.m_radius = 0;
    _identity.SetIdentity();
  }

  [[nodiscard]] b2AABB Bounds() const {
    b2AABB bounds;
    _box.ComputeAABB(&bounds, _identity, 0);
    return bounds;
  }

  [[nodiscard]] bool Overlaps(const PhysicsShape& shape, const b2Transform& transform) const {
    return shape.Overlaps(transform, _box, _identity);
  }

 private:
  b2PolygonShape _box;
  b2Transform _identity;
};

// The slot number itself is stored in the pointer, which is not to be dereferenced. A Proxy
// address would not do, since _proxies may reallocate as it grows.
void* SlotToUserData(int slot) {
  return reinterpret_cast<void*>(static_cast<std::intptr_t>(slot));
}

int UserDataToSlot(void* data) {
  return static_cast<int>(reinterpret_cast<std::intptr_t>(data));
}

struct Pose {
  Vec2 position;
  float rotation = 0;
  Vec2 scale;

  // Keeps NaN and infinity out of the cached state and the tree. A NaN rotation, for one, is
  // unequal even to itself, so SyncProxy would see movement at each call.
  [[nodiscard]] bool IsFinite() const {
    return std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(rotation) &&
           std::isfinite(scale.x) && std::isfinite(scale.y);
  }
};

Pose PoseOf(const Object& object) {
  Pose pose;
  object.WorldTransform(pose.position, pose.rotation, pose.scale);
  return pose;
}

// Converts degrees to the radians b2Rot expects, so 90 becomes about 1.571. Scale has no place
// here because PhysicsShape::Build applies it to the shape.
b2Transform TransformOf(Vec2 position, float degrees) {
  return b2Transform(ToB2(position), b2Rot(degrees * std::numbers::pi_v<float> / 180.0f));
}

// The walk starts at the parent, so an object does not count as its own ancestor; IsOneBody checks
// for equality separately.
bool IsAncestor(const Object& ancestor, const Object& object) {
  for (const Object* o = object.Parent(); o; o = o->Parent()) {
    if (o == &ancestor) return true;
  }
  return false;
}

// Colliders of one object, or of an object and its descendants, move as one body.
bool IsOneBody(const Object& a, const Object& b) {
  return &a == &b || IsAncestor(a, b) || IsAncestor(b, a);
}

// Only the upper end is limited. Negative and NaN distances pass through, and the casts catch both
// with their !(distance > 0) test.
float ClippedDistance(float distance) {
  return std::min(distance, PhysicsWorld::MAX_CAST_DISTANCE);
}

// Adapts a lambda to the callback name b2DynamicTree::Query calls. Returning true keeps the search
// going to the last candidate. The visitor is held by reference, so it must outlive the query.
template <class Visit>
struct TreeQuery {
  const Visit& visit;
  bool QueryCallback(int32 treeId) {
    visit(treeId);
    return true;
  }
};

// The same adapter for ray casts, except that the visitor's return value steers the cast: negative
// skips the proxy, 0 stops, and a positive value becomes the new maximum fraction.
template <class Visit>
struct TreeRayCast {
  const Visit& visit;
  float RayCastCallback(const b2RayCastInput& input, int32 treeId) { return visit(input, treeId); }
};

}  // namespace

// Multiplying one half before the XOR makes the hash depend on order, so (1, 2) and (2, 1) do not
// cancel to the same value. A collision costs only time, since PairKey equality decides.
std::size_t PhysicsWorld::PairKeyHash::operator()(const PairKey& key) const {
  return std::hash<std::uint64_t>{}(key.older * 0x9E3779B97F4A7C15ull ^ key.newer);
}

PhysicsWorld::PhysicsWorld() = default;

// Colliders can outlive the world, so each one still registered is put back in the state
// Unregister leaves, without a pointer to a world that is gone.
PhysicsWorld::~PhysicsWorld() {
  for (Proxy& proxy : _proxies) {
    if (!proxy.collider) continue;
    proxy.collider->_world = nullptr;
    proxy.collider->_proxy = -1;
    proxy.collider->_registration = 0;
  }
}

// Registration.

void PhysicsWorld::Register(Collider& collider) {
  // A collider belongs to at most one world at a time; registering it again, here or in another
  // world, does nothing.
  if (collider._world) return;
  // Take the slot before forming the reference below: TakeSlot may grow _proxies and move its
  // elements.
  int slot = TakeSlot();
  Proxy& proxy = _proxies[static_cast<std::size_t>(slot)];
  Pose pose = PoseOf(collider.GetObject());
  // An unusable pose enters at the origin, unrotated and at scale 1. The first sync that finds a
  // finite pose puts the collider in its real place.
  if (!pose.IsFinite()) pose = Pose{{0, 0}, 0, {1, 1}};
  proxy.collider = &collider;
  // Numbers start at 1, which leaves 0 to mean "not in the world".
  proxy.registration = ++_lastRegistration;
  proxy.position = pose.position;
  proxy.rotation = pose.rotation;
  proxy.scale = pose.scale;
  proxy.transform = TransformOf(pose.position, pose.rotation);
  collider.DescribeShape(proxy.outline);
  proxy.shape.Build(proxy.outline, proxy.scale);
  proxy.bounds = proxy.shape.ComputeAABB(proxy.transform);
  proxy.treeId = _tree.CreateProxy(proxy.bounds, SlotToUserData(slot));
  // A reused slot still carries its former collider's flag, which would let this one begin
  // contacts before it has moved.
  proxy.moves = false;
  MarkChanged(slot);  // a reused slot may still be listed from before; it is not listed twice
  collider._world = this;
  collider._proxy = slot;
  collider._registration = proxy.registration;
  ++_colliderCount;
}

// Leaves two things for the next step. Pairs naming this collider stay until UpdateContinuingPairs
// sees that the registration no longer matches, and the slot's changed flag stays set if it is
// listed in _changedSlots, so that flag and list keep agreeing.
void PhysicsWorld::Unregister(Collider& collider) {
  if (collider._world != this) return;
  Proxy& proxy = _proxies[static_cast<std::size_t>(collider._proxy)];
  _tree.DestroyProxy(proxy.treeId);
  proxy.collider = nullptr;
  proxy.registration = 0;
  proxy.treeId = b2_nullNode;
  _freeSlots.push_back(collider._proxy);
  collider._world = nullptr;
  collider._proxy = -1;
  collider._registration = 0;
  --_colliderCount;
}

// Reuses the most recently freed slot before growing. A reused slot still holds old data, which
// Register overwrites. Slots are not removed, so the indices kept in pairs and in the changed list
// stay in range.
int PhysicsWorld::TakeSlot() {
  if (_freeSlots.empty()) {
    _proxies.emplace_back();
    return static_cast<int>(_proxies.size() - 1);
  }
  int slot = _freeSlots.back();
  _freeSlots.pop_back();
  return slot;
}

// Stepping.

void PhysicsWorld::FixedStep(float) {
  // The order matters. Both pair passes need fresh transforms and the changed flags, so clearing
  // comes after them. It must also come before the hooks: a collider that a hook registers or
  // moves and syncs is marked for the next step, and clearing later would lose that mark.
  SyncTransforms();
  UpdateContinuingPairs();
  FindNewPairs();
  ClearChanged();
  DispatchTriggerEnters();
}

void PhysicsWorld::SyncTransforms() {
  for (std::size_t slot = 0; slot < _proxies.size(); ++slot) {
    if (_proxies[slot].collider) SyncProxy(static_cast<int>(slot));
  }
}

// Compares the object's current pose and outline with the cached ones and touches the tree only
// when something differs.
void PhysicsWorld::SyncProxy(int slot) {
  Proxy& proxy = _proxies[static_cast<std::size_t>(slot)];
  Pose pose = PoseOf(proxy.collider->GetObject());
  // With a non-finite pose the collider stays where it was last seen, and changes to its fields
  // wait too.
  if (!pose.IsFinite()) return;
  proxy.collider->DescribeShape(_describedShape);
  bool moved = pose.position != proxy.position || pose.rotation != proxy.rotation;
  // Scale counts as a change of shape, not as movement, so an object that only grows is tested for
  // contacts again but does not become a mover.
  bool reshaped = pose.scale != proxy.scale || !(_describedShape == proxy.outline);
  if (!moved && !reshaped) return;
  // Must be taken before proxy.position is overwritten: going from x = 2 to x = 5 gives 3. The
  // tree uses it to stretch the stored box in the direction of travel, so that steady motion needs
  // fewer reinsertions.
  b2Vec2 displacement = ToB2(pose.position - proxy.position);
  if (moved) {
    proxy.moves = true;
    proxy.position = pose.position;
    proxy.rotation = pose.rotation;
    proxy.transform = TransformOf(pose.position, pose.rotation);
  }
  if (reshaped) {
    // Swapping hands the old outline's point storage to the scratch shape, which the next
    // description can reuse.
    std::swap(proxy.outline, _describedShape);
    proxy.scale = pose.scale;
    proxy.shape.Build(proxy.outline, proxy.scale);
  }
  // Bounds depend on both transform and shape, so they are computed after either may have changed.
  proxy.bounds = proxy.shape.ComputeAABB(proxy.transform);
  _tree.MoveProxy(proxy.treeId, proxy.bounds, displacement);
  MarkChanged(slot);
}

// A slot is in _changedSlots exactly when its flag is set, so it appears there once however often
// it changes between steps.
void PhysicsWorld::MarkChanged(int slot) {
  Proxy& proxy = _proxies[static_cast<std::size_t>(slot)];
  if (proxy.changed) return;
  proxy.changed = true;
  _changedSlots.push_back(slot);
}

// A pair stays while both colliders stay in the world and, if either changed, still overlap.
void PhysicsWorld::UpdateContinuingPairs() {
  for (auto it = _pairs.begin(); it != _pairs.end();) {
    const Proxy& older = _proxies[static_cast<std::size_t>(it->second.older)];
    const Proxy& newer = _proxies[static_cast<std::size_t>(it->second.newer)];
    // Slots can be reused, so the registrations decide. If pair (3, 7) used slots 0 and 1 and slot
    // 1 now holds registration 9, or 0 after a removal, the pair is gone.
    bool present = older.registration == it->first.older && newer.registration == it->first.newer;
    // When neither side changed, the earlier result still holds and the exact test is skipped.
    bool stillOverlap =
        present && ((!older.changed && !newer.changed) ||
                    older.shape.Overlaps(older.transform, newer.shape, newer.transform));
    it = stillOverlap ? std::next(it) : _pairs.erase(it);
  }
}

// Only a collider that changed can have begun an overlap.
void PhysicsWorld::FindNewPairs() {
  for (int slot : _changedSlots) {
    const Proxy& proxy = _proxies[static_cast<std::size_t>(slot)];
    // A listed slot may have been freed since it was marked, which leaves it without a collider.
    if (proxy.collider && proxy.changed) FindPairsOf(slot);
  }
  // Pairs arrive in whatever order the tree yields them. Sorting by older, then newer registration
  // gives hooks a repeatable order, such as (1, 5), (2, 3), (2, 4).
  std::sort(_enters.begin(), _enters.end(), [](const TriggerEnter& a, const TriggerEnter& b) {
    if (a.older.registration != b.older.registration) {
      return a.older.registration < b.older.registration;
    }
    return a.newer.registration < b.newer.registration;
  });
}

void PhysicsWorld::FindPairsOf(int slot) {
  const Proxy& proxy = _proxies[static_cast<std::size_t>(slot)];
  QueryTree(proxy.bounds, [&](int otherSlot, const Proxy& other) {
    if (&other == &proxy || !CanTouch(proxy, other)) return;
    bool proxyIsOlder = proxy.registration < other.registration;
    const Proxy& older = proxyIsOlder ? proxy : other;
    const Proxy& newer = proxyIsOlder ? other : proxy;
    PairKey key{older.registration, newer.registration};
    // Covers continuing contacts, and also pairs where both sides changed: those turn up once from
    // each side, and the second find stops here.
    if (_pairs.contains(key)) return;
    if (!proxy.shape.Overlaps(proxy.transform, other.shape, other.transform)) return;
    // The slots must follow the key's order, because UpdateContinuingPairs compares them side by
    // side. If slot 4 holds registration 9 and slot 2 holds 6, the key is (6, 9) and the slots are
    // (2, 4).
    _pairs.emplace(key, proxyIsOlder ? PairSlots{slot, otherSlot} : PairSlots{otherSlot, slot});
    _enters.push_back({SideOf(older), SideOf(newer)});
  });
}

// The flag checks come first because IsOneBody may walk both parent chains. A trigger that appears
// on top of a still collider begins no contact until one of them moves.
bool PhysicsWorld::CanTouch(const Proxy& a, const Proxy& b) const {
  return (a.moves || b.moves) && (a.collider->isTrigger || b.collider->isTrigger) &&
         !IsOneBody(a.collider->GetObject(), b.collider->GetObject());
}

// The shared pointers keep collider and object alive until dispatch ends, even if an earlier hook
// destroys them. The registration records which stay in the world the contact belongs to.
PhysicsWorld::TriggerSide PhysicsWorld::SideOf(const Proxy& proxy) const {
  return {std::static_pointer_cast<Collider>(proxy.collider->SharedBase()),
          proxy.collider->GetObject().SharedBase(), proxy.registration};
}

void PhysicsWorld::ClearChanged() {
  for (int slot : _changedSlots) _proxies[static_cast<std::size_t>(slot)].changed = false;
  _changedSlots.clear();
}

void PhysicsWorld::DispatchTriggerEnters() {
  // Hooks run over a local list, so a hook that steps the world again fills _enters without
  // disturbing this loop.
  std::vector<TriggerEnter> enters = std::move(_enters);
  _enters.clear();
  for (const TriggerEnter& enter : enters) {
    Tell(enter.older, enter.newer);
    Tell(enter.newer, enter.older);
  }
}

void PhysicsWorld::Tell(const TriggerSide& self, const TriggerSide& other) {
  // A collider that left has registration 0, and one that left and came back has a higher number;
  // neither equals the recorded one, so the old contact falls silent.
  auto takesPart = [](const TriggerSide& side) {
    return side.collider->_registration == side.registration && !side.object->IsDestroyPending();
  };
  auto components = self.object->Components();
  for (auto& component : components) {
    // Checked before each component, since the hook just called may have removed or destroyed
    // either side.
    if (!takesPart(self) || !takesPart(other)) return;
    if (component->IsActiveAndEnabled()) component->OnTriggerEnter(*other.collider);
  }
}

// Queries.

const PhysicsWorld::Proxy& PhysicsWorld::ProxyOfNode(int32 treeId) const {
  return _proxies[static_cast<std::size_t>(UserDataToSlot(_tree.GetUserData(treeId)))];
}

// The shift is done unsigned so that ALL_LAYERS, which is negative as an int, brings in zeros.
// With mask 5 (binary 101), layer 2 passes and layer 1 does not. The layer must lie between 0 and
// 31.
bool PhysicsWorld::Accepts(const Proxy& proxy, int layerMask, QueryTriggers triggers) {
  const Collider& collider = *proxy.collider;
  if (triggers == QueryTriggers::Ignore && collider.isTrigger) return false;
  return (static_cast<std::uint32_t>(layerMask) >> collider.GetObject().Layer()) & 1u;
}

// Visits each proxy whose tight bounds meet the box, in an order set by the tree's layout. Callers
// must not rely on that order, which is why they sort or compare registrations.
template <class Visit>
void PhysicsWorld::QueryTree(const b2AABB& bounds, const Visit& visit) const {
  auto visitTight = [&](int32 treeId) {
    int slot = UserDataToSlot(_tree.GetUserData(treeId));
    const Proxy& proxy = _proxies[static_cast<std::size_t>(slot)];
    // The tree holds enlarged bounds; the proxy's own reject most near misses cheaply.
    if (b2TestOverlap(proxy.bounds, bounds)) visit(slot, proxy);
  };
  TreeQuery<decltype(visitTight)> query{visitTight};
  _tree.Query(&query, bounds);
}

template <class Test>
std::vector<Collider*> PhysicsWorld::CollectNewestFirst(const b2AABB& bounds,
                                                        const Test& test) const {
  std::vector<Collider*> found;
  QueryTree(bounds, [&](int, const Proxy& proxy) {
    if (test(proxy)) found.push_back(proxy.collider);
  });
  // Registrations are unique within the world, so this order has no ties.
  std::sort(found.begin(), found.end(), [](const Collider* a, const Collider* b) {
    return a->_registration > b->_registration;
  });
  return found;
}

template <class Test>
Collider* PhysicsWorld::FindNewest(const b2AABB& bounds, const Test& test) const {
  const Proxy* newest = nullptr;
  QueryTree(bounds, [&](int, const Proxy& proxy) {
    // The age check goes first because it is cheap: once registration 8 has matched, a candidate
    // with 5 is passed over without a shape test.
    if ((!newest || proxy.registration > newest->registration) && test(proxy)) newest = &proxy;
  });
  return newest ? newest->collider : nullptr;
}

Object* PhysicsWorld::PointerTargetAt(Vec2 world,
                                      const std::function<bool(const Object&)>& takesPress) const {
  for (Collider* collider : OverlapPointAll(world)) {
    // The whole parent chain of one collider is tried before the next collider below, so an
    // accepting ancestor of the topmost one wins over the object underneath.
    for (Object* object = &collider->GetObject(); object; object = object->Parent()) {
      if (!takesPress || takesPress(*object)) return object;
    }
  }
  return nullptr;
}

std::vector<Collider*> PhysicsWorld::OverlapPointAll(Vec2 point, int layerMask,
                                                     QueryTriggers triggers) const {
  b2Vec2 p = ToB2(point);
  // The filter runs before the geometric test, so ignored colliders cost no shape work.
  return CollectNewestFirst(PointBounds(p), [&](const Proxy& proxy) {
    return Accepts(proxy, layerMask, triggers) && proxy.shape.Contains(proxy.transform, p);
  });
}

Collider* PhysicsWorld::OverlapPoint(Vec2 point, int layerMask, QueryTriggers triggers) const {
  b2Vec2 p = ToB2(point);
  return FindNewest(PointBounds(p), [&](const Proxy& proxy) {
    return Accepts(proxy, layerMask, triggers) && proxy.shape.Contains(proxy.transform, p);
  });
}

std::vector<Collider*> PhysicsWorld::OverlapCircleAll(Vec2 centre, float radius, int layerMask,
                                                      QueryTriggers triggers) const {
  QueryDisc query(centre, radius);
  return CollectNewestFirst(query.Bounds(), [&](const Proxy& proxy) {
    return Accepts(proxy, layerMask, triggers) && query.Overlaps(proxy.shape, proxy.transform);
  });
}

Collider* PhysicsWorld::OverlapCircle(Vec2 centre, float radius, int layerMask,
                                      QueryTriggers triggers) const {
  QueryDisc query(centre, radius);
  return FindNewest(query.Bounds(), [&](const Proxy& proxy) {
    return Accepts(proxy, layerMask, triggers) && query.Overlaps(proxy.shape, proxy.transform);
  });
}

Collider* PhysicsWorld::OverlapBox(Vec2 centre, Vec2 size, float degrees, int layerMask,
                                   QueryTriggers triggers) const {
  QueryBox query(centre, size, degrees);
  return FindNewest(query.Bounds(), [&](const Proxy& proxy) {
    return Accepts(proxy, layerMask, triggers) && query.Overlaps(proxy.shape, proxy.transform);
  });
}

// On a miss the collider is null but the point is still filled in, so callers should judge the hit
// by its collider.
RaycastHit PhysicsWorld::PointHit(Vec2 point, int layerMask, QueryTriggers triggers) const {
  RaycastHit hit;
  hit.collider = OverlapPoint(point, layerMask, triggers);
  hit.point = point;
  return hit;
}

// Raycast normalizes the direction, so delta can serve for both arguments: (1, 1) to (4, 5) gives
// (3, 4) and a length of 5. Equal end points become a point query, and lines beyond
// MAX_CAST_DISTANCE are cut short.
RaycastHit PhysicsWorld::Linecast(Vec2 from, Vec2 to, int layerMask, QueryTriggers triggers) const {
  Vec2 delta = to - from;
  return Raycast(from, delta, delta.Length(), layerMask, triggers);
}

RaycastHit PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask,
                                 QueryTriggers triggers) const {
  distance = ClippedDistance(distance);
  b2RayCastInput ray;
  ray.p1 = ToB2(origin);
  ray.p2 = ToB2(origin + direction.Normalized() * distance);
  ray.maxFraction = 1;
  // Box2D aborts on a cast without length, so a zero direction or distance (or one too short
  // to move off `origin` in floats) is answered as the point query it is.
  if (!(distance > 0) || !((ray.p2 - ray.p1).LengthSquared() > 0)) {
    // Negative and NaN distances also end here. As an example of a lost length, floats near 100000
    // are about 0.0078 apart, so a distance of 0.001 rounds back to the origin.
    return PointHit(origin, layerMask, triggers);
  }
  return HitOf(NearestOnRay(ray, layerMask, triggers), distance);
}

// Lets the tree walk the ray and shortens it at each better hit, so that farther branches are
// skipped. The segment must have a length, which Raycast ensures.
PhysicsWorld::CastCandidate PhysicsWorld::NearestOnRay(const b2RayCastInput& ray, int layerMask,
                                                       QueryTriggers triggers) const {
  b2Vec2 backwards = ray.p1 - ray.p2;
  backwards.Normalize();
  CastCandidate nearest;
  auto visit = [&](const b2RayCastInput& clipped, int32 treeId) -> float {
    const Proxy& proxy = ProxyOfNode(treeId);
    if (!Accepts(proxy, layerMask, triggers)) return IGNORE_PROXY;
    // Starts out as the answer for a shape holding the origin: fraction 0, the origin as the
    // point, and a normal facing back along the ray.
    CastCandidate candidate{&proxy, 0, ray.p1, backwards};
    // Box2D's ray casts do not report a shape that holds the origin; we do, at distance 0.
    if (!proxy.shape.Contains(proxy.transform, ray.p1)) {
      b2RayCastOutput output;
      if (!proxy.shape.RayCast(proxy.transform, clipped, output)) return IGNORE_PROXY;
      candidate.fraction = output.fraction;
      // Clipping lowers only maxFraction, so fractions still refer to the full segment: 0.3 along
      // (0, 0) to (10, 0) is (3, 0).
      candidate.point = ray.p1 + output.fraction * (ray.p2 - ray.p1);
      candidate.normal = output.normal;
    }
    // Ignoring a loser leaves the current clip as it is.
    if (!candidate.Beats(nearest)) return IGNORE_PROXY;
    nearest = candidate;
    // Clip the rest of the cast to this hit; a positive clip keeps equally near colliders in
    // the running for the tie-break, where 0 would end the cast.
    return std::max(nearest.fraction, std::numeric_limits<float>::min());
  };
  TreeRayCast<decltype(visit)> cast{visit};
  _tree.RayCast(&cast, ray);
  return nearest;
}

RaycastHit PhysicsWorld::CircleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                                    int layerMask, QueryTriggers triggers) const {
  radius = std::max(radius, 0.0f);
  distance = ClippedDistance(distance);
  Vec2 unit = direction.Normalized();
  // The overlap test has to come first, because PhysicsShape::CircleCast returns false for a disc
  // that already touches. The newest touching collider wins, and the reported point is the disc's
  // centre, not a contact point.
  if (Collider* touching = OverlapCircle(origin, radius, layerMask, triggers)) {
    RaycastHit hit;
    hit.collider = touching;
    hit.point = origin;
    hit.normal = -unit;
    return hit;
  }
  // Without a direction or a positive distance there is nothing to sweep, and the overlap test
  // above has already found nothing.
  if (!(distance > 0) || unit.LengthSquared() == 0) return {};
  return HitOf(NearestOnSweep(origin, radius, unit * distance, layerMask, triggers), distance);
}

PhysicsWorld::CastCandidate PhysicsWorld::NearestOnSweep(Vec2 origin, float radius,
                                                         Vec2 translation, int layerMask,
                                                         QueryTriggers triggers) const {
  b2Vec2 start = ToB2(origin);
  b2AABB bounds = DiscBounds(start, radius);
  // The box around the start and end discs covers the whole sweep: radius 1 from (0, 0) by (4, 3)
  // gives (-1, -1) to (5, 4). A diagonal sweep takes in corners it does not cross, which the exact
  // cast rejects.
  bounds.Combine(DiscBounds(start + ToB2(translation), radius));
  CastCandidate nearest;
  QueryTree(bounds, [&](int, const Proxy& proxy) {
    if (!Accepts(proxy, layerMask, triggers)) return;
    b2ShapeCastOutput cast;
    if (!proxy.shape.CircleCast(proxy.transform, start, radius, ToB2(translation), cast)) return;
    CastCandidate candidate{&proxy, cast.lambda, cast.point, cast.normal};
    if (candidate.Beats(nearest)) nearest = candidate;
  });
  return nearest;
}

// An empty opponent loses to anything. This candidate must have a proxy itself, since a tie reads
// its registration: at equal fractions of 0.25, registration 7 beats 4.
bool PhysicsWorld::CastCandidate::Beats(const CastCandidate& other) const {
  return !other.proxy || fraction < other.fraction ||
         (fraction == other.fraction && proxy->registration > other.proxy->registration);
}

// The distance must be the clipped one the cast was built with, because the fraction is a share of
// it: 0.25 of 20 is 5. Without a proxy the result is a default hit.
RaycastHit PhysicsWorld::HitOf(const CastCandidate& nearest, float distance) {
  RaycastHit hit;
  if (!nearest.proxy) return hit;
  hit.collider = nearest.proxy->collider;
  hit.point = ToVec2(nearest.point);
  hit.normal = ToVec2(nearest.normal);
  hit.fraction = nearest.fraction;
  hit.distance = nearest.fraction * distance;
  return hit;
}

}  // namespace engine
