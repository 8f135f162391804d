#pragma once

#include <map>
#include <string>

#include "app/art/SpriteArt.h"

namespace App {

// The parts skeletal figures are built from. Parts meant to take a skin colour are painted
// white with soft shading and a dark rim, so tinting them keeps the rim dark; faces, marks and
// shadows keep their own colours.
class FigureArt {
 public:
  static constexpr const char* BODY = "figure_body";
  static constexpr const char* HEAD = "figure_head";
  static constexpr const char* HAIR = "figure_hair";
  static constexpr const char* BUN = "figure_bun";
  static constexpr const char* BOW = "figure_bow";
  static constexpr const char* LIMB = "figure_limb";
  static constexpr const char* SHADOW = "figure_shadow";
  static constexpr const char* ALERT = "figure_alert";
  static constexpr const char* DUST = "figure_dust";
  static constexpr const char* FACE_NORMAL = "figure_face_normal";
  static constexpr const char* FACE_HAPPY = "figure_face_happy";
  static constexpr const char* FACE_DEAD = "figure_face_dead";
  static constexpr const char* FACE_SURPRISED = "figure_face_surprised";
  static constexpr const char* FACE_SAD = "figure_face_sad";

  static void Register(std::map<std::string, SpriteRecipe>& catalogue);

  // Fills the current path white with a light shade from `top` to `bottom` and strokes the dark
  // rim, so a tint reads as a rounded surface (the path is consumed).
  static void ShadedFill(cairo_t* cr, double top, double bottom);
  // The body's outline in a w x h sprite, as the current path.
  static void BodyPath(cairo_t* cr, double w, double h);
};

}  // namespace App
