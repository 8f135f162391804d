#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace engine {

// A list of references seen through reflection.
class RefListSlot {
 public:
  virtual ~RefListSlot() = default;
  [[nodiscard]] virtual std::size_t Size() const = 0;
  virtual void Resize(std::size_t size) = 0;
  virtual RefSlot& At(std::size_t index) = 0;
};

class FieldVisitor;

// Whether `Visitor` has a Value overload for V. A concept outside the class, with the visitor as
// a parameter: a requires-clause that looks into a class still being defined is accepted by g++
// but not by clang.
template <class Visitor, class V>
concept TakesValue = requires(Visitor& v, std::string_view n, V& x) {
  v.Value(n, x);
};

// The closed range an authored number must lie in; content with a number outside it is refused,
// naming the range. Every number and enum a component reflects has one: WORLD, the default,
// bounds what has no narrower meaning (a position, an offset) to what the world can hold; the
// others say what the number means.
struct Range {
  double min = 0;
  double max = 0;

  // Far beyond any level (a few dozen units across) or canvas (thousands of units), and far
  // within what a float holds exactly enough to compute with.
  static constexpr double WORLD_LIMIT = 1e6;
  static constexpr Range World() { return {-WORLD_LIMIT, WORLD_LIMIT}; }
  // A size, distance, speed or count: from 0 to `max`.
  static constexpr Range UpTo(double max = WORLD_LIMIT) { return {0, max}; }
  // A fraction, an alpha, a volume.
  static constexpr Range Fraction() { return {0, 1}; }
  // Seconds a delay or a duration lasts: up to an hour.
  static constexpr Range Seconds() { return {0, 3600}; }
  // A physics layer mask.
  static constexpr Range Mask() { return {0, 2147483647.0}; }
  // An angle in degrees, one full turn.
  static constexpr Range Turn() { return {0, 360}; }

  [[nodiscard]] bool Holds(double value) const { return value >= min && value <= max; }
  // "expected a number from 0 to 3600"
  [[nodiscard]] std::string Describe() const {
    return "expected a number from " + Text(min) + " to " + Text(max);
  }

 private:
  static std::string Text(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
  }
};

// The numbers a field may hold, each checked against the field's range.
template <class V>
concept Ranged = std::is_same_v<V, int> || std::is_same_v<V, float> || std::is_same_v<V, Vec2> ||
    std::is_same_v<V, std::vector<int>> || std::is_same_v<V, std::vector<float>> ||
    std::is_same_v<V, std::vector<Vec2>>;

// A list of plain records (each with a Reflect member) seen through reflection.
class RecordListSlot {
 public:
  virtual ~RecordListSlot() = default;
  [[nodiscard]] virtual std::size_t Size() const = 0;
  virtual void Resize(std::size_t size) = 0;
  virtual void VisitAt(std::size_t index, FieldVisitor& visitor) = 0;
};

