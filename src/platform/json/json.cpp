/*
 * Turns JSON text into Values or into Nodes read on demand, and Values back into text. Both
 * readers go through parse(), which runs simdjson on a padded copy and yields a root element:
 * read() has the thread's Builder convert it at once, while readDocument() parses into a separate
 * document that its Nodes share. Node methods look into that document when asked, and
 * Node::value() goes back to the Builder for a subtree. Parser, padded copy and Builder exist once
 * per thread, so a root from read()'s path is good only until the next parse there. Writing is a
 * recursion over the Value.
 */
#include "platform/json/json.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdangling-pointer"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <simdjson.h>
#pragma GCC diagnostic pop

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <tuple>
#include <type_traits>
#include <vector>

namespace wk::json {

namespace {

// A key's first 16 bytes as two big-endian numbers (zero-padded) and its length: comparing
// these orders most keys as their bytes do without a call to memcmp.
template <class U>
static U bigEndian(const char* p) {
  // Copied with memcpy because a key can start at any address. The swap on little-endian machines
  // makes the first byte the most significant, so comparing two numbers compares their bytes from
  // the left.
  U v;
  std::memcpy(&v, p, sizeof v);
  if constexpr (std::endian::native == std::endian::little) {
    if constexpr (sizeof(U) == 8) {
      v = __builtin_bswap64(v);
    } else {
      v = __builtin_bswap32(v);
    }
  }
  return v;
}
struct KeySig {
  std::uint64_t high = 0, low = 0;
  // Tells apart keys that the zero padding makes alike, such as "a" and "a" followed by a NUL
  // byte.
  std::size_t size = 0;
  KeySig() = default;
  explicit KeySig(std::string_view key) : size(key.size()) {
    // Overlapping loads of whole words rather than a byte copy, which would stall the load.
    const char* p = key.data();
    const std::size_t n = key.size();
    if (n >= 8) {
      high = bigEndian<std::uint64_t>(p);
      if (n >= 16) {
        low = bigEndian<std::uint64_t>(p + 8);
      } else if (n > 8) {
        // For 9 to 15 bytes the last 8 are loaded and those already in high are shifted out: with
        // n = 10 the load covers bytes 2 to 9, and a shift by 48 bits leaves bytes 8 and 9 at the
        // top. A key of exactly 8 bytes is kept out, since its shift would be 64 bits, which is
        // undefined.
        low = bigEndian<std::uint64_t>(p + n - 8) << (8 * (16 - n));
      }
    } else if (n >= 4) {
      const std::uint64_t head = bigEndian<std::uint32_t>(p);
      const std::uint64_t tail = bigEndian<std::uint32_t>(p + n - 4);
      // The second load overlaps the first: with n = 6 it holds bytes 2 to 5 and is moved to
      // places 2 to 5. Where both loads cover a byte, the OR joins two equal values.
      high = (head << 32) | ((tail << 32) >> (8 * (n - 4)));
    } else {
      // At most 3 bytes, the first at the top. An empty key leaves both numbers 0 and never reads
      // p.
      for (std::size_t i = 0; i < n; ++i) {
        high |= std::uint64_t{static_cast<unsigned char>(p[i])} << (56 - 8 * i);
      }
    }
  }
  friend bool operator==(const KeySig&, const KeySig&) = default;
};

// Builds Values from a parsed document. An object's members are first gathered as (key, element)
// and put in key order before any Value is made, so each dictionary is filled by appending.
class Builder {
 public:
  // Recurses once per nesting level, so the depth limit given to the parser also bounds the stack
  // used here. The value_unsafe() calls rest on the switch: type() has already settled that the
  // getter matches.
  Value convert(simdjson::dom::element e) {
    using T = simdjson::dom::element_type;
    switch (e.type()) {
      case T::ARRAY: {
        simdjson::dom::array arr;
        if (e.get(arr)) return Value();
        Array a;
        // simdjson's size() stops counting at 0xFFFFFF, which is enough for a reservation; the
        // loop appends whatever is there.
        a.reserve(arr.size());
        for (auto child : arr) a.push_back(convert(child));
        return Value(std::move(a));
      }
      case T::OBJECT: {
        simdjson::dom::object obj;
        if (e.get(obj)) return Value();
        return Value(dictionary(obj));
      }
      case T::INT64:
        return Value(static_cast<long long>(e.get_int64().value_unsafe()));
      case T::UINT64:
        return Value(static_cast<unsigned long long>(e.get_uint64().value_unsafe()));
      case T::DOUBLE:
        return Value(e.get_double().value_unsafe());
      case T::STRING:
        return Value(std::string_view(e.get_string().value_unsafe()));
      case T::BOOL:
        return Value(e.get_bool().value_unsafe());
      case T::NULL_VALUE:
        return Value(Null{});
    }
    return Value();
  }

