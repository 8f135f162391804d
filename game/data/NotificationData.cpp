/*
 * Turns the JSON reminder schedule into nested structs by walking down one level at a time:
 * FromJson takes the list of days, ReadDay the times of a day, ReadInfo the texts of a time. At
 * each level below the top, ReadFields checks the object and fills its plain fields, then hands
 * back the nested list for the caller to loop over. The first problem stops the whole read, and
 * the half-filled result is dropped.
 */
#include "game/data/NotificationData.h"

#include "game/core/JsonDocument.h"
#include "game/core/JsonFieldReader.h"

namespace Data {

namespace {

using nlohmann::json;

// Reads the scalar fields of `record` from `item`, refusing keys that are neither one of them
// nor `listKey`. With a `listKey`, `list` is set to that member, a list of at least one entry.
template <class R>
bool ReadFields(const json& item, const std::string& source, const std::string& path, R& record,
                const char* listKey, const json*& list, std::string& error) {
  if (!item.is_object()) {
    error = source + ": " + path + ": must be an object";
    return false;
  }
  Core::JsonFieldReader reader(item, source, path, Core::JsonFieldReader::Absent::Refused);
  if (!reader.Read(record, error)) return false;
  for (auto& [key, value] : item.items()) {
    // A null `listKey` has to be ruled out before the comparison, which would otherwise read
    // through a null pointer.
    if (!reader.IsField(key) && !(listKey && key == listKey)) {
      error = reader.Problem(key, "unknown key");
      return false;
    }
  }
  if (!listKey) return true;
  auto found = item.find(listKey);
  if (found == item.end() || !found->is_array() || found->empty()) {
    error = reader.Problem(listKey, "must be a list of at least one entry");
    return false;
  }
  // Points into `item` instead of copying, so the list is usable only while the document lives.
  list = &*found;
  return true;
}

bool ReadInfo(const json& item, const std::string& source, const std::string& path,
              NotificationInfo& info, std::string& error) {
  const json* contents = nullptr;
  if (!ReadFields(item, source, path, info, "contents", contents, error)) return false;
  // Sized once up front, so entry i of the JSON list is read straight into element i.
  info.contents.resize(contents->size());
  for (std::size_t i = 0; i < contents->size(); ++i) {
    std::string at = path + "/contents/" + std::to_string(i);
    const json* none = nullptr;
    // A text holds no nested list: the null key makes ReadFields return early, leaving `none`
    // null.
    if (!ReadFields((*contents)[i], source, at, info.contents[i], nullptr, none, error)) {
      return false;
    }
  }
  return true;
}

bool ReadDay(const json& item, const std::string& source, const std::string& path,
             Notification& day, std::string& error) {
  const json* infos = nullptr;
  if (!ReadFields(item, source, path, day, "info", infos, error)) return false;
  day.info.resize(infos->size());
  for (std::size_t i = 0; i < infos->size(); ++i) {
    // The path grows with the descent: the second time of the first day is reported under
    // /notifications/0/info/1.
    if (!ReadInfo((*infos)[i], source, path + "/info/" + std::to_string(i), day.info[i], error)) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::filesystem::path NotificationData::DefaultFile() {
  return std::filesystem::path(KAVELO_CONTENT_DIR) / FILE_NAME;
}

std::optional<NotificationData> NotificationData::FromJson(const json& document,
                                                           const std::string& source,
                                                           std::string& error) {
  constexpr const char* LIST_KEY = "notifications";
  // contains() must come before the const operator[], which requires the key to exist.
  if (!document.is_object() || !document.contains(LIST_KEY) || !document[LIST_KEY].is_array()) {
    error =
        source + ": /" + LIST_KEY + ": the schedule is an object with a list \"" + LIST_KEY + "\"";
    return std::nullopt;
  }
  for (auto& [key, value] : document.items()) {
    if (key != LIST_KEY) {
      error = source + ": /" + key + ": unknown key";
      return std::nullopt;
    }
  }
  const json& days = document[LIST_KEY];
  NotificationData data;
  // An empty list passes here and gives a schedule without days, whereas an empty "info" or
  // "contents" is refused.
  data.notifications.resize(days.size());
  for (std::size_t i = 0; i < days.size(); ++i) {
    std::string path = std::string("/") + LIST_KEY + "/" + std::to_string(i);
    if (!ReadDay(days[i], source, path, data.notifications[i], error)) return std::nullopt;
  }
  return data;
}

std::optional<NotificationData> NotificationData::Load(const std::filesystem::path& file,
                                                       std::string& error) {
  auto document = Core::JsonDocument::Load(file, error);
  if (!document) return std::nullopt;
  return FromJson(*document, file.string(), error);
}

}  // namespace Data
