/*
 * Solves a level by trial, knowing only the board and what stopped each walker. The constructor
 * pairs characters with partners and plans routes; Tries then turns the current routes into
 * strokes, plays them and passes each failure to Learn, which trades partners, adds a switch,
 * lengthens the hold or takes the next route. Walker i belongs to character i throughout, and what
 * was learned stays in the walkers, the hold and the set of traded pairs.
 */
#include "tools/level_check/BlindPlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace Tools {

namespace {

using Controller::Stroke;
using Controller::KaveloMode::DrawerType;
using engine::Vec2;

// Ways kept per walker, partner and switches: past them it starts again from the shortest.
constexpr int ROUTES = 40;
// A fence makes it hold this many frames longer, up to about one of its cycles.
constexpr int HOLD_STEP = 20;
// The hold grows through 20, 40 and so on up to 360, which makes 18 steps before it starts over.
constexpr int HOLD_MOST = 360;
// A finger covers this much a frame.
constexpr float STROKE_STEP = 0.2F;

bool Presses(DrawerType switchKind, DrawerType walker) {
  return switchKind == DrawerType::Both || switchKind == walker;
}

// How much longer the way from `from` to `to` gets through `through`.
float Detour(Vec2 from, Vec2 through, Vec2 to) {
  // From (0, -5) to (0, 5) through (-3, -2) is about 4.24 + 7.62 - 10 = 1.86.
  return Vec2::Distance(from, through) + Vec2::Distance(through, to) - Vec2::Distance(from, to);
}

}  // namespace

// Tries each order of the partners and gives character i the partner at place i, so the work grows
// with the factorial of their number. With fewer partners than characters, or no fitting order,
// there are no walkers and Tries gives up at once.
BlindPlayer::BlindPlayer(const Board& board, Play play) : _board(board), _play(std::move(play)) {
  // Everyone takes a partner of its kind, the pairs as near as they can be all together.
  const auto& characters = board.Characters();
  std::vector<int> order(board.Partners().size());
  // Must start sorted, since next_permutation stops after the last order and would otherwise skip
  // those before the first.
  std::iota(order.begin(), order.end(), 0);
  std::vector<int> best;
  float shortest = std::numeric_limits<float>::infinity();
  if (order.size() >= characters.size()) {
    do {
      float total = 0;
      bool fits = true;
      for (std::size_t i = 0; i < characters.size() && fits; ++i) {
        fits = board.Takes(order[i], characters[i].kind);
        total += Vec2::Distance(characters[i].position,
                                board.Partners()[static_cast<std::size_t>(order[i])].position);
      }
      // The margin keeps the first of equally good pairings, so rounding does not decide and
      // orders that differ only in unused partners change nothing.
      if (fits && total < shortest - 1e-4F) {
        shortest = total;
        best.assign(order.begin(), order.begin() + static_cast<long>(characters.size()));
      }
    } while (std::next_permutation(order.begin(), order.end()));
  }
  for (int partner : best) {
    Walker walker;
    walker.partner = partner;
    _walkers.push_back(walker);
  }
  for (std::size_t i = 0; i < _walkers.size(); ++i) Plan(i);
}

// Has to run again whenever a walker's partner or switches change, because its routes are built
// from both. The switches become stops in the order they were learned, and the rank returns to the
// shortest route.
void BlindPlayer::Plan(std::size_t walker) {
  Walker& w = _walkers[walker];
  Vec2 from = _board.Characters()[walker].position;
  std::vector<Vec2> stops;
  for (int s : w.switches) stops.push_back(_board.Switches()[static_cast<std::size_t>(s)].position);
  w.routes = _board.Routes(from, stops,
                           _board.Partners()[static_cast<std::size_t>(w.partner)].position, ROUTES);
  w.rank = 0;
}

// Needs a route for each walker, which Tries checks before its first play.
std::vector<Stroke> BlindPlayer::Strokes() const {
  std::vector<Stroke> strokes;
  for (const Walker& walker : _walkers) {
    Stroke stroke;
    const Board::Route& route = walker.routes[static_cast<std::size_t>(walker.rank)];
    stroke.points.push_back(route.front());
    for (std::size_t i = 1; i < route.size(); ++i) {
      Vec2 run = route[i] - route[i - 1];
      // Rounds up so that no step is longer than STROKE_STEP: a run of 0.5 gives 3 steps of about
      // 0.17. The minimum of 1 keeps the division below valid for a run of no length.
      int count = std::max(1, static_cast<int>(std::ceil(run.Length() / STROKE_STEP)));
      for (int k = 1; k <= count; ++k) {
        stroke.points.push_back(route[i - 1] + run * (static_cast<float>(k) / count));
      }
    }
    strokes.push_back(std::move(stroke));
  }
  // The walk starts when the last stroke is let go.
  if (!strokes.empty()) {
    Stroke& last = strokes.back();
    // Each repeated point is one more frame of holding.
    last.points.insert(last.points.end(), static_cast<std::size_t>(_hold), last.points.back());
  }
  return strokes;
}

