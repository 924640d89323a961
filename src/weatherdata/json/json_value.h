// JSON: the value through which provider answers are read. A lookup that cannot be taken never
// throws: it gives a null value carrying the error code of the first failing step, so a long
// path is tested once at the end. Only fromData, merging and rawData throw (a JSONError).
//
// Objects are wk::Value: Bool is the boolean number, Integer/Unsigned/Double the other numbers,
// Null the null object, Absent "no object"; Bytes are parsed by JSON(Value); Bytes, Date and
// anything else make the kind unknown with error unsupportedType.
//
// Names follow the component's vocabulary; one that is a C++ keyword or would clash with
// another member carries a trailing underscore (Type::bool_, int_(), double_(), null_()).
#pragma once

#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include <QUrl>

#include "platform/core/value.h"
#include "platform/json/json.h"

namespace wk {

// The component's error codes; the integer value is the code.
enum class JsonelleError : int {
  unsupportedType = 999,
  indexOutOfBounds = 900,
  elementTooDeep = 902,
  wrongType = 901,
  notExist = 500,
  invalidJSON = 490,
};

// 901 -> wrongType; any code that is not one of the six -> nullopt.
std::optional<JsonelleError> jsonelleErrorFromCode(long long code);
int errorCode(JsonelleError e);
std::string_view errorMessage(JsonelleError e);  // "JSON is invalid." ...
std::string_view errorDomain();                  // the domain errors carry as thrown errors
// One entry: "NSLocalizedDescription" -> the message.
Dictionary errorUserInfo(JsonelleError e);

inline constexpr std::string_view ErrorDomain = "JsonelleErrorDomain";
inline constexpr int ErrorUnsupportedType = 999;
inline constexpr int ErrorIndexOutOfBounds = 900;
inline constexpr int ErrorWrongType = 901;
inline constexpr int ErrorNotExist = 500;
inline constexpr int ErrorInvalidJSON = 490;

// What fromData, merge and rawData throw: a domain, a code and a message, like a platform
// error object. Reader errors carry the reader's domain and code 3840, not a JsonelleError.
class JSONError : public std::runtime_error {
 public:
  explicit JSONError(JsonelleError e);
  JSONError(std::string domain, int code, const std::string& message);
  const std::string& domain() const { return domain_; }
  int code() const { return code_; }
  std::optional<JsonelleError> jsonelleError() const;

 private:
  std::string domain_;
  int code_;
};

// Reader options, as bits: mutableContainers 1 (containers here are always mutable values),
// mutableLeaves 2, fragmentsAllowed 4 (a bare scalar at the top is accepted).
struct ReadingOptions {
  unsigned bits = 0;
  static constexpr unsigned mutableContainers = 1, mutableLeaves = 2, fragmentsAllowed = 4;
};

// Writer options, as bits: prettyPrinted 1 (two-space indent, " : " after keys), sortedKeys 2
// (keys are always written in order here), fragmentsAllowed 4, withoutEscapingSlashes 8.
struct WritingOptions {
  unsigned bits = 0;
  static constexpr unsigned prettyPrinted = 1, sortedKeys = 2, fragmentsAllowed = 4,
                            withoutEscapingSlashes = 8;
  friend bool operator==(WritingOptions, WritingOptions) = default;
};

// The encoding a container's text is decoded in (texts are handed out as UTF-8). Bytes that
// do not decode give no text.
enum class StringEncoding { utf8, ascii, isoLatin1, utf16 };

// Keys of the option table of rawString(table); values are std::any:
//   jsonSerialization -> WritingOptions (default prettyPrinted)
//   castNilToNSNull   -> bool (default false): containers written element by element
//   maxObjextDepth    -> a signed integer (default 10): nesting limit of that form
//   encoding          -> StringEncoding (default utf8)
enum class writingOptionsKeys { jsonSerialization, castNilToNSNull, maxObjextDepth, encoding };
using WritingOptionsTable = std::map<writingOptionsKeys, std::any>;

// One resolved path step.
class JSONKey {
 public:
  enum class Case { index, key };
  static JSONKey index(std::int64_t i) { return JSONKey(i); }
  static JSONKey key(std::string k) { return JSONKey(std::move(k)); }
  Case kind() const { return v_.index() == 0 ? Case::index : Case::key; }
  std::int64_t indexValue() const { return std::get<0>(v_); }
  const std::string& keyValue() const { return std::get<1>(v_); }
  friend bool operator==(const JSONKey&, const JSONKey&) = default;

