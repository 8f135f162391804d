/*
 * Turns the JSON text of a skeletal figure into a shared, read-only SkeletonData and answers
 * lookups by name on it. Parse runs the section readers in a fixed order, slots before skins
 * because each skin is checked against the slot list, and resolves the default skin last. The
 * readers share one Problems object and stop at the first fault, so a caller gets either complete
 * data or null with one message. The Find methods return pointers into the data's own lists, which
 * hold only as long as the data does.
 */
#include "engine/animation/SkeletonData.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/content/JsonValues.h"
#include "engine/util/JsonText.h"
#include "engine/util/TextFile.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

// Collects the first problem of a document as "<source>: <path>: <reason>".
class Problems {
 public:
  explicit Problems(const std::string& source) : _source(source) {}

  // Returns false in every case, so a reader can report and leave in one statement and Parse can
  // write `ok || Fail(...)`. Later calls don't replace the first message. An empty path stands for
  // the document root: source "boy.json" gives "boy.json: /: expected an object".
  bool Fail(const std::string& path, const std::string& reason) {
    if (_message.empty()) _message = _source + ": " + (path.empty() ? "/" : path) + ": " + reason;
    return false;
  }
  [[nodiscard]] const std::string& Message() const { return _message; }

 private:
  // Held by reference, so the source string must outlive this object; in Parse it is the caller's
  // argument and does.
  const std::string& _source;
  std::string _message;
};

// Fills `slots` in file order, which fixes the index every skin's colour list uses.
bool ReadSlots(const Json& document, std::vector<std::string>& slots, Problems& problems) {
  auto found = document.find("slots");
  if (found == document.end() || !found->is_array() || found->empty()) {
    return problems.Fail("/slots", "expected a non-empty list of slot names");
  }
  for (std::size_t i = 0; i < found->size(); ++i) {
    const Json& slot = (*found)[i];
    std::string path = "/slots/" + std::to_string(i);
    if (!slot.is_string() || slot.get<std::string>().empty()) {
      return problems.Fail(path, "expected a slot name");
    }
    // Lookup by name stops at the first match, so a second slot of the same name could never be
    // reached.
    if (std::find(slots.begin(), slots.end(), slot.get<std::string>()) != slots.end()) {
      return problems.Fail(path, "slot \"" + slot.get<std::string>() + "\" listed twice");
    }
    slots.push_back(slot.get<std::string>());
  }
  return true;
}

bool ReadSkin(const std::string& name, const Json& colours, const std::vector<std::string>& slots,
              SkeletonSkin& skin, Problems& problems) {
  std::string path = "/skins/" + name;
  if (!colours.is_object()) return problems.Fail(path, "expected an object of slot -> colour");
  skin.name = name;
  // Unknown slots are looked for first, so a misspelt one is reported under the name in the file
  // and not as a missing colour.
  for (const auto& [slot, value] : colours.items()) {
    if (std::find(slots.begin(), slots.end(), slot) == slots.end()) {
      return problems.Fail(path + "/" + slot, "no such slot");
    }
  }
  // Walks the slot list, not the skin's own keys, so slotColors[i] belongs to slots[i]. With slots
  // body, head and a skin that lists head first, body's colour still lands at index 0.
  for (const std::string& slot : slots) {
    auto value = colours.find(slot);
    if (value == colours.end()) return problems.Fail(path + "/" + slot, "missing colour");
    Color colour;
    if (!value->is_string() || !JsonValues::ReadHexColor(value->get<std::string>(), colour)) {
      return problems.Fail(path + "/" + slot, "expected \"#rrggbb\" or \"#rrggbbaa\"");
    }
    skin.slotColors.push_back(colour);
  }
  return true;
}

bool ReadSkins(const Json& document, const std::vector<std::string>& slots,
               std::vector<SkeletonSkin>& skins, Problems& problems) {
  auto found = document.find("skins");
  if (found == document.end() || !found->is_object() || found->empty()) {
    return problems.Fail("/skins", "expected a non-empty object of skin name -> colours");
  }
  // The ordered JSON type yields skins as written, which makes index 0 the first skin in the file.
  for (const auto& [name, colours] : found->items()) {
    SkeletonSkin skin;
    if (!ReadSkin(name, colours, slots, skin, problems)) return false;
    skins.push_back(std::move(skin));
  }
  return true;
}

bool ReadAnimations(const Json& document, std::vector<AnimationClip>& clips, Problems& problems) {
  auto found = document.find("animations");
  if (found == document.end() || !found->is_object()) {
    return problems.Fail("/animations", "expected an object of animation name -> {duration}");
  }
  for (const auto& [name, clip] : found->items()) {
    std::string path = "/animations/" + name + "/duration";
    auto duration = clip.is_object() ? clip.find("duration") : clip.end();
    // The object test comes first, so `duration` is only dereferenced once it is known to point at
    // a member.
    if (!clip.is_object() || duration == clip.end() || !duration->is_number()) {
      return problems.Fail(path, "expected a duration in seconds");
    }
    if (duration->get<double>() <= 0) return problems.Fail(path, "must be above 0");
    clips.push_back({name, duration->get<float>()});
  }
  return true;
}