 private:
  // The key is a view into the parsed document's string storage, so an entry is usable only while
  // that document stands.
  struct Member {
    KeySig sig;
    std::string_view key;
    simdjson::dom::element value;
  };
  // The key order last found for objects of one size: answers repeat the same members in the
  // same order (every hour of a forecast), so most objects skip sorting.
  struct Shape {
    std::vector<KeySig> sigs;
    std::vector<std::string> keys;
    std::vector<std::uint32_t> order;  // positions to take, in key order; repeated keys dropped
  };
  static constexpr std::size_t kShapedSizes = 64;

  // Uses members_ and order_ as stacks: this object's entries start at first and from, nested
  // calls push above them, and each call cuts both back to the sizes it found.
  Dictionary dictionary(simdjson::dom::object obj) {
    // Members of nested objects are gathered above this object's, so positions, not iterators.
    const std::size_t first = members_.size();
    for (auto field : obj) members_.push_back({KeySig(field.key), field.key, field.value});
    const std::size_t n = members_.size() - first;
    // Nested objects of the same size reuse the remembered order, so this object's is copied
    // onto a stack of its own.
    const std::vector<std::uint32_t>& order = orderOf(first, n);
    const std::size_t from = order_.size();
    order_.insert(order_.end(), order.begin(), order.end());
    const std::size_t to = order_.size();
    std::vector<Dictionary::value_type> items;
    items.reserve(to - from);
    for (std::size_t k = from; k < to; ++k) {
      // Copied, not referenced, because convert() may append nested members and so move the
      // storage of members_. order_ can move too, which is why it is indexed afresh on each turn.
      const Member m = members_[first + order_[k]];
      items.emplace_back(std::piecewise_construct, std::forward_as_tuple(m.key),
                         std::forward_as_tuple(convert(m.value)));
    }
    order_.resize(from);
    members_.resize(first);
    // The items are in ascending key order without repeats, as sortedOrder() left the positions,
    // so nothing is sorted again here.
    return Dictionary::fromSorted(std::move(items));
  }

  // Gives positions relative to first. The result refers into shapes_ or unshaped_ and holds only
  // until the next call, which may rewrite it. Objects of 64 members or more are sorted every time
  // and not remembered. An empty object matches the initial empty Shape and gets its empty order.
  const std::vector<std::uint32_t>& orderOf(std::size_t first, std::size_t n) {
    Shape* shape = n < kShapedSizes ? &shapes_[n] : &unshaped_;
    if (n >= kShapedSizes || !sameKeys(*shape, first, n)) {
      sortedOrder(first, n, shape->order);
      if (n < kShapedSizes) {
        // Keys are recorded in document order, not sorted order, because sameKeys() compares
        // position by position. They are copied into strings since the document they came from may
        // be gone when the next object is compared.
        shape->sigs.clear();
        shape->keys.clear();
        for (std::size_t i = 0; i < n; ++i) {
          shape->sigs.push_back(members_[first + i].sig);
          shape->keys.emplace_back(members_[first + i].key);
        }
      }
    }
    return shape->order;
  }

  bool sameKeys(const Shape& shape, std::size_t first, std::size_t n) const {
    if (shape.sigs.size() != n) return false;
    for (std::size_t i = 0; i < n; ++i) {
      const Member& m = members_[first + i];
      // Equal signatures, size included, prove keys of up to 16 bytes equal; only longer ones need
      // their remaining bytes compared. The same keys in another order count as different, because
      // the remembered positions would pick the wrong members.
      if (!(m.sig == shape.sigs[i])) return false;
      if (m.key.size() > 16 && m.key.substr(16) != std::string_view(shape.keys[i]).substr(16)) {
        return false;
      }
    }
    return true;
  }