 private:
  explicit JSONKey(std::int64_t i) : v_(i) {}
  explicit JSONKey(std::string k) : v_(std::move(k)) {}
  std::variant<std::int64_t, std::string> v_;
};

// Anything that can stand in a path: an integer (a position) or a text (a key). A text of
// digits is still a key.
class JSONSubscriptType {
 public:
  template <class I>
  requires(std::is_integral_v<I> && !std::is_same_v<I, bool> && !std::is_same_v<I, char>)
      JSONSubscriptType(I i)
      : key_(JSONKey::index(static_cast<std::int64_t>(i))) {}
  JSONSubscriptType(const char* k) : key_(JSONKey::key(k)) {}
  JSONSubscriptType(std::string k) : key_(JSONKey::key(std::move(k))) {}
  JSONSubscriptType(std::string_view k) : key_(JSONKey::key(std::string(k))) {}
  const JSONKey& jsonKey() const { return key_; }

 private:
  JSONKey key_;
};

using JSONPath = std::vector<JSONSubscriptType>;

class JSON;
using JSONElement = std::pair<std::string, JSON>;

class JSON {
 public:
  enum class Type : int { number = 0, string, bool_, array, dictionary, null, unknown };
  // 0...6 -> the kind; anything else -> nullopt.
  static std::optional<Type> typeFromRawValue(long long raw);

  // ---- Construction --------------------------------------------------------------------
  JSON() = default;  // the null value
  // An object: Bytes are parsed as a document (a failure gives the null value); everything
  // else is classified. JSON(other.object()) drops other's error, as wrapping does.
  explicit JSON(const Value& object);
  // Containers that may hold JSON values: those are unwrapped to their objects at every depth.
  explicit JSON(const std::vector<JSON>& elements);
  explicit JSON(const std::map<std::string, JSON, std::less<>>& members);
  // Literals, so that they stand wherever a JSON is expected.
  JSON(std::nullptr_t) {}
  JSON(const char* text);
  JSON(std::string text);
  JSON(std::string_view text);
  JSON(bool b);
  template <class I>
  requires(std::is_integral_v<I> && !std::is_same_v<I, bool> && !std::is_same_v<I, char>) JSON(I i)
      : JSON(integerObject(i)) {}
  JSON(double d);
  JSON(float f);
  static JSON arrayLiteral(std::initializer_list<JSON> elements);
  // A later pair with a key already present replaces the earlier one.
  static JSON dictionaryLiteral(std::initializer_list<std::pair<std::string, JSON>> pairs);

  // Parses a document; throws JSONError with the reader's message when it does not parse.
  static JSON fromData(std::string_view bytes, ReadingOptions options = {});
  static JSON fromData(const Bytes& bytes, ReadingOptions options = {});
  // Never fail: text that does not parse (or is not UTF-8) gives the null value, no error.
  static JSON parseJSON(std::string_view text);
  static JSON parse(std::string_view text);
  // nullopt when the object's kind is unsupported.
  static std::optional<JSON> fromRawValue(const Value& object);
  static JSON null();
  static JSON nullJSON() { return null(); }

  // ---- Kind, error, object -------------------------------------------------------------
  Type type() const { return type_; }
  const std::optional<JsonelleError>& error() const { return error_; }
  // The value as an object; null and unknown give Null.
  Value object() const;
  // Writing detects the kind afresh and clears the error.
  void setObject(const Value& object);
  void setObject(const JSON& other);
  template <class F>
  void modifyObject(F&& change) {
    Value o = object();
    struct WriteBack {
      JSON* self;
      Value* o;
      ~WriteBack() { self->setObject(*o); }
    } writeBack{this, &o};
    std::forward<F>(change)(o);
  }