bool ReadAttachments(const Json& document, std::vector<SkeletonAttachment>& attachments,
                     Problems& problems) {
  auto found = document.find("attachments");
  if (found == document.end()) return true;
  if (!found->is_object()) {
    return problems.Fail("/attachments", "expected an object of slot -> {name, color}");
  }
  for (const auto& [slot, item] : found->items()) {
    std::string path = "/attachments/" + slot;
    if (!item.is_object()) return problems.Fail(path, "expected {\"name\": ..., \"color\": ...}");
    // Rejecting other keys makes a slip such as "colour" fail at its own path.
    for (const auto& [key, value] : item.items()) {
      if (key != "name" && key != "color") return problems.Fail(path + "/" + key, "unknown key");
    }
    SkeletonAttachment attachment;
    // The slot is not checked against the skeleton's slot list: an attachment may sit at a place
    // no skin colours.
    attachment.slot = slot;
    auto name = item.find("name");
    if (name != item.end()) {
      if (!name->is_string() || name->get<std::string>().empty()) {
        return problems.Fail(path + "/name", "expected a name");
      }
      attachment.name = name->get<std::string>();
    }
    auto colour = item.find("color");
    if (colour == item.end() || !colour->is_string() ||
        !JsonValues::ReadHexColor(colour->get<std::string>(), attachment.color)) {
      return problems.Fail(path + "/color", "expected \"#rrggbb\" or \"#rrggbbaa\"");
    }
    attachments.push_back(std::move(attachment));
  }
  return true;
}

// An absent key counts as success and leaves `value` as it was, so a missing "defaultSkin" stays
// empty in Parse.
bool ReadOptionalString(const Json& document, const char* key, std::string& value,
                        Problems& problems) {
  auto found = document.find(key);
  if (found == document.end()) return true;
  if (!found->is_string()) return problems.Fail(std::string("/") + key, "expected a string");
  value = found->get<std::string>();
  return true;
}

}  // namespace

std::shared_ptr<const SkeletonData> SkeletonData::Parse(std::string_view text,
                                                        const std::string& name,
                                                        const std::string& source,
                                                        std::string& error) {
  Problems problems(source);
  std::string parseError;
  std::optional<Json> parsed = JsonText::Parse<Json>(text, parseError);
  // When parsing failed this is a null value that no reader touches, because `read` is already
  // false.
  Json document = parsed ? std::move(*parsed) : Json();
  auto data = std::make_shared<SkeletonData>();
  data->_name = name;
  std::string defaultSkin;
  bool read = parsed || problems.Fail("", parseError);
  read = read && (document.is_object() || problems.Fail("", "expected an object"));
  // The && chain stops at the first failing reader, so ReadSkins never sees a partial slot list.
  read = read && ReadOptionalString(document, "shape", data->_shape, problems) &&
         ReadOptionalString(document, "defaultSkin", defaultSkin, problems) &&
         ReadSlots(document, data->_slots, problems) &&
         ReadSkins(document, data->_slots, data->_skins, problems) &&
         ReadAnimations(document, data->_animations, problems) &&
         ReadAttachments(document, data->_attachments, problems);
  if (read && !defaultSkin.empty()) {
    const SkeletonSkin* skin = data->FindSkin(defaultSkin);
    read = skin || problems.Fail("/defaultSkin", "no skin \"" + defaultSkin + "\"");
    // Kept as a position: the third skin gives 2. Without a "defaultSkin" the index stays 0, the
    // first skin.
    if (skin) data->_defaultSkin = static_cast<std::size_t>(skin - data->_skins.data());
  }
  if (!read) {
    error = problems.Message();
    return nullptr;
  }
  return data;
}

// For "skeletons/boy.json" the data is named "boy", while messages carry the whole path.
std::shared_ptr<const SkeletonData> SkeletonData::Load(const std::filesystem::path& file,
                                                       std::string& error) {
  std::optional<std::string> text = TextFile::Read(file, error);
  if (!text) return nullptr;
  return Parse(*text, file.stem().string(), file.string(), error);
}

// Parsed data has at least one skin; the static empty one gives default-constructed data something
// to return by reference.
const SkeletonSkin& SkeletonData::DefaultSkin() const {
  static const SkeletonSkin NO_SKIN;
  return _skins.empty() ? NO_SKIN : _skins[_defaultSkin];
}

// The result points into _skins, so subtracting Skins().data() gives its index, as Parse and
// Skeleton do.
const SkeletonSkin* SkeletonData::FindSkin(std::string_view name) const {
  for (const SkeletonSkin& skin : _skins) {
    if (skin.name == name) return &skin;
  }
  return nullptr;
}

const AnimationClip* SkeletonData::FindAnimation(std::string_view name) const {
  for (const AnimationClip& clip : _animations) {
    if (clip.name == name) return &clip;
  }
  return nullptr;
}

const SkeletonAttachment* SkeletonData::FindAttachment(std::string_view slot) const {
  for (const SkeletonAttachment& attachment : _attachments) {
    if (attachment.slot == slot) return &attachment;
  }
  return nullptr;
}

// The index also selects the slot's colour in each skin's slotColors.
int SkeletonData::SlotIndex(std::string_view slot) const {
  for (std::size_t i = 0; i < _slots.size(); ++i) {
    if (_slots[i] == slot) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace engine
