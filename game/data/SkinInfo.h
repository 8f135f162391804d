#pragma once

#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/math/Vec2.h"

namespace Data {

// One skin of the catalogue, as authored in content/skins.json. Distances are world units.
struct SkinInfo {
  // The skin reward popup grants it without a rewarded video.
  bool freeUnlock = false;
  // Rewarded videos to watch in the skin shop to unlock it.
  int price = 0;
  // Sprite names: the icon, and the highlighted icon (worn skin, reward popup).
  std::string s1;
  std::string s2;
  // Skeleton data names: the walking characters, and their partners.
  std::string boyDataAsset;
  std::string girlDataAsset;
  // How far left of its partner an arriving character stands.
  float dis = 0;
  // Added to that position in the maze mode.
  float mazeDisBonus = 0;
  // The boy model's offset from the girl model on the victory screen: x is subtracted from the
  // girl's x, y added to her y.
  engine::Vec2 uiDis;

  void Reflect(engine::FieldVisitor& v);
};

}  // namespace Data
