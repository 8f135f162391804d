/*
 * Checks the routes Board finds between two points: that they keep clear of what stands in the
 * way, come in order of length and pass the stops asked for. Each test builds a level with
 * BoardFixture, makes a Board from its root and calls Routes with a start, the stops, an end and
 * the number of routes wanted.
 */
#include "tools/level_check/Board.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tools/level_check/BoardFixture.h"

namespace Tools::Testing {
namespace {

using engine::Vec2;

// The least distance from the route to the box, measured at points a finger step apart.
float Clearance(const Board::Route& route, Vec2 centre, Vec2 size) {
  // Stays infinite for a route of fewer than two points, which has no stretch to measure.
  float least = INFINITY;
  for (std::size_t i = 1; i < route.size(); ++i) {
    Vec2 run = route[i] - route[i - 1];
    int steps = static_cast<int>(std::ceil(run.Length() / 0.05F));
    for (int k = 0; k <= steps; ++k) {
      Vec2 p = route[i - 1] + run * (static_cast<float>(k) / steps);
      // Zero while the point is within the box's width, otherwise the distance to the nearer side:
      // for a width of 3 around 0, a point at x = 2 gives 0.5. A point inside the box gets 0 on
      // both axes.
      float dx = std::max(0.0F, std::abs(p.x - centre.x) - size.x / 2);
      float dy = std::max(0.0F, std::abs(p.y - centre.y) - size.y / 2);
      least = std::min(least, std::sqrt(dx * dx + dy * dy));
    }
  }
  return least;
}

struct RouteCase {
  const char* name;
  // Null leaves the board empty, and then only the straight line is checked.
  const char* tag;
  Vec2 centre;
  Vec2 size;
  // How far the first route keeps from the box, at least.
  float clearance;
};

class FirstRoute : public ::testing::TestWithParam<RouteCase> {};

TEST_P(FirstRoute, GoesRoundWhatItSees) {
  const RouteCase& c = GetParam();
  BoardFixture f;
  if (c.tag) f.AddBox("Thing", c.tag, c.centre, c.size);
  Board board(*f.root);
  std::vector<Board::Route> routes = board.Routes({0, -5}, {}, {0, 5}, 5);
  ASSERT_FALSE(routes.empty());
  const Board::Route& first = routes.front();
  EXPECT_EQ(first.front(), Vec2(0, -5));
  EXPECT_EQ(first.back(), Vec2(0, 5));
  if (!c.tag) {
    EXPECT_EQ(first.size(), 2U) << "nothing in the way: one straight stroke";
    return;
  }
  EXPECT_GE(Clearance(first, c.centre, c.size), c.clearance);
}

// The beam spans x from -1.5 to 1.5, so a clearance of 0.5 means crossing its height at 2 or
// further out. The wall reaches x = 4.5 on the right, and the smaller clearance leaves room for
// the narrow gap.
INSTANTIATE_TEST_SUITE_P(Board, FirstRoute,
                         ::testing::Values(RouteCase{"Nothing", nullptr, {}, {}, 0},
                                           // A wall with a gap at the right edge only.
                                           RouteCase{"Wall", "Wall", {-0.5F, 0}, {10, 0.5F}, 0.15F},
                                           RouteCase{
                                               "Banana", "Banana", {0, 0}, {0.6F, 0.5F}, 0.5F},
                                           RouteCase{"Beam", "Laser", {0, 0}, {3, 0.3F}, 0.5F}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Board, LaterRoutesAreLongerAndNoTwoAlike) {
  BoardFixture f;
  Board board(*f.root);
  std::vector<Board::Route> routes = board.Routes({0, -5}, {}, {0, 5}, 6);
  ASSERT_EQ(routes.size(), 6U);
  auto length = [](const Board::Route& r) {
    float total = 0;
    for (std::size_t i = 1; i < r.size(); ++i) total += Vec2::Distance(r[i - 1], r[i]);
    return total;
  };
  for (std::size_t i = 1; i < routes.size(); ++i) {
    // The margin absorbs rounding in the sums, as two routes may be equally long.
    EXPECT_GE(length(routes[i]) + 0.01F, length(routes[i - 1])) << i;
    // Equal length is allowed, so the points themselves must differ.
    EXPECT_NE(routes[i], routes[i - 1]) << i;
  }
}

TEST(Board, RoutesPassThroughEveryStopInOrder) {
  BoardFixture f;
  Board board(*f.root);
  std::vector<Vec2> stops = {{3, -2}, {-3, 2}};
  for (const Board::Route& route : board.Routes({0, -5}, stops, {0, 5}, 4)) {
    // Finds the stop by exact equality, so it has to be a point of the route and not merely lie
    // near it.
    auto first = std::find(route.begin(), route.end(), stops[0]);
    auto second = std::find(route.begin(), route.end(), stops[1]);
    ASSERT_NE(first, route.end());
    ASSERT_NE(second, route.end());
    EXPECT_LT(first, second);
  }
}

}  // namespace
}  // namespace Tools::Testing
