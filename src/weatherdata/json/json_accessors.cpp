// Typed reads and writes of JSON values, with their conversions and fallbacks.
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/text/text.h"
#include "weatherdata/json/json_value.h"

namespace wk {

namespace {

// Conversions of a number object to each width. Fractions are cut toward zero; doubles outside
// the 64-bit range saturate; narrower widths keep the low bits of the 64-bit value.
std::int64_t toInt64(const Value& n) {
  // An unsigned value above the signed range wraps here: 18446744073709551615 reads as -1.
  if (auto i = n.asInteger()) return *i;
  if (auto u = n.asUnsigned()) return static_cast<std::int64_t>(*u);
  if (auto b = n.asBool()) return *b ? 1 : 0;
  if (auto d = n.asDouble()) {
    // Casting a NaN or an out-of-range double to an integer is undefined behaviour, so both cases
    // are settled before the cast.
    if (std::isnan(*d)) return 0;
    // The bound is 2^63, which a double holds exactly and which is one past the largest int64.
    // Hence >= here and a strict < below, where -2^63 itself still fits.
    if (*d >= 9223372036854775808.0) return std::numeric_limits<std::int64_t>::max();
    if (*d < -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(*d);
  }
  return 0;
}

std::uint64_t toUInt64(const Value& n) {
  if (auto u = n.asUnsigned()) return *u;
  // A NaN or a negative double fails both comparisons and goes on to toInt64: NaN gives 0, and
  // -1.5 is cut to -1, which wraps to 18446744073709551615.
  if (auto d = n.asDouble()) {
    if (*d >= 18446744073709551616.0) return std::numeric_limits<std::uint64_t>::max();
    if (*d >= 0) return static_cast<std::uint64_t>(*d);
  }
  return static_cast<std::uint64_t>(toInt64(n));
}

double toDouble(const Value& n) {
  // Bool objects have no branch of their own; toInt64 turns them into 1 or 0. Whole numbers beyond
  // 2^53 may lose their lowest digits on this road.
  if (auto d = n.asDouble()) return *d;
  if (auto u = n.asUnsigned()) return static_cast<double>(*u);
  return static_cast<double>(toInt64(n));
}

template <class T>
T convert(const Value& n) {
  if constexpr (std::is_same_v<T, double>) {
    return toDouble(n);
  } else if constexpr (std::is_same_v<T, float>) {
    return static_cast<float>(toDouble(n));
  } else if constexpr (std::is_signed_v<T>) {
    // For an int8 only the low eight bits survive: 300 gives 44 and 200 gives -56.
    return static_cast<T>(toInt64(n));
  } else {
    return static_cast<T>(toUInt64(n));
  }
}

// A decimal number at the start of a text, after blanks: [+-]digits[.digits][(e|E)[+-]digits].
// Whole numbers stay integers; nullopt when no number starts there.
std::optional<Value> scanDecimal(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' ||
                             text[i] == '\r' || text[i] == '\f' || text[i] == '\v')) {
    ++i;
  }
  // Two starts are kept: this one includes the sign, for the double conversion, while intStart
  // lies behind it, for the unsigned one.
  const std::size_t start = i;
  // Moves i past a run of digits and returns how many there were, so zero means none stood here.
  auto digits = [&] {
    std::size_t from = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    return i - from;
  };
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const std::size_t intStart = i;
  std::size_t n = digits();
  bool whole = true;
  if (i < text.size() && text[i] == '.') {
    // Digits on one side of the point are enough: "5." and ".5" are both read, as doubles, while a
    // lone point is no number.
    std::size_t dot = i++;
    std::size_t f = digits();
    if (n + f == 0) return std::nullopt;
    if (f == 0) i = dot + 1;
    whole = false;
  } else if (n == 0) {
    return std::nullopt;
  }
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    // An exponent mark counts only with digits behind it. Otherwise i goes back to the mark, so
    // "12em" is still the integer 12, while "1e5" becomes a double.
    std::size_t mark = i++;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (digits() == 0) {
      i = mark;
    } else {
      whole = false;
    }
  }
  const char* b = text.data();
  // The magnitude is read without its sign into 64 unsigned bits. Up to INT64_MAX it is stored
  // signed, above that unsigned; a whole number too large for either falls through to the double
  // conversion below.
  if (whole) {
    std::uint64_t u = 0;
    auto r = std::from_chars(b + intStart, b + i, u);
    if (r.ec == std::errc()) {
      if (!negative && u <= static_cast<std::uint64_t>(INT64_MAX)) {
        return Value(static_cast<long long>(u));
      }
      if (!negative) return Value(static_cast<unsigned long long>(u));
      // A negative number may have a magnitude one larger than INT64_MAX. Subtracting from zero in
      // unsigned arithmetic reaches -9223372036854775808 without a signed overflow.
      if (u <= static_cast<std::uint64_t>(INT64_MAX) + 1) {
        return Value(static_cast<long long>(0 - u));
      }
    }
  }
  double d = 0;
  // std::from_chars takes a leading minus but not a leading plus, so the plus is stepped over.
  std::size_t from = start + (text[start] == '+' ? 1 : 0);
  auto r = std::from_chars(b + from, b + i, d);
  if (r.ec == std::errc::result_out_of_range) {
    // Beyond the double range: keep the sign, as a decimal parser overflowing would.
    bool small = false;
    // An exponent kept in the range has at least one digit behind it, so text[k + 1] exists. 1e400
    // gives infinity and 1e-400 gives 0.
    for (std::size_t k = from; k < i; ++k) {
      if (text[k] == 'e' || text[k] == 'E') small = text[k + 1] == '-';
    }
    d = small ? 0.0 : std::numeric_limits<double>::infinity();
    if (negative) d = -d;
  }
  return Value(d);
}

