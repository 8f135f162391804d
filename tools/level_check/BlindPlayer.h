#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/flow/Stroke.h"
#include "tools/level_check/Board.h"

namespace Tools {

// A first-time player of a path level, who knows only what the board shows and what each try
// showed: who was stopped, and by what. It starts with the shortest way for everyone round what
// it sees, and after each loss changes one thing, as a player would: the walker stopped takes
// its next longer way, a beam sends someone who may press its switch through the switch first,
// a fence makes it hold on the last partner a little longer, and two who bumped into each other
// trade partners once (when their kinds allow) before the one drawn later goes another way.
class BlindPlayer {
 public:
  struct Attempt {
    bool decided = false;
    bool won = false;
    // What stopped each character, in the level's order (empty: nothing).
    std::vector<std::string> stoppedBy;
  };
  using Play = std::function<Attempt(const std::vector<Controller::Stroke>& strokes)>;

  BlindPlayer(const Board& board, Play play);

  // The tries it took to win, at most `cap`; nothing when none of them won.
  std::optional<int> Tries(int cap);

 private:
  struct Walker {
    int partner = 0;
    std::vector<int> switches;
    int rank = 0;
    std::vector<Board::Route> routes;
  };

  void Plan(std::size_t walker);
  [[nodiscard]] std::vector<Controller::Stroke> Strokes() const;
  void Learn(const Attempt& attempt);
  void Fought(std::size_t a, std::size_t b);
  void Zapped(std::size_t walker, std::size_t switchIndex);
  void Fenced(std::size_t walker);
  void Advance(std::size_t walker);
  [[nodiscard]] std::optional<std::size_t> CharacterNamed(const std::string& name) const;
  [[nodiscard]] std::optional<std::size_t> SwitchOfBeam(const std::string& name) const;

  const Board& _board;
  Play _play;
  std::vector<Walker> _walkers;
  int _hold = 0;
  std::set<std::pair<std::size_t, std::size_t>> _traded;
};

}  // namespace Tools
