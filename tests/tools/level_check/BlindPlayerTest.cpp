/*
 * Plays BlindPlayer against scripted verdicts instead of the real game. BoardFixture builds a
 * level, Board reads it, and the player hands its strokes to a callback that answers who was
 * stopped by what; the player must change its next strokes accordingly. The number of tries is the
 * main measure, since it shows that the right lesson was drawn at once and not stumbled upon
 * later.
 */
#include "tools/level_check/BlindPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "tools/level_check/BoardFixture.h"

namespace Tools::Testing {
namespace {

using Controller::Stroke;
using engine::Vec2;
using Attempt = BlindPlayer::Attempt;

// Looks at the stroke's points, not at the lines between them, which is enough because the player
// sets them at most about 0.2 apart.
bool Passes(const Stroke& stroke, Vec2 point) {
  return std::any_of(stroke.points.begin(), stroke.points.end(),
                     [&](Vec2 p) { return Vec2::Distance(p, point) < 0.4F; });
}

// Frames the finger rests on the stroke's last point before letting go.
int Hold(const Stroke& stroke) {
  // Searching from the end finds the last point that differs. For a, b, c, c, c it stops at b
  // after three equal points, and one of those is the arrival, so the hold is 2.
  auto last = std::find_if(stroke.points.rbegin(), stroke.points.rend(),
                           [&](Vec2 p) { return p != stroke.points.back(); });
  return static_cast<int>(last - stroke.points.rbegin()) - 1;
}

struct LearnCase {
  const char* name;
  std::function<void(BoardFixture&)> build;
  // The game's verdict on one try.
  std::function<Attempt(const std::vector<Stroke>&)> judge;
  // Counts the winning try as well.
  int tries;
};

class Learns : public ::testing::TestWithParam<LearnCase> {};

TEST_P(Learns, FromWhatStoppedTheLastTry) {
  const LearnCase& c = GetParam();
  BoardFixture f;
  // The level must be filled before the player is made, because its constructor already picks
  // partners and plans routes.
  c.build(f);
  Board board(*f.root);
  int played = 0;
  BlindPlayer player(board, [&](const std::vector<Stroke>& strokes) {
    ++played;
    return c.judge(strokes);
  });
  EXPECT_EQ(player.Tries(50), c.tries);
  // Together with the line above, this shows that one try means exactly one call of the game.
  EXPECT_EQ(played, c.tries);
}

// Start and partner are 10 apart on a straight line, so the first route drawn runs up the middle
// unless something on the board is in its way.
void OneGirl(BoardFixture& f) {
  f.AddCharacter("Girl", DrawerType::Girl, {0, -5});
  f.AddPartner(DrawerType::Girl, {0, 5});
}

INSTANTIATE_TEST_SUITE_P(BlindPlayer, Learns,
                         ::testing::Values(
                             // Zapped by her beam, she goes through its switch next.
                             LearnCase{"BeamSendsThroughItsSwitch",
                                       [](BoardFixture& f) {
                                         OneGirl(f);
                                         f.AddLaser(DrawerType::Girl, {-3, -2}, {0, 1}, {11, 0.3F});
                                       },
                                       [](const std::vector<Stroke>& s) {
                                         bool pressed = Passes(s[0], {-3, -2});
                                         return Attempt{true, pressed, {pressed ? "" : "Beam0"}};
                                       },
                                       2},
                             // Each fence holds on a third of a second longer.
                             LearnCase{"FenceHoldsOnLonger",
                                       [](BoardFixture& f) {
                                         OneGirl(f);
                                         f.Add("Fence0", {0, 0}, "Fence");
                                       },
                                       [](const std::vector<Stroke>& s) {
                                         bool late = Hold(s[0]) >= 60;
                                         return Attempt{true, late, {late ? "" : "Fence0"}};
                                       },
                                       4},
                             // Two who bumped trade their rainbow partners.
                             LearnCase{"BumpTradesPartners",
                                       [](BoardFixture& f) {
                                         f.AddCharacter("Girl", DrawerType::Girl, {-3, -5});
                                         f.AddCharacter("Boy", DrawerType::Boy, {3, -5});
                                         f.AddPartner(DrawerType::Both, {-3, 5});
                                         f.AddPartner(DrawerType::Both, {3, 5});
                                       },
                                       [](const std::vector<Stroke>& s) {
                                         bool traded = s[0].points.back() == Vec2(3, 5);
                                         if (traded) return Attempt{true, true, {"", ""}};
                                         return Attempt{true, false, {"Boy", "Girl"}};
                                       },
                                       2}),
                         [](const auto& info) { return std::string(info.param.name); });

// "Monster0" is no character, beam or fence on this board, so each loss makes the player move on
// to its next route.
TEST(BlindPlayer, AWalkerStoppedNeverDrawsTheSameWayTwiceRunning) {
  BoardFixture f;
  OneGirl(f);
  Board board(*f.root);
  std::vector<Stroke> drawn;
  BlindPlayer player(board, [&](const std::vector<Stroke>& strokes) {
    drawn.push_back(strokes[0]);
    bool wide = std::any_of(strokes[0].points.begin(), strokes[0].points.end(),
                            [](Vec2 p) { return std::abs(p.x) > 2; });
    return Attempt{true, wide, {wide ? "" : "Monster0"}};
  });
  // An assertion, because the comparisons below are meant for a series that ended in a win.
  ASSERT_TRUE(player.Tries(40).has_value()) << "a wide enough bend comes within its tries";
  for (std::size_t i = 1; i < drawn.size(); ++i) {
    EXPECT_NE(drawn[i].points, drawn[i - 1].points) << i;
  }
}

// The verdict never changes, so only the cap can end the series, and the game must be called
// exactly that often.
TEST(BlindPlayer, GivesUpAfterItsTries) {
  BoardFixture f;
  OneGirl(f);
  Board board(*f.root);
  int played = 0;
  BlindPlayer player(board, [&](const std::vector<Stroke>&) {
    ++played;
    return Attempt{true, false, {"Monster0"}};
  });
  EXPECT_EQ(player.Tries(7), std::nullopt);
  EXPECT_EQ(played, 7);
}

}  // namespace
}  // namespace Tools::Testing