  // The stored fields; only the one of the current kind carries meaning, the others keep
  // what they last held.
  const Array& rawArray() const;
  const Dictionary& rawDictionary() const;
  const std::string& rawStringField() const { return rawString_; }
  const Value& rawNumber() const { return rawNumber_; }
  bool rawBool() const { return rawBool_; }

  // ---- Lookups and paths ---------------------------------------------------------------
  JSON operator[](const char* key) const { return lookupKey(key); }
  template <class I>
  requires(std::is_integral_v<I> && !std::is_same_v<I, bool> && !std::is_same_v<I, char>) JSON
  operator[](I position) const {
    return lookupIndex(static_cast<std::int64_t>(position));
  }
  JSON operator[](const JSONSubscriptType& step) const;
  JSON operator[](const JSONPath& path) const;
  // json("response", "error", "description"): the same path as separate steps.
  template <class... S>
  JSON operator()(const S&... steps) const {
    JSON current = *this;
    ((current = current.step(steps)), ...);
    return current;
  }
  // Writes newValue's object at the path. Only an existing place is written, except that the
  // last step may add a key to an existing dictionary; anything else changes nothing.
  void set(const JSONPath& path, const JSON& newValue);
  void set(const JSONSubscriptType& step, const JSON& newValue) { set(JSONPath{step}, newValue); }
  template <class F>
  void modify(const JSONPath& path, F&& change) {
    JSON v = (*this)[path];
    struct WriteBack {
      JSON* self;
      const JSONPath* path;
      JSON* v;
      ~WriteBack() { self->set(*path, *v); }
    } writeBack{this, &path, &v};
    std::forward<F>(change)(v);
  }

  // ---- Collection of (key, value) pairs ------------------------------------------------
  // Thrown when a position or range is misused (a programming error).
  class PreconditionFailure : public std::logic_error {
    using std::logic_error::logic_error;
  };
  class Index {
   public:
    enum class Case { array, dictionary, null };
    Index() = default;  // null
    static Index array(std::int64_t offset);
    Case kind() const { return case_; }
    std::int64_t arrayOffset() const { return offset_; }  // also a dictionary entry's ordinal

    friend bool operator==(const Index& a, const Index& b);
    friend bool operator<(const Index& a, const Index& b);
    friend bool operator<=(const Index& a, const Index& b) { return !(b < a); }
    friend bool operator>=(const Index& a, const Index& b) { return !(a < b); }
    friend bool operator>(const Index& a, const Index& b) { return b < a; }

   private:
    friend class JSON;
    Case case_ = Case::null;
    std::int64_t offset_ = 0;
    Value dictionary_;  // keeps the dictionary it was taken from alive and unchanged
    Dictionary::const_iterator it_{};
  };
  Index startIndex() const;
  Index endIndex() const;
  Index indexAfter(const Index& i) const;
  JSONElement operator[](const Index& i) const;
  std::size_t count() const;
  bool isEmpty() const { return startIndex() == endIndex(); }
  std::vector<Index> indices() const;
  Index index(Index i, std::int64_t n) const;
  std::optional<Index> index(Index i, std::int64_t n, const Index& limit) const;
  std::int64_t distance(const Index& from, const Index& to) const;
  std::vector<JSONElement> elements(const Index& from, const Index& to) const;
  std::vector<JSONElement> elements() const { return elements(startIndex(), endIndex()); }
  // Copies up to capacity elements into buffer; gives how many were copied.
  std::size_t copyElements(JSONElement* buffer, std::size_t capacity) const;

  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = JSONElement;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = JSONElement;
    const_iterator() = default;
    JSONElement operator*() const { return (*owner_)[at_]; }
    const_iterator& operator++() {
      at_ = owner_->indexAfter(at_);
      return *this;
    }
    const_iterator operator++(int) {
      auto old = *this;
      ++*this;
      return old;
    }
    friend bool operator==(const const_iterator& a, const const_iterator& b) {
      return a.at_ == b.at_;
    }

