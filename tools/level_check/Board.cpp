/*
 * Turns a path level into two flat grids, one of walls and one of still hazards, and searches them
 * for the lines a finger could draw. The constructor fills the grids and the lists of figures,
 * switches and fences, and the other methods only read them. A route request runs a cheapest-path
 * search from the start of each leg and one more from the destination, then walks the results back
 * into cell paths. Those are pulled straight against the same grids, and detours that look like a
 * route already kept are dropped.
 */
#include "tools/level_check/Board.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <queue>
#include <utility>

#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "game/kavelo_mode/Character.h"
#include "game/kavelo_mode/DrawerTarget.h"
#include "game/kavelo_mode/Level.h"
#include "game/obstacles/Laser.h"

namespace Tools {

namespace {

using Controller::KaveloMode::DrawerType;
using engine::Vec2;

// The grid covers the field a finger may draw on.
constexpr float STEP = 0.25F;
// These are the centres of the first column and row, not the field's edge: 43 columns reach from
// -5.25 to 5.25, 51 rows from -6.25 to 6.25.
constexpr float LEFT = -5.25F;
constexpr float BOTTOM = -6.25F;
constexpr int COLUMNS = 43;
constexpr int ROWS = 51;
// A path keeps this far off walls (or the stroke turns red), and a walker this far off what
// would stop it (its hit box is 0.6 by 0.9, and a walk cuts its corners a little).
constexpr float WALL_MARGIN = 0.2F;
constexpr float HAZARD_MARGIN = 0.6F;
// A step through a hazard costs this many steps more: taken only where nothing else leads on.
constexpr float HAZARD_COST = 40.0F;
// Bends are tried through every fourth cell, a unit apart.
constexpr int BEND_SPACING = 4;
// Routes closer than this everywhere count as the same route.
constexpr float ALIKE = 0.75F;
constexpr int ALIKE_SAMPLES = 24;
// Finer than a cell, so a line cannot skip a cell it crosses for longer than this.
constexpr float SAMPLE_STEP = 0.1F;

// Fences are missing here because the constructor keeps them by name and leaves the grid open
// where they stand.
const char* const STILL_HAZARD_TAGS[] = {"Banana", "Hole", "Monster", "Laser"};

// The box a collider of `object` fills in the level, turned upright with the object.
std::optional<Board::Box> BoxOf(const engine::Object& object) {
  Vec2 half;
  if (const auto* box = object.GetComponent<engine::BoxCollider>()) {
    half = box->size * 0.5F;
  } else if (const auto* circle = object.GetComponent<engine::CircleCollider>()) {
    half = {circle->radius, circle->radius};
  } else {
    return std::nullopt;
  }
  // Half turns leave a box as it was, so only the angle within 180 degrees counts, and it snaps to
  // the nearer axis: 270 becomes 90 and swaps the sides, while 30 keeps them.
  float turns = std::fmod(std::abs(object.Rotation()), 180.0F);
  if (std::abs(turns - 90.0F) < 45.0F) std::swap(half.x, half.y);
  return Board::Box{object.Position(), half};
}

float Length(const Board::Route& route) {
  float total = 0;
  for (std::size_t i = 1; i < route.size(); ++i) total += Vec2::Distance(route[i - 1], route[i]);
  return total;
}

// A route's point at `share` (0 to 1) of its length.
Vec2 PointAlong(const Board::Route& route, float share) {
  float left = share * Length(route);
  for (std::size_t i = 1; i < route.size(); ++i) {
    float run = Vec2::Distance(route[i - 1], route[i]);
    // Needs a run above zero, since repeated points would divide by zero here.
    if (left <= run && run > 0) return route[i - 1] + (route[i] - route[i - 1]) * (left / run);
    left -= run;
  }
  // Reached when rounding leaves a remainder after the last run, or when the route has no length
  // at all.
  return route.back();
}

// Compares the routes at equal shares of their own lengths, 25 points from start to end; a single
// pair further apart than ALIKE makes them different.
bool Alike(const Board::Route& a, const Board::Route& b) {
  for (int i = 0; i <= ALIKE_SAMPLES; ++i) {
    float share = static_cast<float>(i) / ALIKE_SAMPLES;
    if (Vec2::Distance(PointAlong(a, share), PointAlong(b, share)) > ALIKE) return false;
  }
  return true;
}

}  // namespace

Board::Board(const engine::Object& root) : _columns(COLUMNS), _rows(ROWS) {
  _wall.assign(static_cast<std::size_t>(COLUMNS * ROWS), 0);
  _hazard.assign(_wall.size(), 0);
  if (const auto* level = root.GetComponent<Controller::KaveloMode::Level>()) {
    for (const auto& character : level->cList) {
      if (!character) continue;
      const engine::Object& object = character->GetObject();
      _characters.push_back({object.Position(), character->type, object.Name()});
    }
  }
  // The order of these tests matters: a child is filed under the first that fits, so a partner or
  // a switch is not marked in a grid whatever its tag. Only direct children are looked at, and one
  // without a box or circle collider leaves no mark.
  for (const auto& child : root.Children()) {
    if (const auto* target = child->GetComponent<Controller::KaveloMode::DrawerTarget>()) {
      _partners.push_back({child->Position(), target->type, child->Name()});
      continue;
    }
    if (const auto* laser = child->GetComponent<Item::Obstacle::Laser>()) {
      _switches.push_back(
          {child->Position(), laser->type, laser->laser ? laser->laser->Name() : ""});
      continue;
    }
    if (child->CompareTag("Fence")) {
      _fences.push_back(child->Name());
      continue;
    }
    std::optional<Box> box = BoxOf(*child);
    if (!box) continue;
    if (child->CompareTag("Wall")) {
      Mark(*box, WALL_MARGIN, _wall);
      continue;
    }
    bool still = std::any_of(std::begin(STILL_HAZARD_TAGS), std::end(STILL_HAZARD_TAGS),
                             [&](const char* tag) { return child->CompareTag(tag); });
    if (still) Mark(*box, HAZARD_MARGIN, _hazard);
  }
}

// The index must be a valid one into the partners, as it is not checked. Both is a wildcard on the
// partner's side only: a path of kind Both fits no partner but one of kind Both.
bool Board::Takes(int partner, DrawerType kind) const {
  DrawerType taken = _partners[static_cast<std::size_t>(partner)].kind;
  return taken == DrawerType::Both || taken == kind;
}

// Goes by cell centres and only ever adds marks, so overlapping boxes merge. A wall at x = 0 with
// a half width of 0.5 and a margin of 0.2 takes the columns from -0.5 to 0.5, as 0.75 lies beyond
// 0.7.
void Board::Mark(const Box& box, float margin, std::vector<char>& cells) const {
  for (int index = 0; index < _columns * _rows; ++index) {
    Vec2 centre = Centre(index);
    if (std::abs(centre.x - box.centre.x) <= box.half.x + margin &&
        std::abs(centre.y - box.centre.y) <= box.half.y + margin) {
      cells[static_cast<std::size_t>(index)] = 1;
    }
  }
}

// Rounds to the nearest centre, so x = 0.1 gives 21.4 and column 21, whose centre is 0. Points off
// the field are clamped to its border cells, which keeps each index made from the result within
// the grids.
Board::Cell Board::CellAt(Vec2 point) const {
  auto clamp = [](float value, int most) {
    return std::clamp(static_cast<int>(std::lround(value)), 0, most - 1);
  };
  return {clamp((point.x - LEFT) / STEP, _columns), clamp((point.y - BOTTOM) / STEP, _rows)};
}

Vec2 Board::Centre(int index) const {
  return {LEFT + static_cast<float>(index % _columns) * STEP,
          BOTTOM + static_cast<float>(index / _columns) * STEP};
}

// Dijkstra's search over the eight neighbours. The distances are costs, not plain lengths: a
// straight step costs 0.25, but 10.25 into a hazard cell. Cells that cannot be reached keep an
// infinite distance and a previous of -1.
Board::Field Board::Distances(Vec2 from) const {
  Field field;
  std::size_t count = _wall.size();
  field.distance.assign(count, std::numeric_limits<float>::infinity());
  field.previous.assign(count, -1);
  using Entry = std::pair<float, int>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  int source = Index(CellAt(from));
  field.distance[static_cast<std::size_t>(source)] = 0;
  open.push({0, source});
  while (!open.empty()) {
    auto [distance, index] = open.top();
    open.pop();
    // A cell is pushed again whenever a cheaper way to it turns up, so older, dearer entries are
    // passed over here.
    if (distance > field.distance[static_cast<std::size_t>(index)]) continue;
    int column = index % _columns;
    int row = index / _columns;
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        int c = column + dx;
        int r = row + dy;
        if ((dx == 0 && dy == 0) || c < 0 || r < 0 || c >= _columns || r >= _rows) continue;
        auto next = static_cast<std::size_t>(Index({c, r}));
        if (_wall[next]) continue;
        float run = STEP * ((dx != 0 && dy != 0) ? std::sqrt(2.0F) : 1.0F);
        float reached = distance + run * (1 + (_hazard[next] ? HAZARD_COST : 0));
        if (reached < field.distance[next]) {
          field.distance[next] = reached;
          field.previous[next] = index;
          open.push({reached, static_cast<int>(next)});
        }
      }
    }
  }
  return field;
}