  // Positions in key order; of repeated keys only the last, as assigning member by member
  // would keep.
  void sortedOrder(std::size_t first, std::size_t n, std::vector<std::uint32_t>& order) const {
    order.resize(n);
    for (std::size_t i = 0; i < n; ++i) order[i] = static_cast<std::uint32_t>(i);
    const Member* m = members_.data() + first;
    // Equal numbers do not mean equal keys: long ones can differ after byte 16 and short ones in
    // trailing NUL bytes, so the full text decides last.
    const auto keyLess = [m](std::uint32_t a, std::uint32_t b) {
      const KeySig& x = m[a].sig;
      const KeySig& y = m[b].sig;
      if (x.high != y.high) return x.high < y.high;
      if (x.low != y.low) return x.low < y.low;
      return m[a].key < m[b].key;
    };
    // Equal keys are ordered by position, so the last one in the document ends its run and is the
    // one kept below.
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
      return keyLess(a, b) || (!keyLess(b, a) && a < b);
    });
    std::size_t kept = 0;
    // Keys b, a, b sort to positions 1, 0, 2; position 0 is skipped because the key after it is
    // equal, which leaves 1, 2. Writing in place works since kept never passes i.
    for (std::size_t i = 0; i < n; ++i) {
      if (i + 1 < n && m[order[i]].key == m[order[i + 1]].key) continue;
      order[kept++] = order[i];
    }
    order.resize(kept);
  }

  // These two stacks are cut back as each object is finished, but keep their capacity for the next
  // document.
  std::vector<Member> members_;
  std::vector<std::uint32_t> order_;
  std::array<Shape, kShapedSizes> shapes_;
  Shape unshaped_;
};

Builder& builder() {
  // Its buffers and remembered key orders outlive a document.
  thread_local Builder b;
  return b;
}

// Whether an integer's text (an optional "-", then digits) fits 64 bits, signed or not.
bool fitsInteger(std::string_view digits) {
  const char* end = digits.data() + digits.size();
  // The sign picks the type: -9223372036854775808 is the lowest number that fits and
  // 18446744073709551615 the highest. Only the out-of-range result counts, as the caller passes at
  // least one digit.
  if (digits.starts_with('-')) {
    std::int64_t n = 0;
    return std::from_chars(digits.data(), end, n).ec != std::errc::result_out_of_range;
  }
  std::uint64_t n = 0;
  return std::from_chars(digits.data(), end, n).ec != std::errc::result_out_of_range;
}

// The text with every integer that 64 bits cannot hold (outside strings) written as a double
// ("18446744073709551616" -> "18446744073709551616.0"), as JSON readers take such a number; false
// when there is none. A malformed text stays as malformed.
bool widenLongIntegers(std::string_view text, std::string& out) {
  out.clear();
  // End of the part of text already copied to out. It stays 0 until a number is widened, which is
  // how the last lines know whether there was one.
  std::size_t copied = 0;
  const auto digit = [&](std::size_t at) {
    return at < text.size() && text[at] >= '0' && text[at] <= '9';
  };
  const auto numberPart = [&](std::size_t at) {
    return digit(at) ||
           (at < text.size() && std::string_view(".eE+-").find(text[at]) != std::string_view::npos);
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '"') {
      // A backslash steps over the character after it, so an escaped quote does not end the
      // string. An unclosed string runs to the end of the text.
      for (++i; i < text.size() && text[i] != '"'; ++i) i += text[i] == '\\';
      continue;
    }
    if (text[i] != '-' && !digit(i)) continue;
    std::size_t end = i + (text[i] == '-');
    const std::size_t first = end;
    while (digit(end)) ++end;
    // At least one digit with no fraction or exponent behind it; a number that has either is read
    // as a double already.
    const bool integer =
        end > first &&
        (end == text.size() || (text[end] != '.' && text[end] != 'e' && text[end] != 'E'));
    if (integer && !fitsInteger(text.substr(i, end - i))) {
      out.append(text.substr(copied, end - copied));
      out += ".0";
      copied = end;
    }
    // The rest of the number: its fraction and exponent.
    while (numberPart(end)) ++end;
    // Leaves i on the number's last character, so the digits of an exponent are not met as an
    // integer of their own. Even for a lone "-" end is past i, so the scan moves on.
    i = end - 1;
  }
  if (copied == 0) return false;
  out.append(text.substr(copied));
  return true;
}

