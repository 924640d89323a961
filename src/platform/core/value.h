// Value: the property-list value the settings store, notifications and bundle metadata carry.
// Number kinds stay apart: a bool is never the integer 1, and an integer never a double, so a
// setting written as true reads back as a bool. Accessors of the wrong kind return nullptr or
// the fallback; they never throw.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/flat_dictionary.h"

namespace wk {

// Seconds since 2001-01-01 00:00:00 UTC, the epoch every stored date uses.
struct DateValue {
  double secondsSinceReferenceDate = 0;
  friend bool operator==(const DateValue&, const DateValue&) = default;
};

struct Bytes {
  std::vector<std::uint8_t> data;
  friend bool operator==(const Bytes&, const Bytes&) = default;
};

struct Null {
  friend bool operator==(Null, Null) { return true; }
};

class Value;
using Array = std::vector<Value>;
using Dictionary = FlatDictionary<Value>;

class Value {
 public:
  enum class Kind {
    Absent,
    Null,
    Bool,
    Integer,
    Unsigned,
    Double,
    String,
    Bytes,
    Date,
    Array,
    Dictionary
  };

  Value() = default;  // absent
  Value(Null) : v_(wk::Null{}) {}
  Value(bool b) : v_(b) {}
  Value(int i) : v_(std::int64_t{i}) {}
  Value(long i) : v_(std::int64_t{i}) {}
  Value(long long i) : v_(static_cast<std::int64_t>(i)) {}
  Value(unsigned u) : v_(std::uint64_t{u}) {}
  Value(unsigned long u) : v_(static_cast<std::uint64_t>(u)) {}
  Value(unsigned long long u) : v_(static_cast<std::uint64_t>(u)) {}
  Value(double d) : v_(d) {}
  Value(float f) : v_(static_cast<double>(f)) {}
  Value(std::string s) : v_(std::move(s)) {}
  Value(std::string_view s) : v_(std::in_place_type<std::string>, s) {}
  Value(const char* s) : v_(std::in_place_type<std::string>, s) {}
  Value(wk::Bytes b) : v_(std::move(b)) {}
  Value(DateValue d) : v_(d) {}
  Value(wk::Array a) : v_(std::make_shared<wk::Array>(std::move(a))) {}
  Value(wk::Dictionary d) : v_(std::make_shared<wk::Dictionary>(std::move(d))) {}

  Kind kind() const { return static_cast<Kind>(v_.index()); }
  bool isAbsent() const { return kind() == Kind::Absent; }
  bool isNumber() const {
    return kind() == Kind::Integer || kind() == Kind::Unsigned || kind() == Kind::Double;
  }

  const bool* asBool() const { return std::get_if<bool>(&v_); }
  const std::int64_t* asInteger() const { return std::get_if<std::int64_t>(&v_); }
  const std::uint64_t* asUnsigned() const { return std::get_if<std::uint64_t>(&v_); }
  const double* asDouble() const { return std::get_if<double>(&v_); }
  const std::string* asString() const { return std::get_if<std::string>(&v_); }
  const wk::Bytes* asBytes() const { return std::get_if<wk::Bytes>(&v_); }
  const DateValue* asDate() const { return std::get_if<DateValue>(&v_); }
  const wk::Array* asArray() const;
  const wk::Dictionary* asDictionary() const;

  // Copy-on-write mutable access; creates the container when the value is absent.
  wk::Array& mutableArray();
  wk::Dictionary& mutableDictionary();

  // Number coercions as the settings store reads them: bool -> 0/1, numeric strings are
  // scanned, anything else is the fallback.
  std::int64_t toInteger(std::int64_t fallback = 0) const;
  double toDouble(double fallback = 0) const;
  bool toBool(bool fallback = false) const;

  // Dictionary member; absent when this is not a dictionary or has no such key.
  const Value& operator[](std::string_view key) const;

  friend bool operator==(const Value& a, const Value& b);

 private:
  using ArrayPtr = std::shared_ptr<wk::Array>;
  using DictPtr = std::shared_ptr<wk::Dictionary>;
  struct AbsentTag {
    friend bool operator==(AbsentTag, AbsentTag) { return true; }
  };
  std::variant<AbsentTag, wk::Null, bool, std::int64_t, std::uint64_t, double, std::string,
               wk::Bytes, DateValue, ArrayPtr, DictPtr>
      v_;
};

// Text of a number without the process locale: 21.0 -> "21", 0.5 -> "0.5", 1e21 -> "1e+21".
std::string numberText(double d);
std::string numberText(std::int64_t i);
std::string numberText(std::uint64_t u);

// Parses a whole text as a number ("12", "-3.5", "1e3") without the process locale.
bool parseNumber(std::string_view text, double& out);

}  // namespace wk
