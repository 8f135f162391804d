#pragma once

#include "app/render/SpriteDrawer.h"
#include "app/render/WorldView.h"

namespace engine {
struct RenderItem;
}

namespace App {

// Draws a playing particle burst from its settings and elapsed time alone: particle i flies out
// along a direction fixed by its index (golden-angle spread, so the burst is full and the same
// every run), slows, falls a little, spins, shrinks and fades out. Every third particle is a
// star, and the start colour is mixed with a festive palette so a burst reads as confetti. A
// burst that names its sprite draws only that, in its start colour, lying along its flight.
class ParticleDrawer {
 public:
  explicit ParticleDrawer(SpriteDrawer& sprites) : _sprites(sprites) {}

  void Draw(const engine::RenderItem& item, const WorldView& view);

 private:
  SpriteDrawer& _sprites;
};

}  // namespace App