   private:
    friend class JSON;
    const_iterator(const JSON* owner, Index at) : owner_(owner), at_(std::move(at)) {}
    const JSON* owner_ = nullptr;
    Index at_;
  };
  const_iterator begin() const { return {this, startIndex()}; }
  const_iterator end() const { return {this, endIndex()}; }

  // ---- Output --------------------------------------------------------------------------
  Value rawValue() const { return object(); }
  // JSON text of an array or dictionary; throws JSONError(invalidJSON) for anything else.
  std::string rawData(WritingOptions options = {WritingOptions::prettyPrinted}) const;
  // A text of the value: scalars bare (a text without quotes), containers as JSON text; no
  // text for unknown or for a container that cannot be written.
  std::optional<std::string> rawString(StringEncoding encoding = StringEncoding::utf8,
                                       WritingOptions options = {
                                           WritingOptions::prettyPrinted}) const;
  std::optional<std::string> rawString(const WritingOptionsTable& options) const;
  std::string description() const;  // rawString(), or "unknown"
  std::string debugDescription() const { return description(); }

  friend bool operator==(const JSON& a, const JSON& b);
  friend bool operator<(const JSON& a, const JSON& b);
  friend bool operator<=(const JSON& a, const JSON& b);
  friend bool operator>=(const JSON& a, const JSON& b);
  friend bool operator>(const JSON& a, const JSON& b);

  // ---- Typed accessors -----------------------------------------------------------------
  // Optional ones give nullopt when the kind does not fit; ...Value ones convert and fall back
  // to "", false or 0. Every setter replaces the whole value; nullopt makes it the null value.
  std::optional<std::vector<JSON>> array() const;
  std::vector<JSON> arrayValue() const;
  const Array* arrayObject() const;  // the stored array itself; nullptr when not an array
  void setArrayObject(std::optional<Array> a);
  std::optional<std::map<std::string, JSON, std::less<>>> dictionary() const;
  std::map<std::string, JSON, std::less<>> dictionaryValue() const;
  const Dictionary* dictionaryObject() const;
  void setDictionaryObject(std::optional<Dictionary> d);

  std::optional<std::string> string() const;
  void setString(std::optional<std::string> s);
  std::string stringValue() const;  // number text, "true"/"false", or ""
  void setStringValue(std::string s) { setString(std::move(s)); }

  std::optional<bool> bool_() const;
  void setBool(std::optional<bool> b);
  // Texts "true", "y", "t", "yes", "1" in any case are true; a number is true when not 0.
  bool boolValue() const;
  void setBoolValue(bool b) { setBool(b); }

  // Number objects are Values of kind Integer, Unsigned or Double (a Bool one is a boolean).
  std::optional<Value> number() const;  // a bool reads as the integer 1 or 0
  void setNumber(std::optional<Value> n);
  Value numberValue() const;  // a text is read as a decimal number (0 when it is none)
  void setNumberValue(const Value& n) { setNumber(n); }

  std::optional<Null> null_() const;
  void setNull(const std::any& = {});  // whatever is given, the value becomes null

  // A text as a URL: percent-encoded for a query unless it already holds an escape.
  std::optional<QUrl> url() const;
  void setUrl(const std::optional<QUrl>& u);