// Parses text with this thread's parser into its own document, or into doc when given one.
// Gives the error text; empty on success.
std::string parse(std::string_view text, const ReadOptions& options, simdjson::dom::document* doc,
                  simdjson::dom::element& root) {
  // One parser per thread keeps its buffers between answers; it grows when a larger one comes.
  thread_local simdjson::dom::parser parser;
  // The parser's capacity and depth limit are both set by allocate(), so a longer text or a
  // different maxDepth needs a new allocation, while a shorter text reuses the old one.
  if ((parser.capacity() < text.size() || parser.max_depth() != options.maxDepth) &&
      parser.allocate(std::max<std::size_t>(text.size(), 64), options.maxDepth) !=
          simdjson::SUCCESS) {
    return "out of memory";
  }
  // The parser reads past the end of its input; a padded copy per thread is kept for that.
  thread_local std::vector<char> padded;
  const auto parseText = [&](std::string_view input) {
    padded.resize(input.size() + simdjson::SIMDJSON_PADDING);
    std::copy(input.begin(), input.end(), padded.begin());
    // With doc, root refers into the caller's document; without it, into the parser's own, which
    // the next parse on this thread overwrites. The false says that the padding is already in
    // place, so simdjson makes no copy. Strings are stored in the document, so padded may be
    // refilled afterwards.
    auto parsed = doc ? parser.parse_into_document(*doc, padded.data(), input.size(), false)
                      : parser.parse(padded.data(), input.size(), false);
    return parsed.get(root);
  };
  auto error = parseText(text);
  // The parser refuses integers past 64 bits; such a number is read as a double instead of
  // costing the whole document. Only a failed number pays for the second pass.
  if (error == simdjson::NUMBER_ERROR) {
    std::string widened;
    if (widenLongIntegers(text, widened)) {
      // Each widened number is two characters longer, so the text can outgrow the capacity
      // allocated above.
      if (parser.capacity() < widened.size() &&
          parser.allocate(widened.size(), options.maxDepth) != simdjson::SUCCESS) {
        return "out of memory";
      }
      error = parseText(widened);
    }
  }
  if (error) return simdjson::error_message(error);
  // Checked after parsing, so a malformed text gets its syntax error and this message stands for a
  // well-formed scalar.
  auto t = root.type();
  if (!options.allowFragments && t != simdjson::dom::element_type::ARRAY &&
      t != simdjson::dom::element_type::OBJECT) {
    return "top-level value is not an array or object";
  }
  return {};
}

void writeValue(std::string& out, const Value& v, const WriteOptions& o, int depth);

void newline(std::string& out, const WriteOptions& o, int depth) {
  if (!o.pretty) return;
  out += '\n';
  out.append(static_cast<std::size_t>(depth) * 2, ' ');
}

// The pointers from the as...() calls are dereferenced unchecked because kind() has just named the
// type. depth counts the containers around v and serves only the indentation.
void writeValue(std::string& out, const Value& v, const WriteOptions& o, int depth) {
  using K = Value::Kind;
  switch (v.kind()) {
    case K::Absent:
    case K::Null:
      out += "null";
      break;
    case K::Bool:
      out += *v.asBool() ? "true" : "false";
      break;
    case K::Integer:
      out += numberText(*v.asInteger());
      break;
    case K::Unsigned:
      out += numberText(*v.asUnsigned());
      break;
    case K::Double:
      out += std::isfinite(*v.asDouble()) ? numberText(*v.asDouble()) : "null";
      break;
    case K::String:
      appendQuoted(out, *v.asString(), o.escapeSlash);
      break;
    case K::Bytes:
      appendQuoted(out, base64Encode(*v.asBytes()), o.escapeSlash);
      break;
    case K::Date:
      out += numberText(v.asDate()->secondsSinceReferenceDate);
      break;
    case K::Array: {
      const Array& a = *v.asArray();
      out += '[';
      for (std::size_t i = 0; i < a.size(); ++i) {
        if (i) out += ',';
        newline(out, o, depth + 1);
        writeValue(out, a[i], o, depth + 1);
      }
      // The closing bracket gets a line of its own only after at least one element, so an empty
      // array is "[]" in pretty form too.
      if (!a.empty()) newline(out, o, depth);
      out += ']';
      break;
    }
    case K::Dictionary: {
      const Dictionary& d = *v.asDictionary();
      out += '{';
      bool first = true;
      for (const auto& [key, child] : d) {
        if (!first) out += ',';
        first = false;
        newline(out, o, depth + 1);
        appendQuoted(out, key, o.escapeSlash);
        out += o.pretty ? " : " : ":";
        writeValue(out, child, o, depth + 1);
      }
      if (!d.empty()) newline(out, o, depth);
      out += '}';
      break;
    }
  }
}