// The source has no previous cell, so the -1 there ends the walk.
std::vector<int> Board::PathTo(const Field& field, int index) const {
  std::vector<int> cells;
  for (int at = index; at >= 0; at = field.previous[static_cast<std::size_t>(at)]) {
    cells.push_back(at);
  }
  std::reverse(cells.begin(), cells.end());
  return cells;
}

// Counts entries into hazard cells: samples in a row within one cell count once, and the cell
// under `a` is included. At least one sample step is taken, so equal points do not divide by zero.
int Board::HazardCells(Vec2 a, Vec2 b) const {
  int count = 0;
  int last = -1;
  int samples = std::max(1, static_cast<int>(std::ceil(Vec2::Distance(a, b) / SAMPLE_STEP)));
  for (int i = 0; i <= samples; ++i) {
    int index = Index(CellAt(a + (b - a) * (static_cast<float>(i) / samples)));
    if (index != last && _hazard[static_cast<std::size_t>(index)]) ++count;
    last = index;
  }
  return count;
}

bool Board::Clear(Vec2 a, Vec2 b, int hazardCells) const {
  int samples = std::max(1, static_cast<int>(std::ceil(Vec2::Distance(a, b) / SAMPLE_STEP)));
  for (int i = 0; i <= samples; ++i) {
    int index = Index(CellAt(a + (b - a) * (static_cast<float>(i) / samples)));
    if (_wall[static_cast<std::size_t>(index)]) return false;
  }
  return HazardCells(a, b) <= hazardCells;
}

