#pragma once

#include <string>
#include <vector>

#include "engine/math/Vec2.h"
#include "game/kavelo_mode/DrawerType.h"

namespace engine {
class Object;
}

namespace Tools {

// What a player sees of a path level before drawing: where the characters and partners stand
// and of which kind, the walls, the hazards and the switches. It finds the routes a player's
// finger could take round what it sees, on a grid a quarter unit fine.
class Board {
 public:
  struct Figure {
    engine::Vec2 position;
    Controller::KaveloMode::DrawerType kind;
    std::string name;
  };
  struct Box {
    engine::Vec2 centre;
    engine::Vec2 half;
  };
  struct Switch {
    engine::Vec2 position;
    Controller::KaveloMode::DrawerType kind;
    // The name of the beam it puts out.
    std::string beam;
  };
  using Route = std::vector<engine::Vec2>;

  // Reads a path level's template.
  explicit Board(const engine::Object& root);

  [[nodiscard]] const std::vector<Figure>& Characters() const { return _characters; }
  [[nodiscard]] const std::vector<Figure>& Partners() const { return _partners; }
  [[nodiscard]] const std::vector<Switch>& Switches() const { return _switches; }
  [[nodiscard]] const std::vector<std::string>& Fences() const { return _fences; }
  // Whether a path of `kind` may end on partner `partner`.
  [[nodiscard]] bool Takes(int partner, Controller::KaveloMode::DrawerType kind) const;

  // Up to `count` routes from `from` through `stops` in order to `to`, shortest first: the
  // shortest way round the walls that keeps off the still hazards where it can, then ways bent
  // through one more point each, no two alike.
  [[nodiscard]] std::vector<Route> Routes(engine::Vec2 from, const std::vector<engine::Vec2>& stops,
                                          engine::Vec2 to, int count) const;

 private:
  struct Cell {
    int column = 0;
    int row = 0;
  };
  // The grid's distances from one cell and the way back to it.
  struct Field {
    std::vector<float> distance;
    std::vector<int> previous;
  };

  [[nodiscard]] int Index(Cell cell) const { return cell.row * _columns + cell.column; }
  [[nodiscard]] Cell CellAt(engine::Vec2 point) const;
  [[nodiscard]] engine::Vec2 Centre(int index) const;
  [[nodiscard]] Field Distances(engine::Vec2 from) const;
  // The grid path from the source of `field` to `index`, from the source's end.
  [[nodiscard]] std::vector<int> PathTo(const Field& field, int index) const;
  // The cells' path as a finger would draw it: straight wherever nothing new is met.
  [[nodiscard]] Route Smoothed(engine::Vec2 from, const std::vector<int>& cells,
                               engine::Vec2 to) const;
  [[nodiscard]] bool Clear(engine::Vec2 a, engine::Vec2 b, int hazardCells) const;
  [[nodiscard]] int HazardCells(engine::Vec2 a, engine::Vec2 b) const;
  void Mark(const Box& box, float margin, std::vector<char>& cells) const;

  std::vector<Figure> _characters;
  std::vector<Figure> _partners;
  std::vector<Switch> _switches;
  std::vector<std::string> _fences;
  int _columns = 0;
  int _rows = 0;
  std::vector<char> _wall;
  std::vector<char> _hazard;
};

}  // namespace Tools