// A character's index is its 6-bit value. The array also holds the ending NUL, which decoding
// keeps out by searching only 64 characters.
constexpr char kB64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

}  // namespace

ReadResult read(std::string_view text, const ReadOptions& options) {
  simdjson::dom::element root;
  if (std::string error = parse(text, options, nullptr, root); !error.empty()) {
    return {Value(), std::move(error)};
  }
  // root points into the thread's parser, so it is converted before anything can parse again.
  return {builder().convert(root), {}};
}

// Must stay at one address once parsed into, because simdjson elements point back at their
// document; the shared_ptr sees to that.
class Document {
 public:
  simdjson::dom::document tape;
};

struct NodeAccess {
  // Needs a node that has a document: the bytes of a default Node are no usable element, so the
  // callers test the document first.
  static simdjson::dom::element element(const Node& n) {
    // Ties the byte array in json.h, which does without the simdjson header, to the library's
    // type. Should an element change size or stop being plainly copyable, the build fails here
    // instead of memcpy copying the wrong bytes.
    static_assert(sizeof(simdjson::dom::element) == sizeof n.element_);
    static_assert(std::is_trivially_copyable_v<simdjson::dom::element>);
    simdjson::dom::element e;
    std::memcpy(static_cast<void*>(&e), n.element_, sizeof e);
    return e;
  }
  static Node make(const std::shared_ptr<const Document>& doc, simdjson::dom::element e) {
    Node n;
    n.doc_ = doc;
    std::memcpy(n.element_, static_cast<const void*>(&e), sizeof e);
    return n;
  }
  static const std::shared_ptr<const Document>& document(const Node& n) { return n.doc_; }
};

NodeResult readDocument(std::string_view text, const ReadOptions& options) {
  // A new document for each call, although the parser is shared by the thread, so nodes from
  // earlier calls stay valid.
  auto doc = std::make_shared<Document>();
  simdjson::dom::element root;
  if (std::string error = parse(text, options, &doc->tape, root); !error.empty()) {
    return {Node(), std::move(error)};
  }
  return {NodeAccess::make(doc, root), {}};
}

// Mirrors the cases of Builder::convert(); a change to one belongs in the other, or kind() and
// value() would disagree.
Value::Kind Node::kind() const {
  using T = simdjson::dom::element_type;
  if (!doc_) return Value::Kind::Absent;
  switch (NodeAccess::element(*this).type()) {
    case T::ARRAY:
      return Value::Kind::Array;
    case T::OBJECT:
      return Value::Kind::Dictionary;
    case T::INT64:
      return Value::Kind::Integer;
    case T::UINT64:
      return Value::Kind::Unsigned;
    case T::DOUBLE:
      return Value::Kind::Double;
    case T::STRING:
      return Value::Kind::String;
    case T::BOOL:
      return Value::Kind::Bool;
    case T::NULL_VALUE:
      return Value::Kind::Null;
  }
  return Value::Kind::Absent;
}

Value Node::value() const {
  return doc_ ? builder().convert(NodeAccess::element(*this)) : Value();
}

std::string_view Node::text() const {
  std::string_view t;
  // get() returns an error code, so nonzero means the element is not a string. The view lies in
  // the document and lasts as long as some node holds that.
  if (doc_ && !NodeAccess::element(*this).get_string().get(t)) return t;
  return {};
}

std::vector<Node> Node::elements() const {
  std::vector<Node> out;
  simdjson::dom::array arr;
  if (!doc_ || NodeAccess::element(*this).get_array().get(arr)) return out;
  out.reserve(arr.size());
  for (auto e : arr) out.push_back(NodeAccess::make(doc_, e));
  return out;
}

Node Node::element(std::size_t position) const {
  simdjson::dom::array arr;
  if (!doc_ || NodeAccess::element(*this).get_array().get(arr)) return {};
  for (auto e : arr) {
    // The test comes before the decrement: position 2 passes two elements and matches on the
    // third.
    if (position-- == 0) return NodeAccess::make(doc_, e);
  }
  return {};
}

