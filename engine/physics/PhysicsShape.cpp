/*
 * Turns a collider's outline into Box2D pieces and answers geometric questions about them. A box,
 * a circle or a small convex polygon becomes one piece, a chain one edge per segment, and other
 * polygons are cut into triangles. Scale is built into the vertices, while position and rotation
 * arrive with each query as a transform. Queries walk the pieces and stop at the first match or
 * keep the nearest hit. A polygon or chain with nothing usable leaves no pieces, and queries then
 * find nothing.
 */
#include "engine/physics/PhysicsShape.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

using Ring = std::vector<b2Vec2>;
using Triangle = std::array<b2Vec2, 3>;

// Vertices closer than this are one vertex; corners flatter than this sine are dropped.
constexpr float WELD_DISTANCE = 1e-6f;
constexpr float FLAT_CORNER_SINE = 1e-6f;

b2Vec2 Scaled(Vec2 point, Vec2 scale) {
  return {point.x * scale.x, point.y * scale.y};
}

float Cross(b2Vec2 a, b2Vec2 b) {
  return a.x * b.y - a.y * b.x;
}

// Positive when the corner at `b` turns left (counter-clockwise).
float Turn(b2Vec2 a, b2Vec2 b, b2Vec2 c) {
  // For (0, 0), (1, 0), (1, 1) this is 1 * 1 - 0 * 0 = 1, a left turn.
  return Cross(b - a, c - b);
}

// Shoelace sum, positive for counter-clockwise rings: the unit square from (0, 0) adds 0 + 1 + 1 +
// 0 = 2, giving area 1.
float SignedArea(const Ring& ring) {
  float twice = 0;
  for (std::size_t i = 0; i < ring.size(); ++i) {
    twice += Cross(ring[i], ring[(i + 1) % ring.size()]);
  }
  return twice / 2;
}

bool IsFlatCorner(b2Vec2 a, b2Vec2 b, b2Vec2 c) {
  // The turn equals both edge lengths times the sine of the corner, so scaling the limit by the
  // lengths makes the test independent of size. A spike that doubles straight back also counts as
  // flat.
  float lengths = (b - a).Length() * (c - b).Length();
  return std::abs(Turn(a, b, c)) <= FLAT_CORNER_SINE * lengths;
}

// Drops repeated vertices and vertices in the middle of a straight run, which carry no area
// and would stall the ear search.
void RemoveDegenerateVertices(Ring& ring) {
  bool removed = true;
  while (removed && ring.size() >= 3) {
    removed = false;
    for (std::size_t i = 0; i < ring.size(); ++i) {
      b2Vec2 prev = ring[(i + ring.size() - 1) % ring.size()];
      b2Vec2 next = ring[(i + 1) % ring.size()];
      if ((ring[i] - prev).Length() <= WELD_DISTANCE || IsFlatCorner(prev, ring[i], next)) {
        ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
        removed = true;
        // Removing a vertex gives its neighbours a new corner, so the scan starts over. The ring
        // may end with fewer than three vertices, which callers must check.
        break;
      }
    }
  }
}

bool IsConvex(const Ring& counterClockwise) {
  std::size_t n = counterClockwise.size();
  for (std::size_t i = 0; i < n; ++i) {
    b2Vec2 a = counterClockwise[i];
    b2Vec2 b = counterClockwise[(i + 1) % n];
    b2Vec2 c = counterClockwise[(i + 2) % n];
    if (Turn(a, b, c) < 0) return false;
  }
  return true;
}

bool InTriangle(b2Vec2 p, const Triangle& t) {
  // Needs a counter-clockwise triangle. Points on an edge count as inside, so a vertex touching an
  // ear's border blocks that ear.
  return Turn(t[0], t[1], p) >= 0 && Turn(t[1], t[2], p) >= 0 && Turn(t[2], t[0], p) >= 0;
}

// The ear at vertex `i`: a left turn whose triangle holds no other vertex of the ring.
bool IsEar(const Ring& ring, std::size_t i) {
  std::size_t n = ring.size();
  std::size_t prev = (i + n - 1) % n;
  std::size_t next = (i + 1) % n;
  Triangle ear{ring[prev], ring[i], ring[next]};
  // Right turns and flat corners must go first, because InTriangle relies on the winding.
  if (Turn(ear[0], ear[1], ear[2]) <= 0) return false;
  for (std::size_t k = 0; k < n; ++k) {
    if (k != prev && k != i && k != next && InTriangle(ring[k], ear)) return false;
  }
  return true;
}

