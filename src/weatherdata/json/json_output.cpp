// Text and data output of JSON values, and their comparison.
#include <cmath>
#include <compare>

#include "platform/core/console.h"
#include "platform/json/json.h"
#include "weatherdata/json/json_value.h"

namespace wk {

namespace {

// Only the element-by-element form spends depth, one for each level. The outermost value is
// written at 10 and the last permitted level at 0, so eleven nested levels fit.
constexpr long long kDefaultDepth = 10;

// What the writer accepts as a document: an array or dictionary of texts, finite numbers,
// bools, nulls and further such containers.
bool isValidContent(const Value& v) {
  using K = Value::Kind;
  switch (v.kind()) {
    case K::Absent:
    case K::Null:
    case K::Bool:
    case K::Integer:
    case K::Unsigned:
    case K::String:
      return true;
    case K::Double:
      // JSON has no spelling for NaN or infinity, so one such number anywhere makes the whole
      // document unacceptable.
      return std::isfinite(*v.asDouble());
    case K::Array:
      for (const Value& e : *v.asArray()) {
        if (!isValidContent(e)) return false;
      }
      return true;
    case K::Dictionary:
      for (const auto& [key, e] : *v.asDictionary()) {
        if (!isValidContent(e)) return false;
      }
      return true;
    // The writer has no form for raw bytes or dates; rawData turns this answer into an exception.
    case K::Bytes:
    case K::Date:
      return false;
  }
  return false;
}

std::string numberObjectText(const Value& n) {
  // The integer forms are tried before the double, so a 64-bit number does not pass through a
  // double and lose digits beyond 2^53.
  if (auto i = n.asInteger()) return numberText(*i);
  if (auto u = n.asUnsigned()) return numberText(*u);
  if (auto d = n.asDouble()) return numberText(*d);
  if (auto b = n.asBool()) return *b ? "1" : "0";
  return "0";
}

// Splits a code point into six-bit groups behind a lead byte: U+00E9 becomes C3 A9 and U+1F600
// becomes F0 9F 98 80. Surrogates are not checked here; the UTF-16 branch of decodeBytes pairs or
// rejects them first.
void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The writer's UTF-8 bytes read back as text in the given encoding; nullopt when they do not
// decode in it.
std::optional<std::string> decodeBytes(std::string bytes, StringEncoding e) {
  // The result is UTF-8 text whatever the encoding. The utf8 branch hands the bytes on without
  // checking them, and ascii refuses any byte of 0x80 or more.
  switch (e) {
    case StringEncoding::utf8:
      return bytes;
    case StringEncoding::ascii:
      for (unsigned char c : bytes) {
        if (c >= 0x80) return std::nullopt;
      }
      return bytes;
    case StringEncoding::isoLatin1: {
      std::string out;
      // Each byte maps to the code point of the same value, so this branch cannot fail, but the
      // two UTF-8 bytes of one accented letter come out as two characters.
      for (unsigned char c : bytes) appendUtf8(out, c);
      return out;
    }
    case StringEncoding::utf16: {
      if (bytes.size() % 2) return std::nullopt;
      std::size_t i = 0;
      bool little = false;
      // Reads two bytes as one unit, high byte first unless a little-endian mark was seen. The
      // caller ensures that at + 1 lies inside the bytes.
      auto unit = [&](std::size_t at) {
        auto hi = static_cast<unsigned char>(bytes[at]);
        auto lo = static_cast<unsigned char>(bytes[at + 1]);
        return little ? static_cast<char16_t>(lo << 8 | hi) : static_cast<char16_t>(hi << 8 | lo);
      };
      if (bytes.size() >= 2) {
        auto b0 = static_cast<unsigned char>(bytes[0]), b1 = static_cast<unsigned char>(bytes[1]);
        // A byte-order mark settles the order and is skipped; without one the units are read as
        // big-endian.
        if (b0 == 0xFF && b1 == 0xFE) little = true, i = 2;
        if (b0 == 0xFE && b1 == 0xFF) i = 2;
      }
      std::string out;
      for (; i < bytes.size(); i += 2) {
        char16_t u = unit(i);
        // A low surrogate is only valid behind a high one, and the branch below consumes those, so
        // one met here stands alone.
        if (u >= 0xDC00 && u <= 0xDFFF) return std::nullopt;
        if (u >= 0xD800 && u <= 0xDBFF) {
          if (i + 3 >= bytes.size()) return std::nullopt;
          char16_t low = unit(i + 2);
          if (low < 0xDC00 || low > 0xDFFF) return std::nullopt;
          // Each surrogate carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200, which is
          // 0x1F600.
          appendUtf8(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (low - 0xDC00));
          // Skips the low surrogate; the loop's own step then passes the high one.
          i += 2;
        } else {
          appendUtf8(out, u);
        }
      }
      return out;
    }
  }
  return std::nullopt;
}

// Only backslashes and double quotes are escaped in the element-by-element form.
std::string quoted(const std::string& text) {
  std::string out;
  out.reserve(text.size() + 2);
  out += '"';
  for (char c : text) {
    if (c == '\\' || c == '"') out += '\\';
    out += c;
  }
  out += '"';
  return out;
}

template <class T>
std::optional<T> option(const WritingOptionsTable& table, writingOptionsKeys key) {
  auto it = table.find(key);
  if (it == table.end()) return std::nullopt;
  // The pointer form of any_cast gives null on a type mismatch instead of throwing, so an entry of
  // the wrong type counts as missing.
  if (const T* v = std::any_cast<T>(&it->second)) return *v;
  return std::nullopt;
}

// any_cast matches exact types only, so each signed width a caller might have stored is tried in
// turn. An unsigned value is not found, and the default depth then applies.
std::optional<long long> signedOption(const WritingOptionsTable& table, writingOptionsKeys key) {
  if (auto v = option<int>(table, key)) return *v;
  if (auto v = option<long>(table, key)) return *v;
  if (auto v = option<long long>(table, key)) return *v;
  if (auto v = option<short>(table, key)) return *v;
  if (auto v = option<signed char>(table, key)) return *v;
  return std::nullopt;
}

// The writer either fails (an error) or gives a text or no text.
struct Written {
  std::optional<std::string> text;
  std::optional<JsonelleError> failure;
};

// Declared ahead because elementText and writeText call each other.
Written writeText(const JSON& value, StringEncoding encoding, const WritingOptionsTable& table,
                  long long depth);

// One element of the element-by-element form; nullopt when it has no text.
std::optional<std::string> elementText(const Value& element, StringEncoding encoding,
                                       const WritingOptionsTable& table, long long depth) {
  if (element.isAbsent()) return "null";
  JSON wrapped(element);
  // Each level down has one less to spend. A negative depth fails inside writeText, and the next
  // line turns that into no text for the whole container.
  Written w = writeText(wrapped, encoding, table, depth - 1);
  if (w.failure || !w.text) return std::nullopt;
  // Quotes are added here and not in writeText, because a text at the top level is returned bare
  // while one inside a container needs them.
  return wrapped.type() == JSON::Type::string ? quoted(*w.text) : *w.text;
}

Written writeText(const JSON& value, StringEncoding encoding, const WritingOptionsTable& table,
                  long long depth) {
  if (depth < 0) return {std::nullopt, JsonelleError::invalidJSON};
  switch (value.type()) {
    case JSON::Type::number:
      return {numberObjectText(value.rawNumber()), {}};
    case JSON::Type::string:
      return {value.rawStringField(), {}};
    case JSON::Type::bool_:
      return {value.rawBool() ? "true" : "false", {}};
    case JSON::Type::null:
      return {"null", {}};
    case JSON::Type::unknown:
      // Neither text nor failure: runWriter returns nullopt without logging, and description()
      // shows "unknown".
      return {};
    case JSON::Type::array:
    case JSON::Type::dictionary:
      break;
  }
  // With this option the containers are written here one element at a time. The same table travels
  // down, so nested containers take this form too, and the serialization options and the encoding
  // have no effect on it.
  if (option<bool>(table, writingOptionsKeys::castNilToNSNull).value_or(false)) {
    std::string out;
    if (value.type() == JSON::Type::array) {
      out += '[';
      bool first = true;
      for (const Value& e : value.rawArray()) {
        auto t = elementText(e, encoding, table, depth);
        // One element without a text leaves the whole container without one; nothing partial is
        // returned.
        if (!t) return {};
        if (!first) out += ',';
        first = false;
        out += *t;
      }
      out += ']';
    } else {
      out += '{';
      bool first = true;
      for (const auto& [key, e] : value.rawDictionary()) {
        auto t = elementText(e, encoding, table, depth);
        if (!t) return {};
        if (!first) out += ',';
        first = false;
        out += '"';
        out += key;
        out += "\": ";
        out += *t;
      }
      out += '}';
    }
    return {std::move(out), {}};
  }
  // Without a serialization entry in the table, the document is pretty printed.
  auto options = option<WritingOptions>(table, writingOptionsKeys::jsonSerialization)
                     .value_or(WritingOptions{WritingOptions::prettyPrinted});
  try {
    // rawData throws for content JSON cannot hold, such as an infinite number. The catch below
    // turns that into no text, as does a failed decoding.
    return {decodeBytes(value.rawData(options), encoding), {}};
  } catch (const JSONError&) {
    return {};
  }
}

std::optional<std::string> runWriter(const JSON& value, StringEncoding encoding,
                                     const WritingOptionsTable& table, long long depth) {
  Written w = writeText(value, encoding, table, depth);
  // Only a failure is logged; a missing text passes silently as nullopt.
  if (w.failure) {
    consolePrint("Could not serialize object to JSON because: " +
                 std::string(errorMessage(*w.failure)));
    return std::nullopt;
  }
  return w.text;
}

// Numbers compared by value across integer, unsigned and double storage, exactly.
std::partial_ordering compareNumbers(const Value& a, const Value& b) {
  if (auto x = a.asDouble()) {
    if (auto y = b.asDouble()) return *x <=> *y;
    // Swaps the operands so that the mixed case below always has its double on the right, then
    // reverses the answer. Unordered stays unordered.
    return 0 <=> compareNumbers(b, a);
  }
  if (auto y = b.asDouble()) {
    double d = *y;
    if (std::isnan(d)) return std::partial_ordering::unordered;
    // Outside the range -2^63 to 2^64 the double lies beyond any stored integer, so the answer is
    // known, and the casts below stay in range.
    if (d >= 18446744073709551616.0) return std::partial_ordering::less;
    if (d < -9223372036854775808.0) return std::partial_ordering::greater;
    // Whole parts are compared as integers, because converting the integer to a double would make
    // 9007199254740993 equal to 9007199254740992.0.
    double whole = std::trunc(d);
    std::partial_ordering byWhole = std::partial_ordering::equivalent;
    if (auto i = a.asInteger()) {
      if (whole >= 9223372036854775808.0) return std::partial_ordering::less;
      byWhole = *i <=> static_cast<std::int64_t>(whole);
    } else if (auto u = a.asUnsigned()) {
      if (whole < 0) return std::partial_ordering::greater;
      byWhole = *u <=> static_cast<std::uint64_t>(whole);
    }
    if (byWhole != 0) return byWhole;
    // With equal whole parts the fraction decides: 2 against 2.5 compares 0 with 0.5 and is less,
    // and -2 against -2.5 compares 0 with -0.5 and is greater.
    return 0.0 <=> d - whole;
  }
  auto i = a.asInteger(), j = b.asInteger();
  auto u = a.asUnsigned(), v = b.asUnsigned();
  if (i && j) return *i <=> *j;
  if (u && v) return *u <=> *v;
  // The sign is tested before the conversion, since -1 as an unsigned number would be the largest
  // of all.
  if (i && v) return *i < 0 ? std::partial_ordering::less : std::uint64_t(*i) <=> *v;
  if (u && j) return *j < 0 ? std::partial_ordering::greater : *u <=> std::uint64_t(*j);
  return std::partial_ordering::unordered;
}

// Equality inside arrays and dictionaries: the same rules as between two values, so a bool
// never equals the number 1 at any depth.
bool deepEqual(const Value& a, const Value& b) {
  using K = Value::Kind;
  auto nullish = [](const Value& v) { return v.kind() == K::Null || v.kind() == K::Absent; };
  // An absent value and a null count as the same.
  if (nullish(a) || nullish(b)) return nullish(a) && nullish(b);
  if (a.isNumber() && b.isNumber()) return compareNumbers(a, b) == 0;
  if (a.kind() != b.kind()) return false;
  if (auto x = a.asArray()) {
    const Array& y = *b.asArray();
    if (x->size() != y.size()) return false;
    for (std::size_t i = 0; i < x->size(); ++i) {
      if (!deepEqual((*x)[i], y[i])) return false;
    }
    return true;
  }
  if (auto x = a.asDictionary()) {
    const Dictionary& y = *b.asDictionary();
    if (x->size() != y.size()) return false;
    // The two dictionaries are walked in step, which relies on both giving their keys in the same
    // order. The size check above keeps q from running past its end.
    for (auto p = x->begin(), q = y.begin(); p != x->end(); ++p, ++q) {
      if (p->first != q->first || !deepEqual(p->second, q->second)) return false;
    }
    return true;
  }
  return a == b;
}

// The ordering of two values of one kind, for the comparison operators; nullopt when the
// operator can only be false (different kinds, unknown, unordered numbers).
enum class Relation { less, equal, greater, equalOnly, differentOnly, none };

Relation relate(const JSON& a, const JSON& b) {
  if (a.type() != b.type()) return Relation::none;
  switch (a.type()) {
    case JSON::Type::number: {
      auto o = compareNumbers(a.rawNumber(), b.rawNumber());
      if (o == std::partial_ordering::less) return Relation::less;
      if (o == std::partial_ordering::greater) return Relation::greater;
      if (o == std::partial_ordering::equivalent) return Relation::equal;
      return Relation::none;
    }
    case JSON::Type::string: {
      // Compares bytes, not by language rules: "Z" sorts before "a", and for valid UTF-8 the order
      // is that of the code points.
      int c = a.rawStringField().compare(b.rawStringField());
      return c < 0 ? Relation::less : c > 0 ? Relation::greater : Relation::equal;
    }
    case JSON::Type::bool_:
      // Bools and containers have equality but no order: equal ones satisfy ==, <= and >=, and
      // different ones satisfy none of the operators below.
      return a.rawBool() == b.rawBool() ? Relation::equalOnly : Relation::differentOnly;
    case JSON::Type::array:
    case JSON::Type::dictionary:
      return deepEqual(a.object(), b.object()) ? Relation::equalOnly : Relation::differentOnly;
    case JSON::Type::null:
      return Relation::equalOnly;
    case JSON::Type::unknown:
      // An unknown value is not equal even to itself.
      break;
  }
  return Relation::none;
}

}  // namespace

std::string JSON::rawData(WritingOptions options) const {
  Value o = object();
  // Checked in full before writing, so the caller gets either a complete document or an exception.
  // A bare text or number is refused as well.
  if ((o.kind() != Value::Kind::Array && o.kind() != Value::Kind::Dictionary) ||
      !isValidContent(o)) {
    throw JSONError(JsonelleError::invalidJSON);
  }
  json::WriteOptions w;
  w.pretty = (options.bits & WritingOptions::prettyPrinted) != 0;
  // The option bit switches escaping off, so slashes are escaped when it is not set.
  w.escapeSlash = (options.bits & WritingOptions::withoutEscapingSlashes) == 0;
  return json::write(o, w);
}

std::optional<std::string> JSON::rawString(StringEncoding encoding, WritingOptions options) const {
  // The table lacks castNilToNSNull, so containers go through rawData here and not through the
  // element-by-element form.
  WritingOptionsTable table{{writingOptionsKeys::jsonSerialization, options}};
  return runWriter(*this, encoding, table, kDefaultDepth);
}

std::optional<std::string> JSON::rawString(const WritingOptionsTable& options) const {
  auto encoding =
      option<StringEncoding>(options, writingOptionsKeys::encoding).value_or(StringEncoding::utf8);
  long long depth =
      signedOption(options, writingOptionsKeys::maxObjextDepth).value_or(kDefaultDepth);
  return runWriter(*this, encoding, options, depth);
}

std::string JSON::description() const {
  return rawString().value_or("unknown");
}

bool operator==(const JSON& a, const JSON& b) {
  Relation r = relate(a, b);
  return r == Relation::equal || r == Relation::equalOnly;
}

bool operator<(const JSON& a, const JSON& b) {
  return relate(a, b) == Relation::less;
}

bool operator>(const JSON& a, const JSON& b) {
  return relate(a, b) == Relation::greater;
}

// Not the negation of >: for false and true, or for values of different types, both operators are
// false.
bool operator<=(const JSON& a, const JSON& b) {
  Relation r = relate(a, b);
  return r == Relation::less || r == Relation::equal || r == Relation::equalOnly;
}

bool operator>=(const JSON& a, const JSON& b) {
  Relation r = relate(a, b);
  return r == Relation::greater || r == Relation::equal || r == Relation::equalOnly;
}

}  // namespace wk