// owner_ keeps the document alive, since the keys and element bytes in entries_ refer into it.
// Anything but a dictionary leaves entries_ empty, and find() then gives no node.
MemberIndex::MemberIndex(const Node& dictionary) : owner_(dictionary) {
  simdjson::dom::object obj;
  if (!NodeAccess::document(owner_) || NodeAccess::element(owner_).get_object().get(obj)) return;
  entries_.reserve(obj.size());
  for (auto field : obj) {
    const KeySig sig(field.key);
    Entry& e = entries_.emplace_back(Entry{sig.high, sig.low, field.key, {}});
    std::memcpy(e.element, static_cast<const void*>(&field.value), sizeof e.element);
  }
}

Node MemberIndex::find(std::string_view key) const {
  const KeySig sig(key);
  // From the end, so that of repeated keys the last is found first.
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
    // The two numbers and the length settle keys of up to 16 bytes without reading any text from
    // the document.
    if (it->high != sig.high || it->low != sig.low || it->key.size() != key.size()) continue;
    if (key.size() > 16 && it->key.substr(16) != key.substr(16)) continue;
    simdjson::dom::element e;
    std::memcpy(static_cast<void*>(&e), it->element, sizeof e);
    return NodeAccess::make(NodeAccess::document(owner_), e);
  }
  return {};
}

Node Node::member(std::string_view key) const {
  simdjson::dom::object obj;
  if (!doc_ || NodeAccess::element(*this).get_object().get(obj)) return {};
  Node found;
  for (auto field : obj) {
    // No early exit, because a later repeat of the key has to replace an earlier match.
    if (field.key == key) found = NodeAccess::make(doc_, field.value);
  }
  return found;
}

std::vector<std::pair<std::string_view, Node>> Node::members() const {
  std::vector<std::pair<std::string_view, Node>> out;
  simdjson::dom::object obj;
  if (!doc_ || NodeAccess::element(*this).get_object().get(obj)) return out;
  out.reserve(obj.size());
  for (auto field : obj) out.emplace_back(field.key, NodeAccess::make(doc_, field.value));
  return out;
}

std::string write(const Value& value, const WriteOptions& options) {
  std::string out;
  writeValue(out, value, options, 0);
  return out;
}

void appendQuoted(std::string& out, std::string_view text, bool escapeSlash) {
  out += '"';
  // Unsigned, so that bytes from 0x80 up, the parts of multi-byte UTF-8, reach the plain copy; as
  // negative chars they would pass the c < 0x20 test.
  for (unsigned char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '/':
        out += escapeSlash ? "\\/" : "/";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      default:
        if (c < 0x20) {
          static const char hex[] = "0123456789abcdef";
          out += "\\u00";
          out += hex[c >> 4];
          out += hex[c & 15];
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
}

std::string base64Encode(const Bytes& bytes) {
  const auto& d = bytes.data;
  std::string out;
  out.reserve((d.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < d.size(); i += 3) {
    // Three bytes make 24 bits, read back as four groups of 6, with missing bytes as zero. The
    // bytes 4d 61 give n = 0x4d6100 and the groups 19, 22, 4, so "TWE", and "=" stands for the
    // absent third byte.
    std::uint32_t n = d[i] << 16;
    if (i + 1 < d.size()) n |= d[i + 1] << 8;
    if (i + 2 < d.size()) n |= d[i + 2];
    out += kB64[(n >> 18) & 63];
    out += kB64[(n >> 12) & 63];
    out += i + 1 < d.size() ? kB64[(n >> 6) & 63] : '=';
    out += i + 2 < d.size() ? kB64[n & 63] : '=';
  }
  return out;
}

bool base64Decode(std::string_view text, Bytes& out) {
  out.data.clear();
  std::uint32_t acc = 0;
  int bits = 0;
  for (char c : text) {
    if (c == '=') break;
    const char* p = std::char_traits<char>::find(kB64, 64, c);
    if (!p) return false;
    acc = (acc << 6) | static_cast<std::uint32_t>(p - kB64);
    bits += 6;
    // bits counts the unread low bits of acc. For "TWE=" the second character makes 12, so byte 4d
    // is taken and 4 stay; the third makes 10, giving 61. The 2 bits left at the end are dropped,
    // and older bits shifted out of acc were already used.
    if (bits >= 8) {
      bits -= 8;
      out.data.push_back(static_cast<std::uint8_t>((acc >> bits) & 0xff));
    }
  }
  return true;
}

}  // namespace wk::json