  bool exists() const { return !error_.has_value(); }

#define WK_JSON_NUMBER_ACCESSORS(T, opt, val, setOpt, setVal) \
  std::optional<T> opt() const;                               \
  T val() const;                                              \
  void setOpt(std::optional<T> x);                            \
  void setVal(T x) {                                          \
    setOpt(x);                                                \
  }
  WK_JSON_NUMBER_ACCESSORS(double, double_, doubleValue, setDouble, setDoubleValue)
  WK_JSON_NUMBER_ACCESSORS(float, float_, floatValue, setFloat, setFloatValue)
  WK_JSON_NUMBER_ACCESSORS(std::int64_t, int_, intValue, setInt, setIntValue)
  WK_JSON_NUMBER_ACCESSORS(std::uint64_t, uInt, uIntValue, setUInt, setUIntValue)
  WK_JSON_NUMBER_ACCESSORS(std::int8_t, int8, int8Value, setInt8, setInt8Value)
  WK_JSON_NUMBER_ACCESSORS(std::uint8_t, uInt8, uInt8Value, setUInt8, setUInt8Value)
  WK_JSON_NUMBER_ACCESSORS(std::int16_t, int16, int16Value, setInt16, setInt16Value)
  WK_JSON_NUMBER_ACCESSORS(std::uint16_t, uInt16, uInt16Value, setUInt16, setUInt16Value)
  WK_JSON_NUMBER_ACCESSORS(std::int32_t, int32, int32Value, setInt32, setInt32Value)
  WK_JSON_NUMBER_ACCESSORS(std::uint32_t, uInt32, uInt32Value, setUInt32, setUInt32Value)
  WK_JSON_NUMBER_ACCESSORS(std::int64_t, int64, int64Value, setInt64, setInt64Value)
  WK_JSON_NUMBER_ACCESSORS(std::uint64_t, uInt64, uInt64Value, setUInt64, setUInt64Value)
#undef WK_JSON_NUMBER_ACCESSORS

  // ---- Merging -------------------------------------------------------------------------
  // Dictionaries merge key by key at every depth, arrays are joined (this one's elements
  // first), anything else takes other. Differing kinds at the top throw JSONError(wrongType)
  // and leave this value alone; below the top, other's entry wins.
  void merge(const JSON& other);
  JSON merged(const JSON& other) const;

 private:
  template <class I>
  static Value integerObject(I i) {
    if constexpr (std::is_signed_v<I>) {
      return Value(static_cast<long long>(i));
    } else if (static_cast<std::uint64_t>(i) <= static_cast<std::uint64_t>(INT64_MAX)) {
      return Value(static_cast<long long>(i));
    } else {
      return Value(static_cast<unsigned long long>(i));
    }
  }
  static Value unwrap(const JSON& j) {
    return j.object();
  }
  JSON step(const JSONSubscriptType& s) const {
    return (*this)[s];
  }
  JSON step(const char* key) const {
    return lookupKey(key);
  }
  template <class I>
  requires(std::is_integral_v<I> && !std::is_same_v<I, bool> && !std::is_same_v<I, char>) JSON
      step(I position)
  const {
    return lookupIndex(static_cast<std::int64_t>(position));
  }
  JSON lookupKey(std::string_view key) const;
  JSON lookupIndex(std::int64_t position) const;
  JSON failedLookup(JsonelleError ifNone) const;
  void setAt(const JSONPath& path, std::size_t from, const JSON& newValue);
  void writeBack(const JSONKey& step, const JSON& w);
  void mergeStep(const JSON& other, bool strict);
  void checkPosition(const Index& i, bool allowEnd) const;

  // A container read from a document is kept there until something needs it as a Value:
  // lookups read the document, so reading a few fields of a large answer builds only those.
  struct Unread;
  static JSON fromNode(const json::Node& node);
  const Value& arrayField() const;
  const Value& dictionaryField() const;
  const json::Node& unreadNode() const;  // only while unread_ is set
  void takeUnread();  // before a change: the container becomes a Value of its own

  std::shared_ptr<Unread> unread_;
  Value rawArray_;       // an Array, or absent for the initial empty array
  Value rawDictionary_;  // a Dictionary, or absent for the initial empty dictionary
  std::string rawString_;
  Value rawNumber_{0};
  bool rawBool_ = false;
  Type type_ = Type::null;
  std::optional<JsonelleError> error_;
};

std::ostream& operator<<(std::ostream& os, const JSON& j);
std::ostream& operator<<(std::ostream& os, JSON::Type t);

}  // namespace wk

template <>
struct std::hash<wk::writingOptionsKeys> {
  std::size_t operator()(wk::writingOptionsKeys k) const noexcept {
    return std::hash<int>()(static_cast<int>(k));
  }
};