// The first and last cells give way to the exact points `from` and `to`. `hazards` is a running
// total, so the difference of two entries tells how many hazard cells the grid path enters between
// them.
Board::Route Board::Smoothed(Vec2 from, const std::vector<int>& cells, Vec2 to) const {
  std::vector<Vec2> points = {from};
  std::vector<int> hazards = {0};
  for (std::size_t i = 1; i + 1 < cells.size(); ++i) {
    points.push_back(Centre(cells[i]));
    hazards.push_back(hazards.back() + _hazard[static_cast<std::size_t>(cells[i])]);
  }
  points.push_back(to);
  hazards.push_back(hazards.back());
  Route route = {from};
  std::size_t at = 0;
  while (at + 1 < points.size()) {
    std::size_t next = at + 1;
    // Tries the furthest point first and falls back to the next one untested, so the loop always
    // moves on. A line may meet one hazard cell more than the path it replaces, because Clear also
    // counts the cell it starts in: totals of 2 and 5 allow 4.
    for (std::size_t j = points.size() - 1; j > at + 1; --j) {
      if (Clear(points[at], points[j], hazards[j] - hazards[at] + 1)) {
        next = j;
        break;
      }
    }
    route.push_back(points[next]);
    at = next;
  }
  return route;
}

std::vector<Board::Route> Board::Routes(Vec2 from, const std::vector<Vec2>& stops, Vec2 to,
                                        int count) const {
  std::vector<Vec2> legs = {from};
  legs.insert(legs.end(), stops.begin(), stops.end());
  legs.push_back(to);
  std::vector<Field> fields;
  for (std::size_t i = 0; i + 1 < legs.size(); ++i) fields.push_back(Distances(legs[i]));
  Field back = Distances(to);
  // Everything before the last leg is its shortest way; the last leg bends through one cell.
  Route before = {from};
  for (std::size_t i = 0; i + 2 < legs.size(); ++i) {
    Route leg = Smoothed(legs[i], PathTo(fields[i], Index(CellAt(legs[i + 1]))), legs[i + 1]);
    // Each leg begins where the one before ended, so its first point is left out to avoid a
    // double.
    before.insert(before.end(), leg.begin() + 1, leg.end());
  }
  const Field& last = fields.back();
  Vec2 lastFrom = legs[legs.size() - 2];
  // The destination itself, with length 0, stands for the way without a bend. It stays at the
  // front because the sort below starts after it.
  std::vector<std::pair<float, int>> bends = {{0, Index(CellAt(to))}};
  for (int index = 0; index < _columns * _rows; ++index) {
    int column = index % _columns;
    int row = index / _columns;
    if (column % BEND_SPACING != 1 || row % BEND_SPACING != 1) continue;
    // The cost from the last stop to this cell plus the cost from the destination to it. It is
    // infinite for walls and for cells cut off from either end, which are dropped.
    float length = last.distance[static_cast<std::size_t>(index)] +
                   back.distance[static_cast<std::size_t>(index)];
    if (std::isfinite(length)) bends.emplace_back(length, index);
  }
  std::stable_sort(bends.begin() + 1, bends.end());
  std::vector<Route> routes;
  for (const auto& [length, bend] : bends) {
    if (static_cast<int>(routes.size()) >= count) break;
    // The bend is kept: each side of it is drawn straight where it can be.
    Vec2 through = length > 0 ? Centre(bend) : to;
    // This path runs from the destination to the bend, so it is turned round before it is drawn.
    std::vector<int> home = PathTo(back, bend);
    std::reverse(home.begin(), home.end());
    Route route = before;
    Route out = Smoothed(lastFrom, PathTo(last, bend), through);
    route.insert(route.end(), out.begin() + 1, out.end());
    if (length > 0) {
      Route in = Smoothed(through, home, to);
      route.insert(route.end(), in.begin() + 1, in.end());
    }
    bool seen = std::any_of(routes.begin(), routes.end(),
                            [&](const Route& kept) { return Alike(kept, route); });
    if (!seen) routes.push_back(std::move(route));
  }
  // Candidates were taken in order of cost, which includes the charge for hazards and the grid's
  // corners; the result is ordered by the length actually drawn.
  std::stable_sort(routes.begin(), routes.end(),
                   [](const Route& a, const Route& b) { return Length(a) < Length(b); });
  return routes;
}

}  // namespace Tools