// Returns the number of the winning try, counted from 1. An undecided try counts as lost, and
// Learn also runs after the last one, so another call goes on from what was learned.
std::optional<int> BlindPlayer::Tries(int cap) {
  bool routed = !_walkers.empty() && std::all_of(_walkers.begin(), _walkers.end(),
                                                 [](const Walker& w) { return !w.routes.empty(); });
  if (!routed) return std::nullopt;
  for (int tried = 1; tried <= cap; ++tried) {
    Attempt attempt = _play(Strokes());
    if (attempt.decided && attempt.won) return tried;
    Learn(attempt);
  }
  return std::nullopt;
}

std::optional<std::size_t> BlindPlayer::CharacterNamed(const std::string& name) const {
  const auto& characters = _board.Characters();
  for (std::size_t i = 0; i < characters.size(); ++i) {
    if (characters[i].name == name) return i;
  }
  return std::nullopt;
}

std::optional<std::size_t> BlindPlayer::SwitchOfBeam(const std::string& name) const {
  const auto& switches = _board.Switches();
  for (std::size_t i = 0; i < switches.size(); ++i) {
    if (switches[i].beam == name) return i;
  }
  return std::nullopt;
}

// Entry i of stoppedBy names what stopped walker i, and an empty name means nothing did.
// Characters are looked up first, then beams, then fences, and anything else just changes the
// route.
void BlindPlayer::Learn(const Attempt& attempt) {
  bool stopped = false;
  // Holds both sides of a bump, so that {"Boy", "Girl"} is handled once; a second pass would find
  // the pair already traded and bend a route as well.
  std::set<std::size_t> fought;
  std::set<std::size_t> zapped;
  for (std::size_t i = 0; i < attempt.stoppedBy.size() && i < _walkers.size(); ++i) {
    const std::string& by = attempt.stoppedBy[i];
    if (by.empty()) continue;
    stopped = true;
    if (auto other = CharacterNamed(by)) {
      if (fought.count(i) == 0) Fought(i, *other);
      fought.insert(i);
      fought.insert(*other);
    } else if (auto switchIndex = SwitchOfBeam(by)) {
      // One beam that stops two sends one walker through its switch.
      if (zapped.insert(*switchIndex).second) Zapped(i, *switchIndex);
    } else if (std::find(_board.Fences().begin(), _board.Fences().end(), by) !=
               _board.Fences().end()) {
      Fenced(i);
    } else {
      Advance(i);
    }
  }
  // Nobody walked (or the try never ended): every way is changed.
  if (!stopped) {
    for (std::size_t i = 0; i < _walkers.size(); ++i) Advance(i);
  }
}

void BlindPlayer::Fought(std::size_t a, std::size_t b) {
  Walker& first = _walkers[a];
  Walker& second = _walkers[b];
  auto pair = std::minmax(a, b);
  bool tradable = _board.Takes(second.partner, _board.Characters()[a].kind) &&
                  _board.Takes(first.partner, _board.Characters()[b].kind);
  // A pair trades only once, or two who keep bumping would swap back and forth forever. The pair
  // is stored in ascending order, so it does not matter who reported the bump.
  if (tradable && _traded.insert(pair).second) {
    std::swap(first.partner, second.partner);
    Plan(a);
    Plan(b);
    return;
  }
  // The one drawn later bends further and further; once it has tried every way, the other
  // bends once and it starts again.
  std::size_t later = std::max(a, b);
  Walker& bender = _walkers[later];
  if (bender.rank + 1 < static_cast<int>(bender.routes.size())) {
    Advance(later);
    return;
  }
  // Works like two counter wheels: with 3 routes the later walker goes through ranks 0, 1 and 2,
  // then returns to 0 while the other moves on by one.
  bender.rank = 0;
  Advance(std::min(a, b));
}

// The walker sent to the switch need not be the one who was zapped: it is the one of a matching
// kind with the smallest detour who does not have this switch yet.
void BlindPlayer::Zapped(std::size_t walker, std::size_t switchIndex) {
  const Board::Switch& sw = _board.Switches()[switchIndex];
  std::optional<std::size_t> presser;
  float shortest = std::numeric_limits<float>::infinity();
  for (std::size_t i = 0; i < _walkers.size(); ++i) {
    const Walker& w = _walkers[i];
    bool has = std::find(w.switches.begin(), w.switches.end(), static_cast<int>(switchIndex)) !=
               w.switches.end();
    if (has || !Presses(sw.kind, _board.Characters()[i].kind)) continue;
    float detour = Detour(_board.Characters()[i].position, sw.position,
                          _board.Partners()[static_cast<std::size_t>(w.partner)].position);
    if (detour < shortest) {
      shortest = detour;
      presser = i;
    }
  }
  // Nobody is left who could press it, so the zapped walker looks for a way round the beam.
  if (!presser) {
    Advance(walker);
    return;
  }
  _walkers[*presser].switches.push_back(static_cast<int>(switchIndex));
  Plan(*presser);
}

// The hold is shared by all walkers, and each one stopped by a fence adds a step. Once it passes
// the most, it drops to 0 and this walker changes its route, so the holds are tried again on a new
// way.
void BlindPlayer::Fenced(std::size_t walker) {
  _hold += HOLD_STEP;
  if (_hold <= HOLD_MOST) return;
  _hold = 0;
  Advance(walker);
}

// Wraps to the shortest route after the last one, and needs at least one route for the remainder
// to be defined.
void BlindPlayer::Advance(std::size_t walker) {
  Walker& w = _walkers[walker];
  w.rank = (w.rank + 1) % static_cast<int>(w.routes.size());
}

}  // namespace Tools