// Walks the named fields of a component or record. Components list their authored fields in
// Reflect(); one list serves the content loader, template copying and any inspector. A visitor
// overrides only the kinds it cares about.
class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;

  virtual void Value(std::string_view, bool&) {}
  virtual void Value(std::string_view, int&) {}
  virtual void Value(std::string_view, float&) {}
  virtual void Value(std::string_view, std::string&) {}
  virtual void Value(std::string_view, Vec2&) {}
  virtual void Value(std::string_view, Color&) {}
  virtual void Value(std::string_view, std::vector<int>&) {}
  virtual void Value(std::string_view, std::vector<float>&) {}
  virtual void Value(std::string_view, std::vector<std::string>&) {}
  virtual void Value(std::string_view, std::vector<Vec2>&) {}
  virtual void Reference(std::string_view, RefSlot&) {}
  virtual void References(std::string_view, RefListSlot&) {}
  virtual void Records(std::string_view, RecordListSlot&) {}
  // A single nested record: its fields are visited under `name`.
  virtual void BeginRecord(std::string_view) {}
  virtual void EndRecord() {}
  // Every number of field `name` (just visited) must lie in `range`.
  virtual void Bound(std::string_view, Range) {}

  // An enum's values run from 0 to `last`; each enum field names its last value.
  template <class E>
  requires std::is_enum_v<E>
  void Field(std::string_view name, E& value, E last) {
    int raw = static_cast<int>(value);
    Value(name, raw);
    Bound(name, {0, static_cast<double>(last)});
    value = static_cast<E>(raw);
  }
  template <class V>
  requires Ranged<V>
  void Field(std::string_view name, V& value, Range range = Range::World()) {
    Value(name, value);
    Bound(name, range);
  }
  template <class V>
  requires(!std::is_enum_v<V>) &&
      (!Ranged<V>)&&TakesValue<FieldVisitor, V> void Field(std::string_view name, V& value) {
    Value(name, value);
  }
  template <class T>
  void Field(std::string_view name, Ref<T>& ref);
  template <class T>
  void Field(std::string_view name, std::vector<Ref<T>>& refs);
  template <class R>
  requires requires(R& r, FieldVisitor& v) { r.Reflect(v); }
  void Field(std::string_view name, std::vector<R>& records);
  template <class R>
  requires requires(R& r, FieldVisitor& v) { r.Reflect(v); }
  void Field(std::string_view name, R& record) {
    BeginRecord(name);
    record.Reflect(*this);
    EndRecord();
  }
};

template <class T>
class TypedRefSlot final : public RefSlot {
 public:
  explicit TypedRefSlot(Ref<T>& ref) : _ref(ref) {}

  const void* Target() const override {
    T* target = _ref.Get();
    if constexpr (std::is_same_v<T, Object>) {
      return target;
    } else {
      return static_cast<const Component*>(target);
    }
  }
  bool PointsToObject() const override { return std::is_same_v<T, Object>; }
  bool AssignObject(const std::shared_ptr<Object>& object) override {
    if constexpr (std::is_same_v<T, Object>) {
      _ref = Ref<Object>(object);
      return object != nullptr;
    } else {
      _ref = Ref<T>(object ? object->template GetComponent<T>() : nullptr);
      return static_cast<bool>(_ref);
    }
  }
  bool AssignComponent(const std::shared_ptr<Component>& component) override {
    if constexpr (std::is_same_v<T, Object>) {
      return false;
    } else {
      _ref = Ref<T>(std::dynamic_pointer_cast<T>(component));
      return static_cast<bool>(_ref);
    }
  }
  void Clear() override { _ref.Reset(); }

 private:
  Ref<T>& _ref;
};

template <class T>
class TypedRefListSlot final : public RefListSlot {
 public:
  explicit TypedRefListSlot(std::vector<Ref<T>>& refs) : _refs(refs) {}
  std::size_t Size() const override { return _refs.size(); }
  void Resize(std::size_t size) override { _refs.resize(size); }
  RefSlot& At(std::size_t index) override {
    _slot = std::make_unique<TypedRefSlot<T>>(_refs[index]);
    return *_slot;
  }

 private:
  std::vector<Ref<T>>& _refs;
  std::unique_ptr<TypedRefSlot<T>> _slot;
};

template <class R>
class TypedRecordListSlot final : public RecordListSlot {
 public:
  explicit TypedRecordListSlot(std::vector<R>& records) : _records(records) {}
  std::size_t Size() const override { return _records.size(); }
  void Resize(std::size_t size) override { _records.resize(size); }
  void VisitAt(std::size_t index, FieldVisitor& visitor) override {
    _records[index].Reflect(visitor);
  }

 private:
  std::vector<R>& _records;
};

template <class T>
void FieldVisitor::Field(std::string_view name, Ref<T>& ref) {
  TypedRefSlot<T> slot(ref);
  Reference(name, slot);
}

template <class T>
void FieldVisitor::Field(std::string_view name, std::vector<Ref<T>>& refs) {
  TypedRefListSlot<T> slot(refs);
  References(name, slot);
}

template <class R>
requires requires(R& r, FieldVisitor& v) {
  r.Reflect(v);
}
void FieldVisitor::Field(std::string_view name, std::vector<R>& records) {
  TypedRecordListSlot<R> slot(records);
  Records(name, slot);
}

}  // namespace engine
