#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/ui/UiTween.h"

namespace engine {
class AudioSource;
class Button;
class Canvas;
class Object;
class SkeletonAnimation;
class TranslatedLabel;
}  // namespace engine

namespace Scenes {

// Parts shared by the play screens' layouts (HUD, victory, fail), on top of UiFactory.
// Positions and sizes are in canvas units (1080 x 1920, origin at the centre, y up).
class ScreenParts {
 public:
  // The veils over the level behind a result screen: the stage's over the whole world, the
  // canvas's over everything but the stage band (so the band stands out lit).
  static constexpr engine::Color STAGE_VEIL{0.10f, 0.06f, 0.26f, 0.55f};
  static constexpr engine::Color DIM{0.10f, 0.06f, 0.26f, 0.45f};
  static constexpr engine::Color INK{0.16f, 0.18f, 0.32f, 1};
  // Well above anything a level draws.
  static constexpr int MODEL_SORTING_ORDER = 1000;

  // A label showing the string table's `key`.
  static engine::TranslatedLabel* TranslatedText(engine::Object& parent, const std::string& name,
                                                 const std::string& key, engine::Vec2 position,
                                                 engine::Vec2 size, int fontSize,
                                                 engine::Color colour = {1, 1, 1, 1},
                                                 bool outline = true);
  // Entrances, not playing until the screen plays them forward. A scale entrance grows the
  // object from `from` to full size with a little overshoot and starts it at `from`; a fade
  // entrance takes a panel (or image) from transparent to opaque.
  static engine::UiTween* ScaleIn(engine::Object& object, float seconds, float delay = 0,
                                  engine::Vec2 from = {0, 0});
  static engine::UiTween* FadeIn(engine::Object& object, float seconds, float delay = 0);
  // A screen's title: a blue ribbon with a translated caption. Returns the ribbon's object.
  static engine::Object* Ribbon(engine::Object& parent, const std::string& name,
                                const std::string& key, engine::Vec2 position);
  // A button with an icon on its left and a translated caption beside it.
  static engine::Button* LabelledButton(engine::Object& parent, const std::string& name,
                                        const std::string& sprite, engine::Vec2 position,
                                        engine::Vec2 size, const std::string& icon,
                                        const std::string& key);
  // While `screen` is shown, `covered` neither draws nor takes the pointer: for a screen that
  // replaces a whole layer, whose titles and buttons would otherwise show through its veil.
  static void Covers(engine::Object& screen, engine::Canvas& covered);
  // Makes `popup`, built on a canvas, a layer of its own just above that canvas which covers it
  // while the popup is up; the popup stays in its place in the tree, shown and hidden with it.
  static void PopupLayer(engine::Object& popup);
  // A small video badge on a button's top-right corner: the press costs a rewarded video.
  static engine::Object* VideoBadge(engine::Object& button, engine::Vec2 buttonSize);
  // The veil over the whole canvas except the band from `bandBottom` to `bandTop`, where a
  // stage shows figures (the stage veils the world under them).
  static void VeilAround(engine::Object& parent, float bandBottom, float bandTop);

  struct Figures {
    engine::SkeletonAnimation* boy = nullptr;
    engine::SkeletonAnimation* girl = nullptr;
  };
  // A full-width band of the screen centred at height `y` where the boy and the girl stand
  // playing `animation`: a UiModelStage under `parent` and its world figures on a card. The
  // world objects are a new root named `name` + "Models", hidden until the stage is shown.
  static Figures Stage(engine::Object& parent, const std::string& name, float y, float height,
                       const std::string& animation);
  // A source on `parent`'s object playing the library clip `clip` once when asked.
  static engine::AudioSource* Sound(engine::Object& parent, const std::string& name,
                                    const std::string& clip);
};

}  // namespace Scenes