bool holdsPercentEscape(std::string_view s) {
  auto hex = [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
  };
  // Adding to i rather than subtracting from the size keeps texts shorter than three characters
  // from wrapping the unsigned bound.
  for (std::size_t i = 0; i + 2 < s.size(); ++i) {
    if (s[i] == '%' && hex(s[i + 1]) && hex(s[i + 2])) return true;
  }
  return false;
}

// Query characters stay as they are; everything else is escaped.
std::string percentEncodeForQuery(std::string_view s) {
  return text::percentEncoded(s, "!$&'()*+,/:;=?@");
}

}  // namespace

// ---- Collections ---------------------------------------------------------------------------

std::optional<std::vector<JSON>> JSON::array() const {
  if (type_ != Type::array) return std::nullopt;
  std::vector<JSON> out;
  if (unread_) {
    // Elements are made straight from the unread node, so containers nested in them stay unread
    // and the whole array is not built.
    for (const json::Node& e : unreadNode().elements()) out.push_back(fromNode(e));
    return out;
  }
  out.reserve(rawArray().size());
  for (const Value& e : rawArray()) out.emplace_back(e);
  return out;
}

std::vector<JSON> JSON::arrayValue() const {
  return array().value_or(std::vector<JSON>{});
}

const Array* JSON::arrayObject() const {
  // The pointer refers to storage held by this value or shared with its copies, so don't keep it
  // across a write to the value. An unread array is built here.
  return type_ == Type::array ? &rawArray() : nullptr;
}

void JSON::setArrayObject(std::optional<Array> a) {
  setObject(a ? Value(std::move(*a)) : Value(Null{}));
}

std::optional<std::map<std::string, JSON, std::less<>>> JSON::dictionary() const {
  if (type_ != Type::dictionary) return std::nullopt;
  std::map<std::string, JSON, std::less<>> out;
  if (unread_) {
    // Of repeated keys the last, as a dictionary read whole keeps.
    for (const auto& [key, e] : unreadNode().members())
      out.insert_or_assign(std::string(key), fromNode(e));
    return out;
  }
  // The end hint only saves a search; a key that belongs elsewhere would still be placed
  // correctly.
  for (const auto& [key, e] : rawDictionary()) out.emplace_hint(out.end(), key, JSON(e));
  return out;
}

std::map<std::string, JSON, std::less<>> JSON::dictionaryValue() const {
  return dictionary().value_or(std::map<std::string, JSON, std::less<>>{});
}

const Dictionary* JSON::dictionaryObject() const {
  return type_ == Type::dictionary ? &rawDictionary() : nullptr;
}

void JSON::setDictionaryObject(std::optional<Dictionary> d) {
  setObject(d ? Value(std::move(*d)) : Value(Null{}));
}

// ---- Text, bool, null, URL -----------------------------------------------------------------

std::optional<std::string> JSON::string() const {
  if (type_ != Type::string) return std::nullopt;
  return rawString_;
}

void JSON::setString(std::optional<std::string> s) {
  setObject(s ? Value(std::move(*s)) : Value(Null{}));
}

std::string JSON::stringValue() const {
  switch (type_) {
    case Type::string:
      return rawString_;
    case Type::number:
      // The dereference holds because the writer has a text for every number and the default depth
      // is not negative.
      return *rawString(StringEncoding::utf8);
    case Type::bool_:
      return rawBool_ ? "true" : "false";
    default:
      return {};
  }
}

std::optional<bool> JSON::bool_() const {
  if (type_ != Type::bool_) return std::nullopt;
  return rawBool_;
}

void JSON::setBool(std::optional<bool> b) {
  setObject(b ? Value(*b) : Value(Null{}));
}

// Numbers are true when not zero, but texts only when they match the list below: the number 2 is
// true and the text "2" is false. Blanks around a text are not trimmed, and null and containers
// are false.
bool JSON::boolValue() const {
  switch (type_) {
    case Type::bool_:
      return rawBool_;
    case Type::number:
      return toDouble(rawNumber_) != 0;
    case Type::string: {
      auto lower = [](std::string_view s) {
        std::string out(s);
        for (char& c : out) {
          if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        }
        return out;
      };
      const std::string t = lower(rawString_);
      for (std::string_view candidate : {"true", "y", "t", "yes", "1"}) {
        if (t == candidate) return true;
      }
      return false;
    }
    default:
      return false;
  }
}

std::optional<Null> JSON::null_() const {
  // A value of unknown type is not null here, although object() returns a null for it.
  if (type_ != Type::null) return std::nullopt;
  return Null{};
}