// Ear clipping of a simple counter-clockwise ring. A self-crossing outline runs out of ears;
// the triangles cut until then are kept.
std::vector<Triangle> Triangulate(Ring ring) {
  std::vector<Triangle> triangles;
  while (ring.size() > 3) {
    std::size_t n = ring.size();
    // `n` stands for "no ear found", as it is not a valid index.
    std::size_t ear = n;
    for (std::size_t i = 0; i < n && ear == n; ++i) {
      if (IsEar(ring, i)) ear = i;
    }
    if (ear == n) return triangles;
    triangles.push_back({ring[(ear + n - 1) % n], ring[ear], ring[(ear + 1) % n]});
    ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(ear));
    // The cut can leave a neighbour on a straight run. This cleanup may also take the ring below
    // three vertices, and then no last triangle is added.
    RemoveDegenerateVertices(ring);
  }
  if (ring.size() == 3) triangles.push_back({ring[0], ring[1], ring[2]});
  return triangles;
}

}  // namespace

const b2Shape& PhysicsShape::AsShape(const Piece& piece) {
  return std::visit([](const auto& shape) -> const b2Shape& { return shape; }, piece);
}

void PhysicsShape::Build(const ColliderShape& outline, Vec2 scale) {
  _pieces.clear();
  switch (outline.kind) {
    case ColliderShape::Kind::Box:
      AddBox(outline, scale);
      break;
    case ColliderShape::Kind::Circle:
      AddCircle(outline, scale);
      break;
    case ColliderShape::Kind::Polygon:
      AddPolygon(outline, scale);
      break;
    case ColliderShape::Kind::Chain:
      AddChain(outline, scale);
      break;
  }
}

void PhysicsShape::AddBox(const ColliderShape& outline, Vec2 scale) {
  b2PolygonShape box;
  // SetAsBox wants half extents, and a mirrored scale must not make them negative: width 2 at
  // scale -3 gives 3.
  box.SetAsBox(std::abs(outline.size.x * scale.x) / 2, std::abs(outline.size.y * scale.y) / 2,
               Scaled(outline.centre, scale), 0);
  box.m_radius = 0;
  _pieces.emplace_back(box);
}

void PhysicsShape::AddCircle(const ColliderShape& outline, Vec2 scale) {
  b2CircleShape circle;
  circle.m_p = Scaled(outline.centre, scale);
  // A disc stays a disc under uneven scale: radius 0.5 at scale (2, -3) becomes 1.5.
  circle.m_radius = std::abs(outline.radius) * std::max(std::abs(scale.x), std::abs(scale.y));
  _pieces.emplace_back(circle);
}

void PhysicsShape::AddPolygon(const ColliderShape& outline, Vec2 scale) {
  Ring ring;
  for (Vec2 point : outline.points) ring.push_back(Scaled(point, scale));
  RemoveDegenerateVertices(ring);
  if (ring.size() < 3) return;
  // Checked after scaling, because a negative scale on one axis reverses the winding. The
  // convexity test, the ear search and the outward normals all need counter-clockwise order.
  if (SignedArea(ring) < 0) std::reverse(ring.begin(), ring.end());
  // A Box2D polygon has room for b2_maxPolygonVertices, so a convex outline with more is cut into
  // triangles too.
  if (ring.size() <= b2_maxPolygonVertices && IsConvex(ring)) {
    AddConvex(ring);
    return;
  }
  for (const Triangle& triangle : Triangulate(ring)) {
    AddConvex(Ring(triangle.begin(), triangle.end()));
  }
}

void PhysicsShape::AddChain(const ColliderShape& outline, Vec2 scale) {
  // Starting at the second vertex means an empty or one-point line yields no edges.
  for (std::size_t i = 1; i < outline.points.size(); ++i) {
    b2Vec2 from = Scaled(outline.points[i - 1], scale);
    b2Vec2 to = Scaled(outline.points[i], scale);
    if ((to - from).Length() <= WELD_DISTANCE) continue;
    b2EdgeShape edge;
    edge.SetTwoSided(from, to);
    edge.m_radius = 0;
    _pieces.emplace_back(edge);
  }
}

