// Construction, kind detection, lookups, path writes, positions and merging of JSON values.
#include "weatherdata/json/json_value.h"

#include <atomic>
#include <memory>
#include <ostream>

#include "platform/json/json.h"

namespace wk {

namespace {

// The domain and code reader failures carry, as the platform reader's errors do.
constexpr std::string_view kReaderDomain = "wk.json.reader";
// This code goes with the reader's own domain, so jsonelleError() gives nullopt for a reader
// failure.
constexpr int kReaderCorruptCode = 3840;

// rawArray and rawDictionary return references, so they need an empty container that outlives the
// call when their field holds none.
const Array kEmptyArray;
const Dictionary kEmptyDictionary;

// Past these positions an array is built once rather than walked for every lookup.
constexpr std::int64_t kWalkedPositions = 16;

}  // namespace

// Shared by the copies of a value, so the container is built at most once whichever copy asks
// first, from whichever thread; a thread that loses the race to publish drops its own.
struct JSON::Unread {
  explicit Unread(json::Node n) : node(std::move(n)) {}
  ~Unread() {
    // Relaxed loads are enough, because the last owner is going away and no other thread can still
    // be using the slots.
    delete built.load(std::memory_order_relaxed);
    delete index.load(std::memory_order_relaxed);
  }
  // The reference stays good as long as this Unread lives, because a published container is never
  // replaced.
  const Value& value() {
    return once(built, [this] { return node.value(); });
  }
  // A dictionary looked up once is walked; one looked up again gets an index.
  json::Node member(std::string_view key) {
    // The counter only chooses between walking and indexing and publishes no data, so relaxed
    // order is enough. Threads racing here may take different roads.
    if (lookups.fetch_add(1, std::memory_order_relaxed) == 0) return node.member(key);
    return once(index, [this] { return json::MemberIndex(node); }).find(key);
  }

  template <class T, class Make>
  static const T& once(std::atomic<const T*>& slot, Make make) {
    // Acquire pairs with the release in the exchange below, so a thread that sees the pointer also
    // sees the finished object behind it.
    if (const T* p = slot.load(std::memory_order_acquire)) return *p;
    // Several threads may get this far and build at the same time; only one result is published.
    auto fresh = std::make_unique<const T>(make());
    const T* expected = nullptr;
    if (slot.compare_exchange_strong(expected, fresh.get(), std::memory_order_acq_rel)) {
      // The slot now owns the object and the destructor deletes it; release() keeps fresh from
      // deleting it on return.
      return *fresh.release();
    }
    // A failed exchange leaves the winner's pointer in expected, and fresh deletes the losing
    // copy.
    return *expected;
  }