void JSON::setNull(const std::any&) {
  setObject(Value(Null{}));
}

// One valid escape anywhere makes the whole text count as already encoded, so its % signs are not
// escaped a second time. A text without one is encoded first, and a text that strict parsing then
// refuses gives nullopt.
std::optional<QUrl> JSON::url() const {
  if (type_ != Type::string) return std::nullopt;
  std::string text =
      holdsPercentEscape(rawString_) ? rawString_ : percentEncodeForQuery(rawString_);
  QUrl u(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), QUrl::StrictMode);
  if (!u.isValid()) return std::nullopt;
  return u;
}

void JSON::setUrl(const std::optional<QUrl>& u) {
  if (!u) {
    setObject(Value(Null{}));
    return;
  }
  setString(u->toEncoded().toStdString());
}

// ---- Numbers -------------------------------------------------------------------------------

std::optional<Value> JSON::number() const {
  // A bool counts as 1 or 0, but a text is never parsed here; numberValue does that.
  if (type_ == Type::bool_) return Value(rawBool_ ? 1 : 0);
  if (type_ == Type::number) return rawNumber_;
  return std::nullopt;
}

void JSON::setNumber(std::optional<Value> n) {
  setObject(n ? *n : Value(Null{}));
}

// Reads a number from the start of a text and ignores what follows: "12 km" gives 12 and "abc"
// gives the integer 0. Null, containers and unknown values give the double 0.0.
Value JSON::numberValue() const {
  switch (type_) {
    case Type::number:
      return rawNumber_;
    case Type::bool_:
      return Value(rawBool_ ? 1 : 0);
    case Type::string: {
      auto parsed = scanDecimal(rawString_);
      if (!parsed || (parsed->asDouble() && std::isnan(*parsed->asDouble()))) return Value(0);
      return *parsed;
    }
    default:
      return Value(0.0);
  }
}

namespace {
template <class T>
Value storedNumber(T x) {
  if constexpr (std::is_same_v<T, double>) {
    return Value(x);
  } else if constexpr (std::is_same_v<T, float>) {
    // Kept as the double the float's shortest text names, so 0.1f reads back as 0.1.
    char buf[32];
    // Widening 0.1f directly would store about 0.10000000149. Writing the shortest text and
    // reading it as a double stores 0.1 instead.
    auto r = std::to_chars(buf, buf + sizeof buf, x);
    double d = x;
    std::from_chars(buf, r.ptr, d);
    return Value(d);
  } else if constexpr (std::is_signed_v<T>) {
    // Unsigned inputs take the signed form whenever they fit, the same choice scanDecimal makes;
    // only values above INT64_MAX are stored unsigned.
    return Value(static_cast<long long>(x));
  } else if (static_cast<std::uint64_t>(x) <= static_cast<std::uint64_t>(INT64_MAX)) {
    return Value(static_cast<long long>(x));
  } else {
    return Value(static_cast<unsigned long long>(x));
  }
}
}  // namespace

// The optional getter goes through number() and so refuses texts, while the value getter goes
// through numberValue() and parses them: for the text "42", int_() is nullopt and intValue() is
// 42. Setting nullopt stores a null.
#define WK_JSON_NUMBER_ACCESSORS(T, opt, val, setOpt)   \
  std::optional<T> JSON::opt() const {                  \
    auto n = number();                                  \
    if (!n) return std::nullopt;                        \
    return convert<T>(*n);                              \
  }                                                     \
  T JSON::val() const {                                 \
    return convert<T>(numberValue());                   \
  }                                                     \
  void JSON::setOpt(std::optional<T> x) {               \
    setObject(x ? storedNumber<T>(*x) : Value(Null{})); \
  }
WK_JSON_NUMBER_ACCESSORS(double, double_, doubleValue, setDouble)
WK_JSON_NUMBER_ACCESSORS(float, float_, floatValue, setFloat)
WK_JSON_NUMBER_ACCESSORS(std::int64_t, int_, intValue, setInt)
WK_JSON_NUMBER_ACCESSORS(std::uint64_t, uInt, uIntValue, setUInt)
WK_JSON_NUMBER_ACCESSORS(std::int8_t, int8, int8Value, setInt8)
WK_JSON_NUMBER_ACCESSORS(std::uint8_t, uInt8, uInt8Value, setUInt8)
WK_JSON_NUMBER_ACCESSORS(std::int16_t, int16, int16Value, setInt16)
WK_JSON_NUMBER_ACCESSORS(std::uint16_t, uInt16, uInt16Value, setUInt16)
WK_JSON_NUMBER_ACCESSORS(std::int32_t, int32, int32Value, setInt32)
WK_JSON_NUMBER_ACCESSORS(std::uint32_t, uInt32, uInt32Value, setUInt32)
WK_JSON_NUMBER_ACCESSORS(std::int64_t, int64, int64Value, setInt64)
WK_JSON_NUMBER_ACCESSORS(std::uint64_t, uInt64, uInt64Value, setUInt64)
#undef WK_JSON_NUMBER_ACCESSORS

}  // namespace wk
