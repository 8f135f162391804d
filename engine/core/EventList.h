#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A list of callbacks raised together (click lists, change lists, app-state notices).
// Raising walks a copy, so a callback may add or remove callbacks safely.
template <class... Args>
class EventList {
 public:
  using Callback = std::function<void(Args...)>;
  using Token = std::uint64_t;

  Token Add(Callback callback) {
    Token token = ++_lastToken;
    _entries.push_back({token, std::move(callback)});
    return token;
  }
  void Remove(Token token) {
    std::erase_if(_entries, [token](const Entry& e) { return e.token == token; });
  }
  void Clear() { _entries.clear(); }
  [[nodiscard]] bool Empty() const { return _entries.empty(); }
  [[nodiscard]] std::size_t Count() const { return _entries.size(); }

  void Raise(Args... args) const {
    auto snapshot = _entries;
    for (auto& entry : snapshot) entry.callback(args...);
  }

 private:
  struct Entry {
    Token token;
    Callback callback;
  };
  std::vector<Entry> _entries;
  Token _lastToken = 0;
};

}  // namespace engine