// Fills the polygon directly rather than through b2PolygonShape::Set, which welds vertices
// closer than 0.0025 and aborts when too few remain.
void PhysicsShape::AddConvex(const std::vector<b2Vec2>& counterClockwise) {
  b2PolygonShape polygon;
  polygon.m_radius = 0;
  // Callers pass at least three vertices and no more than the fixed arrays hold.
  polygon.m_count = static_cast<int32>(counterClockwise.size());
  b2Vec2 sum(0, 0);
  for (int32 i = 0; i < polygon.m_count; ++i) {
    b2Vec2 vertex = counterClockwise[static_cast<std::size_t>(i)];
    b2Vec2 next = counterClockwise[static_cast<std::size_t>((i + 1) % polygon.m_count)];
    polygon.m_vertices[i] = vertex;
    // Crossing an edge with 1 turns it clockwise, which is outward here: a bottom edge (1, 0)
    // gives (0, -1).
    polygon.m_normals[i] = b2Cross(next - vertex, 1.0f);
    polygon.m_normals[i].Normalize();
    sum += vertex;
  }
  polygon.m_centroid = (1.0f / static_cast<float>(polygon.m_count)) * sum;
  _pieces.emplace_back(polygon);
}

b2AABB PhysicsShape::ComputeAABB(const b2Transform& xf) const {
  b2AABB bounds;
  // With no pieces the result is a box of no size at the object's position, still valid for the
  // tree.
  bounds.lowerBound = xf.p;
  bounds.upperBound = xf.p;
  for (std::size_t i = 0; i < _pieces.size(); ++i) {
    b2AABB piece;
    AsShape(_pieces[i]).ComputeAABB(&piece, xf, 0);
    // The first piece replaces that starting point, which would otherwise stretch the bounds to
    // the object's origin.
    if (i == 0) {
      bounds = piece;
    } else {
      bounds.Combine(piece);
    }
  }
  return bounds;
}

bool PhysicsShape::Contains(const b2Transform& xf, b2Vec2 point) const {
  return std::any_of(_pieces.begin(), _pieces.end(),
                     [&](const Piece& piece) { return AsShape(piece).TestPoint(xf, point); });
}

bool PhysicsShape::RayCast(const b2Transform& xf, const b2RayCastInput& input,
                           b2RayCastOutput& hit) const {
  b2RayCastInput nearer = input;
  bool found = false;
  for (const Piece& piece : _pieces) {
    b2RayCastOutput output;
    if (!AsShape(piece).RayCast(&output, nearer, xf, 0)) continue;
    hit = output;
    // Later pieces can now only report a hit at least as near: after one at 0.6, another at 0.8 is
    // not found. Fractions still refer to the full segment.
    nearer.maxFraction = output.fraction;
    found = true;
  }
  return found;
}

bool PhysicsShape::Overlaps(const b2Transform& xf, const PhysicsShape& other,
                            const b2Transform& otherXf) const {
  for (const Piece& piece : other._pieces) {
    if (Overlaps(xf, AsShape(piece), otherXf)) return true;
  }
  return false;
}

bool PhysicsShape::Overlaps(const b2Transform& xf, const b2Shape& probe,
                            const b2Transform& probeXf) const {
  return std::any_of(_pieces.begin(), _pieces.end(), [&](const Piece& piece) {
    return b2TestOverlap(&AsShape(piece), 0, &probe, 0, xf, probeXf);
  });
}

bool PhysicsShape::CircleCast(const b2Transform& xf, b2Vec2 centre, float radius,
                              b2Vec2 translation, b2ShapeCastOutput& hit) const {
  bool found = false;
  for (const Piece& piece : _pieces) {
    b2ShapeCastInput input;
    input.proxyA.Set(&AsShape(piece), 0);
    input.proxyB.Set(&centre, 1, radius);
    input.transformA = xf;
    // The disc's centre is already in world space, so only the piece needs a transform.
    input.transformB.SetIdentity();
    input.translationB = translation;
    b2ShapeCastOutput output;
    if (!b2ShapeCast(&output, &input)) continue;
    // `lambda` is the share of the translation covered at contact. `found` is tested first because
    // `hit` may hold nothing meaningful before the first contact.
    if (!found || output.lambda < hit.lambda) hit = output;
    found = true;
  }
  return found;
}

}  // namespace engine