  json::Node node;
  std::atomic<const Value*> built{nullptr};
  std::atomic<const json::MemberIndex*> index{nullptr};
  std::atomic<int> lookups{0};
};

JSON JSON::fromNode(const json::Node& node) {
  JSON j;
  switch (node.kind()) {
    case Value::Kind::Array:
      j.type_ = Type::array;
      // Only the kind is settled now; members are read when asked for. Copies of j share this
      // Unread through the pointer.
      j.unread_ = std::make_shared<Unread>(node);
      break;
    case Value::Kind::Dictionary:
      j.type_ = Type::dictionary;
      j.unread_ = std::make_shared<Unread>(node);
      break;
    case Value::Kind::String:
      j.type_ = Type::string;
      j.rawString_ = node.text();
      break;
    default:
      // Numbers, bools and nulls are read at once. An absent node becomes a null value.
      j.setObject(node.value());
  }
  return j;
}

const Value& JSON::arrayField() const {
  // A container already taken over, or never unread, comes from the plain field. The type test
  // keeps an unread dictionary from answering as an array.
  return unread_ && type_ == Type::array ? unread_->value() : rawArray_;
}

const Value& JSON::dictionaryField() const {
  return unread_ && type_ == Type::dictionary ? unread_->value() : rawDictionary_;
}

const json::Node& JSON::unreadNode() const {
  // Call only while unread_ is set; the callers test it first.
  return unread_->node;
}

// Moves from the shared unread state to a container of this value's own, so that a write does not
// reach the copies. It picks the field by type_, so it must run before type_ changes.
void JSON::takeUnread() {
  if (!unread_) return;
  (type_ == Type::array ? rawArray_ : rawDictionary_) = unread_->value();
  unread_.reset();
}

// ---- Errors --------------------------------------------------------------------------------

std::optional<JsonelleError> jsonelleErrorFromCode(long long code) {
  // Only listed codes are cast, so no JsonelleError arises for which errorMessage has no text.
  switch (code) {
    case 999:
    case 900:
    case 902:
    case 901:
    case 500:
    case 490:
      return static_cast<JsonelleError>(code);
    default:
      return std::nullopt;
  }
}

int errorCode(JsonelleError e) {
  return static_cast<int>(e);
}

std::string_view errorMessage(JsonelleError e) {
  switch (e) {
    case JsonelleError::unsupportedType:
      return "It is an unsupported type.";
    case JsonelleError::indexOutOfBounds:
      return "Array Index is out of bounds.";
    case JsonelleError::elementTooDeep:
      return "Element too deep. Increase maxObjectDepth and make sure there is no reference "
             "loop.";
    case JsonelleError::wrongType:
      return "Couldn't merge, because the JSONs differ in type on top level.";
    case JsonelleError::notExist:
      return "Dictionary key does not exist.";
    case JsonelleError::invalidJSON:
      return "JSON is invalid.";
  }
  return {};
}

std::string_view errorDomain() {
  return "app.welkinary.weatherdata.json";
}

Dictionary errorUserInfo(JsonelleError e) {
  return Dictionary{{"NSLocalizedDescription", Value(errorMessage(e))}};
}

JSONError::JSONError(JsonelleError e)
    : std::runtime_error(std::string(errorMessage(e))),
      domain_(errorDomain()),
      code_(errorCode(e)) {}

JSONError::JSONError(std::string domain, int code, const std::string& message)
    : std::runtime_error(message), domain_(std::move(domain)), code_(code) {}

std::optional<JsonelleError> JSONError::jsonelleError() const {
  // The domain is compared first, because a code from another domain may happen to equal one of
  // ours.
  if (domain_ != errorDomain()) return std::nullopt;
  return jsonelleErrorFromCode(code_);
}

// ---- Construction and kind -----------------------------------------------------------------

std::optional<JSON::Type> JSON::typeFromRawValue(long long raw) {
  // The bounds follow the enumerators, number at 0 to unknown at 6, and must move with them if a
  // type is added.
  if (raw < 0 || raw > 6) return std::nullopt;
  return static_cast<Type>(raw);
}

JSON::JSON(const Value& object) {
  // Bytes are taken as a JSON document, not as a value. If they cannot be read, the result stays a
  // null without an error.
  if (const Bytes* bytes = object.asBytes()) {
    auto r = json::read(
        std::string_view(reinterpret_cast<const char*>(bytes->data.data()), bytes->data.size()));
    if (r.ok()) setObject(r.value);
    return;
  }
  setObject(object);
}

JSON::JSON(const std::vector<JSON>& elements) {
  Array a;
  a.reserve(elements.size());
  // object() builds any unread element and drops its lookup error, so the result of a failed
  // lookup enters the array as null.
  for (const JSON& e : elements) a.push_back(e.object());
  setObject(Value(std::move(a)));
}

JSON::JSON(const std::map<std::string, JSON, std::less<>>& members) {
  Dictionary d;
  for (const auto& [key, member] : members) d.emplace_hint(d.end(), key, member.object());
  setObject(Value(std::move(d)));
}

// Without this overload a string literal would convert to bool, since a pointer does so more
// readily than it becomes a string. The pointer must not be null.
JSON::JSON(const char* text) : JSON(std::string(text)) {}
JSON::JSON(std::string text) {
  type_ = Type::string;
  rawString_ = std::move(text);
}
JSON::JSON(std::string_view text) : JSON(std::string(text)) {}
JSON::JSON(bool b) : JSON(Value(b)) {}
JSON::JSON(double d) : JSON(Value(d)) {}
JSON::JSON(float f) : JSON() {
  // Goes through setFloat so that 0.1f is stored as 0.1, not as its widened value.
  setFloat(f);
}

JSON JSON::arrayLiteral(std::initializer_list<JSON> elements) {
  return JSON(std::vector<JSON>(elements));
}

JSON JSON::dictionaryLiteral(std::initializer_list<std::pair<std::string, JSON>> pairs) {
  Dictionary d;
  // Of repeated keys the last one wins.
  for (const auto& [key, member] : pairs) d.insert_or_assign(key, member.object());
  return JSON(Value(std::move(d)));
}

// Unreadable bytes throw here, while parseJSON and parse answer them with a null. Containers in
// the result stay unread until their content is needed.
JSON JSON::fromData(std::string_view bytes, ReadingOptions options) {
  json::ReadOptions read;
  read.allowFragments = (options.bits & ReadingOptions::fragmentsAllowed) != 0;
  auto r = json::readDocument(bytes, read);
  if (!r.ok()) {
    throw JSONError(std::string(kReaderDomain), kReaderCorruptCode,
                    "The data couldn't be read because it isn't in the correct format: " + r.error);
  }
  return fromNode(r.node);
}

JSON JSON::fromData(const Bytes& bytes, ReadingOptions options) {
  return fromData(
      std::string_view(reinterpret_cast<const char*>(bytes.data.data()), bytes.data.size()),
      options);
}

JSON JSON::parseJSON(std::string_view text) {
  auto r = json::readDocument(text);
  return r.ok() ? fromNode(r.node) : JSON();
}

JSON JSON::parse(std::string_view text) {
  try {
    return fromData(text);
  } catch (const JSONError&) {
    return null();
  }
}

std::optional<JSON> JSON::fromRawValue(const Value& object) {
  JSON j(object);
  // Kinds that JSON cannot hold, such as dates, give nullopt. Unreadable bytes do not: the
  // constructor makes them a null value.
  if (j.type_ == Type::unknown) return std::nullopt;
  return j;
}

JSON JSON::null() {
  return JSON();
}

// Rebuilds a plain value from the field that type_ selects. An absent container becomes an empty
// one, and null and unknown both become a null, so an unknown value does not survive the round
// trip.
Value JSON::object() const {
  switch (type_) {
    case Type::number:
      return rawNumber_;
    case Type::string:
      return Value(rawString_);
    case Type::bool_:
      return Value(rawBool_);
    case Type::array:
      return arrayField().isAbsent() ? Value(Array{}) : arrayField();
    case Type::dictionary:
      return dictionaryField().isAbsent() ? Value(Dictionary{}) : dictionaryField();
    case Type::null:
    case Type::unknown:
      break;
  }
  return Value(Null{});
}

void JSON::setObject(const Value& o) {
  // Must come before type_ is changed, since takeUnread uses the old type to choose its field.
  takeUnread();
  // Each store clears an earlier lookup error. Path writes depend on it: a key that was not found
  // becomes writable once its new value is set.
  error_.reset();
  using K = Value::Kind;
  switch (o.kind()) {
    case K::Bool:
      type_ = Type::bool_;
      rawBool_ = *o.asBool();
      return;
    case K::Integer:
    case K::Unsigned:
    case K::Double:
      type_ = Type::number;
      rawNumber_ = o;
      return;
    case K::String:
      type_ = Type::string;
      rawString_ = *o.asString();
      return;
    case K::Null:
    case K::Absent:
      // Only the kind changes here. The fields of other kinds keep their old content, so type_ has
      // to be checked before one of them is read.
      type_ = Type::null;
      return;
    case K::Array:
      type_ = Type::array;
      rawArray_ = o;
      return;
    case K::Dictionary:
      type_ = Type::dictionary;
      rawDictionary_ = o;
      return;
    case K::Bytes:
    case K::Date:
      break;
  }
  type_ = Type::unknown;
  error_ = JsonelleError::unsupportedType;
}

void JSON::setObject(const JSON& other) {
  setObject(other.object());
}

const Array& JSON::rawArray() const {
  const Array* a = arrayField().asArray();
  return a ? *a : kEmptyArray;
}

const Dictionary& JSON::rawDictionary() const {
  const Dictionary* d = dictionaryField().asDictionary();
  return d ? *d : kEmptyDictionary;
}

// ---- Lookups and path writes ---------------------------------------------------------------

JSON JSON::failedLookup(JsonelleError ifNone) const {
  JSON r;
  // An earlier error is passed on, so in a chain of lookups the first cause survives: a missing
  // "a" followed by "b" reports notExist, not wrongType.
  r.error_ = error_ ? error_ : ifNone;
  return r;
}

JSON JSON::lookupKey(std::string_view key) const {
  if (type_ != Type::dictionary) return failedLookup(JsonelleError::wrongType);
  // Reads just this member from the node; the dictionary as a whole stays unbuilt.
  if (unread_) {
    json::Node member = unread_->member(key);
    if (member.kind() != Value::Kind::Absent) return fromNode(member);
    JSON r;
    r.error_ = JsonelleError::notExist;
    return r;
  }
  const Dictionary& d = rawDictionary();
  auto it = d.find(key);
  if (it == d.end()) {
    JSON r;
    r.error_ = JsonelleError::notExist;
    return r;
  }
  return JSON(it->second);
}

JSON JSON::lookupIndex(std::int64_t position) const {
  if (type_ != Type::array) return failedLookup(JsonelleError::wrongType);
  // Positions 0 to 15 are walked to. From 16 on the array is built once through rawArray and then
  // indexed directly.
  if (unread_ && position >= 0 && position < kWalkedPositions) {
    json::Node element = unread_->node.element(static_cast<std::size_t>(position));
    if (element.kind() != Value::Kind::Absent) return fromNode(element);
    JSON r;
    r.error_ = JsonelleError::indexOutOfBounds;
    return r;
  }
  const Array& a = rawArray();
  // Negative positions are refused rather than counted from the end. The sign test comes first
  // because the cast would turn them into huge numbers.
  if (position < 0 || static_cast<std::uint64_t>(position) >= a.size()) {
    JSON r;
    r.error_ = JsonelleError::indexOutOfBounds;
    return r;
  }
  return JSON(a[static_cast<std::size_t>(position)]);
}

JSON JSON::operator[](const JSONSubscriptType& step) const {
  const JSONKey& k = step.jsonKey();
  return k.kind() == JSONKey::Case::index ? lookupIndex(k.indexValue()) : lookupKey(k.keyValue());
}

JSON JSON::operator[](const JSONPath& path) const {
  // Starts from a copy of this value, so an empty path returns the value itself.
  JSON current = *this;
  for (const auto& s : path) current = current[s];
  return current;
}

void JSON::set(const JSONPath& path, const JSON& newValue) {
  // An empty path names no place to write, so nothing changes.
  if (path.empty()) return;
  setAt(path, 0, newValue);
}

void JSON::setAt(const JSONPath& path, std::size_t from, const JSON& newValue) {
  const JSONSubscriptType& s = path[from];
  // Works on a copy of the child and stores it back on the way out, so every level along the path
  // is rewritten. The caller guarantees that from is a valid step.
  JSON w = (*this)[s];
  if (from + 1 == path.size()) {
    w.setObject(newValue.object());
  } else {
    w.setAt(path, from + 1, newValue);
  }
  writeBack(s.jsonKey(), w);
}

void JSON::writeBack(const JSONKey& step, const JSON& w) {
  // A missing last key is added, as storing the new value cleared its error. A missing step
  // further up keeps its error, so the write is dropped: in {"a":1}, the path b sets a member, but
  // the path b, c changes nothing.
  if (w.error_) return;
  takeUnread();
  if (step.kind() == JSONKey::Case::index) {
    std::int64_t n = step.indexValue();
    // A position must already exist; writing at the end does not append.
    if (type_ != Type::array || n < 0 || static_cast<std::uint64_t>(n) >= rawArray().size()) {
      return;
    }
    rawArray_.mutableArray()[static_cast<std::size_t>(n)] = w.object();
  } else if (type_ == Type::dictionary) {
    rawDictionary_.mutableDictionary().insert_or_assign(step.keyValue(), w.object());
  }
}

// ---- Positions -----------------------------------------------------------------------------

JSON::Index JSON::Index::array(std::int64_t offset) {
  Index i;
  i.case_ = Case::array;
  i.offset_ = offset;
  return i;
}

bool operator==(const JSON::Index& a, const JSON::Index& b) {
  if (a.case_ != b.case_) return false;
  switch (a.case_) {
    case JSON::Index::Case::array:
      return a.offset_ == b.offset_;
    case JSON::Index::Case::dictionary:
      // Pointers are compared, not contents: two positions match only when they refer to the same
      // stored dictionary.
      return a.offset_ == b.offset_ && a.dictionary_.asDictionary() == b.dictionary_.asDictionary();
    case JSON::Index::Case::null:
      return true;
  }
  return false;
}

bool operator<(const JSON::Index& a, const JSON::Index& b) {
  // Positions of different kinds and null positions have no order, so neither is less than the
  // other.
  if (a.case_ != b.case_ || a.case_ == JSON::Index::Case::null) return false;
  return a.offset_ < b.offset_;
}

JSON::Index JSON::startIndex() const {
  if (type_ == Type::array) return Index::array(0);
  if (type_ == Type::dictionary) {
    Index i;
    i.case_ = Index::Case::dictionary;
    // The position keeps its own handle on the dictionary, so its iterator stays valid even if the
    // JSON value is written to or destroyed.
    i.dictionary_ = dictionaryField().isAbsent() ? Value(Dictionary{}) : dictionaryField();
    i.it_ = i.dictionary_.asDictionary()->begin();
    return i;
  }
  return Index();
}

JSON::Index JSON::endIndex() const {
  if (type_ == Type::array) return Index::array(static_cast<std::int64_t>(rawArray().size()));
  if (type_ == Type::dictionary) {
    // Built from the start position so that the offset and the iterator refer to the dictionary
    // the position itself holds.
    Index i = startIndex();
    i.offset_ = static_cast<std::int64_t>(i.dictionary_.asDictionary()->size());
    i.it_ = i.dictionary_.asDictionary()->end();
    return i;
  }
  return Index();
}

// A position must belong to this value as it is now; allowEnd admits the end position.
void JSON::checkPosition(const Index& i, bool allowEnd) const {
  switch (i.case_) {
    case Index::Case::array: {
      const auto n = static_cast<std::int64_t>(rawArray().size());
      // The end offset n is accepted only with allowEnd. For an empty array that leaves 0 as the
      // one valid position.
      if (type_ != Type::array || i.offset_ < 0 || i.offset_ > n || (!allowEnd && i.offset_ == n)) {
        throw PreconditionFailure("JSON array position out of range");
      }
      return;
    }
    case Index::Case::dictionary:
      if (type_ != Type::dictionary || dictionaryField().isAbsent() ||
          i.dictionary_.asDictionary() != dictionaryField().asDictionary()) {
        throw PreconditionFailure("JSON dictionary position from another dictionary version");
      }
      if (!allowEnd && i.it_ == i.dictionary_.asDictionary()->end()) {
        throw PreconditionFailure("JSON dictionary end position has no entry");
      }
      return;
    case Index::Case::null:
      // The null position belongs to values that are not containers, where it is both start and
      // end.
      if (type_ == Type::array || type_ == Type::dictionary) {
        throw PreconditionFailure("null position used on a JSON container");
      }
      return;
  }
}

JSON::Index JSON::indexAfter(const Index& i) const {
  switch (i.case_) {
    case Index::Case::array:
      // Adding one here would overflow a signed integer. The array's own end is not checked;
      // checkPosition does that when the position is read.
      if (i.offset_ == INT64_MAX) throw PreconditionFailure("JSON array position overflows");
      return Index::array(i.offset_ + 1);
    case Index::Case::dictionary: {
      if (i.dictionary_.isAbsent() || i.it_ == i.dictionary_.asDictionary()->end()) {
        throw PreconditionFailure("JSON dictionary position past the end");
      }
      if (i.dictionary_.asDictionary() != dictionaryField().asDictionary()) {
        throw PreconditionFailure("JSON dictionary position from another dictionary version");
      }
      Index next = i;
      // The iterator and the offset advance together; comparisons use the offset, reading uses the
      // iterator.
      ++next.it_;
      ++next.offset_;
      return next;
    }
    case Index::Case::null:
      break;
  }
  return Index();
}

JSONElement JSON::operator[](const Index& i) const {
  checkPosition(i, false);
  switch (i.case_) {
    case Index::Case::array:
      // Array elements are named by their position as text, "0", "1" and so on, where dictionary
      // entries carry their key.
      return {std::to_string(i.offset_), JSON(rawArray()[static_cast<std::size_t>(i.offset_)])};
    case Index::Case::dictionary:
      return {i.it_->first, JSON(i.it_->second)};
    case Index::Case::null:
      break;
  }
  return {std::string(), null()};
}

std::size_t JSON::count() const {
  if (type_ == Type::array) return rawArray().size();
  if (type_ == Type::dictionary) return rawDictionary().size();
  return 0;
}

std::vector<JSON::Index> JSON::indices() const {
  std::vector<Index> out;
  out.reserve(count());
  // For a value that is no container, start and end are both null positions, so the loop does not
  // run.
  for (Index i = startIndex(), e = endIndex(); !(i == e); i = indexAfter(i)) out.push_back(i);
  return out;
}

JSON::Index JSON::index(Index i, std::int64_t n) const {
  if (n < 0) throw PreconditionFailure("negative step count on a forward-only JSON");
  for (; n > 0; --n) i = indexAfter(i);
  return i;
}

std::optional<JSON::Index> JSON::index(Index i, std::int64_t n, const Index& limit) const {
  if (n < 0) throw PreconditionFailure("negative step count on a forward-only JSON");
  for (; n > 0; --n) {
    // The limit is tested before each step, so landing on it is allowed and passing it is not:
    // from 0 with limit 3, three steps give 3 and four give nullopt.
    if (i == limit) return std::nullopt;
    i = indexAfter(i);
  }
  return i;
}

std::int64_t JSON::distance(const Index& from, const Index& to) const {
  if (to < from) throw PreconditionFailure("JSON range ends before it starts");
  // Both ends are checked before counting. Positions of different kinds pass the order test above
  // but fail here.
  checkPosition(from, true);
  checkPosition(to, true);
  std::int64_t n = 0;
  const Index end = endIndex();
  for (Index i = from; !(i == to); i = indexAfter(i), ++n) {
    if (i == end) throw PreconditionFailure("JSON range ends before it starts");
  }
  return n;
}

std::vector<JSONElement> JSON::elements(const Index& from, const Index& to) const {
  std::vector<JSONElement> out;
  // distance also validates the range, so a bad one throws before any element is copied.
  out.reserve(static_cast<std::size_t>(distance(from, to)));
  for (Index i = from; !(i == to); i = indexAfter(i)) out.push_back((*this)[i]);
  return out;
}

std::size_t JSON::copyElements(JSONElement* buffer, std::size_t capacity) const {
  std::size_t n = 0;
  // Stops at the smaller of capacity and count; the return value tells how many slots were filled,
  // and the rest stay untouched.
  for (Index i = startIndex(), e = endIndex(); n < capacity && !(i == e); i = indexAfter(i)) {
    buffer[n++] = (*this)[i];
  }
  return n;
}

// ---- Merging -------------------------------------------------------------------------------

void JSON::merge(const JSON& other) {
  mergeStep(other, true);
}

JSON JSON::merged(const JSON& other) const {
  // The merge runs on a copy, so a type mismatch throws without touching this value.
  JSON copy = *this;
  copy.mergeStep(other, true);
  return copy;
}

void JSON::mergeStep(const JSON& otherRef, bool strict) {
  const JSON other = otherRef;  // the receiver may be the other value itself
  if (type_ != other.type_) {
    // Only the top level insists on equal types. Further down, a member of another type simply
    // replaces the old one.
    if (strict) throw JSONError(JsonelleError::wrongType);
    *this = other;
    return;
  }
  switch (type_) {
    case Type::array: {
      std::vector<JSON> joined = arrayValue();
      // Arrays are joined end to end and duplicates stay: [1,2] with [2,3] gives [1,2,2,3].
      for (JSON& e : other.arrayValue()) joined.push_back(std::move(e));
      *this = JSON(joined);
      return;
    }
    case Type::dictionary:
      for (const auto& [key, member] : other.rawDictionary()) {
        // A key this value lacks gives a null carrying an error. The merge step replaces it whole,
        // error included, so the write that follows goes through even when the new member is null.
        // {"a":{"x":1}} merged with {"a":{"y":2},"b":3} gives {"a":{"x":1,"y":2},"b":3}.
        JSON t = lookupKey(key);
        t.mergeStep(JSON(member), false);
        set(JSONSubscriptType(key), t);
      }
      return;
    default:
      *this = other;
  }
}

std::ostream& operator<<(std::ostream& os, const JSON& j) {
  return os << j.description();
}

std::ostream& operator<<(std::ostream& os, JSON::Type t) {
  // Indexed by the enumerator's value, so the names must stay in the order of JSON::Type.
  static const char* const names[] = {"number",     "string", "bool",   "array",
                                      "dictionary", "null",   "unknown"};
  return os << names[static_cast<int>(t)];
}

}  // namespace wk
