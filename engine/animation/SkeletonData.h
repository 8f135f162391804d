#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/SkeletonAttachment.h"
#include "engine/animation/SkeletonSkin.h"

namespace engine {

// The shared, read-only description of a skeletal figure, loaded from
// content/skeletons/<name>.json:
//
//   { "shape": "boy",                       // which figure the app draws (free word)
//     "slots": ["body", "head", "accent"],  // coloured parts, drawing order
//     "defaultSkin": "default",             // optional, else the first skin
//     "skins": { "default": { "body": "#3366cc", "head": "#ffd9b3", "accent": "#ffffff" }, ... },
//     "animations": { "idle": { "duration": 1.0 }, "run": { "duration": 0.6 } },
//     "attachments": { "hat": { "name": "cap", "color": "#e8413c" }, "hair": { "color": "#5a3a22" }
//     } }
//
// Colours are "#rrggbb" or "#rrggbbaa". Every skin must colour every slot; durations must be
// above 0. Attachments are optional, each with a colour and optionally a name. Skins, animations
// and attachments keep their file order.
class SkeletonData {
 public:
  // Parses `text`. On failure returns null and sets `error` to "<source>: <JSON path>: <reason>".
  [[nodiscard]] static std::shared_ptr<const SkeletonData> Parse(std::string_view text,
                                                                 const std::string& name,
                                                                 const std::string& source,
                                                                 std::string& error);
  // Reads and parses a file; the data's name is the file's stem.
  [[nodiscard]] static std::shared_ptr<const SkeletonData> Load(const std::filesystem::path& file,
                                                                std::string& error);

  [[nodiscard]] const std::string& Name() const { return _name; }
  [[nodiscard]] const std::string& Shape() const { return _shape; }
  [[nodiscard]] const std::vector<std::string>& Slots() const { return _slots; }
  [[nodiscard]] const std::vector<SkeletonSkin>& Skins() const { return _skins; }
  [[nodiscard]] const std::vector<AnimationClip>& Animations() const { return _animations; }
  [[nodiscard]] const std::vector<SkeletonAttachment>& Attachments() const { return _attachments; }
  [[nodiscard]] const SkeletonSkin& DefaultSkin() const;

  // Null when there is no such skin / animation.
  [[nodiscard]] const SkeletonSkin* FindSkin(std::string_view name) const;
  [[nodiscard]] const AnimationClip* FindAnimation(std::string_view name) const;
  // Null when nothing is worn at `slot`.
  [[nodiscard]] const SkeletonAttachment* FindAttachment(std::string_view slot) const;
  // -1 when the skeleton has no such slot.
  [[nodiscard]] int SlotIndex(std::string_view slot) const;

 private:
  std::string _name;
  std::string _shape;
  std::vector<std::string> _slots;
  std::vector<SkeletonSkin> _skins;
  std::vector<AnimationClip> _animations;
  std::vector<SkeletonAttachment> _attachments;
  std::size_t _defaultSkin = 0;
};

}  // namespace engine
