#include "engine/animation/Skeleton.h"

#include "engine/util/Log.h"

namespace engine {

namespace {

constexpr std::string_view DEFAULT_SKIN_NAME = "default";

}  // namespace

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : _data(std::move(data)) {
  if (!_data) return;
  // The default skin is an element of the Skins() vector, so subtracting the vector's start gives
  // its index, such as 1 for the second skin.
  _skinIndex = static_cast<std::size_t>(&_data->DefaultSkin() - _data->Skins().data());
  SetSlotsToSetupPose();
}

const SkeletonSkin* Skeleton::Skin() const {
  if (!_data || _skinIndex >= _data->Skins().size()) return nullptr;
  return &_data->Skins()[_skinIndex];
}

bool Skeleton::SetSkin(std::string_view name) {
  if (!_data) return false;
  const SkeletonSkin* skin = _data->FindSkin(name);
  // A skeleton may name its default skin anything; "default" and "" always reach it, unless
  // the data has a skin that really is called "default".
  if (!skin && (name.empty() || name == DEFAULT_SKIN_NAME)) skin = &_data->DefaultSkin();
  if (!skin) {
    Log::Warning("skeleton ", _data->Name(), ": no skin \"", name, "\"");
    return false;
  }
  _skinIndex = static_cast<std::size_t>(skin - _data->Skins().data());
  SetSlotsToSetupPose();
  return true;
}

const std::string& Skeleton::SkinName() const {
  static const std::string NONE;
  const SkeletonSkin* skin = Skin();
  return skin ? skin->name : NONE;
}

Color Skeleton::SlotColor(std::string_view slot) const {
  int index = _data ? _data->SlotIndex(slot) : -1;
  return index < 0 ? Color{} : _slotColors[static_cast<std::size_t>(index)];
}

void Skeleton::SetSlotColor(std::string_view slot, Color color) {
  // A slot's index in the data is also its place in _slotColors, because skins store their colours
  // in slot order. Without data the index is -1 and nothing is written.
  int index = _data ? _data->SlotIndex(slot) : -1;
  if (index >= 0) _slotColors[static_cast<std::size_t>(index)] = color;
}

void Skeleton::SetToSetupPose() {
  SetPose({}, 0);
  SetSlotsToSetupPose();
}

void Skeleton::SetSlotsToSetupPose() {
  const SkeletonSkin* skin = Skin();
  _slotColors = skin ? skin->slotColors : std::vector<Color>{};
}

// Posed every frame, mostly in the animation it already holds: the name is copied only when it
// changes.
void Skeleton::SetPose(const std::string& animation, float time) {
  if (_poseAnimation != animation) _poseAnimation = animation;
  _poseTime = time;
}

}  // namespace engine
