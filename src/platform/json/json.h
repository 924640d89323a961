// Reading and writing JSON text as Values. Reading keeps number kinds apart (true is a bool,
// 1 an integer, 1.0 a double, integers above INT64_MAX unsigned, integers past what 64 bits hold
// the nearest double, as JSON readers take them), rejects invalid UTF-8 and documents nested
// deeper than the limit, and by default accepts only an object or array at the top, as the
// platform serialiser does. Errors come back as text, never as exceptions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/value.h"

namespace wk::json {

struct ReadOptions {
  bool allowFragments = false;  // accept a bare scalar at the top level
  std::size_t maxDepth = 512;
};

struct ReadResult {
  Value value;        // absent on error
  std::string error;  // empty on success
  bool ok() const { return error.empty(); }
};

ReadResult read(std::string_view text, const ReadOptions& options = {});

// A document kept as the reader left it, for callers that read a few fields of a large
// answer: they pay for those fields, not for a Value of every member. Every node shares its
// document and keeps it alive; nodes are read-only, so several threads may read them.
class Document;
class Node {
 public:
  Node() = default;  // no node: kind() is Absent

  // Array, Dictionary, or the kind read() gives the scalar.
  Value::Kind kind() const;
  bool isContainer() const {
    return kind() == Value::Kind::Array || kind() == Value::Kind::Dictionary;
  }
  // The node as read() gives it, built anew on every call.
  Value value() const;
  std::string_view text() const;  // a String's text; empty for anything else
  // Elements of an array, in order.
  std::vector<Node> elements() const;
  // An array's element; no node past the end. Walks the array: for a few leading positions.
  Node element(std::size_t position) const;
  // A dictionary's member; of repeated keys the last, as read() keeps.
  Node member(std::string_view key) const;
  // A dictionary's members in document order, repeated keys included; the texts live as
  // long as the nodes.
  std::vector<std::pair<std::string_view, Node>> members() const;

 private:
  friend struct NodeAccess;
  std::shared_ptr<const Document> doc_;
  alignas(std::uintptr_t) unsigned char element_[2 * sizeof(std::uintptr_t)] = {};
};

// One dictionary's members for repeated lookups: gathered once, after which a lookup is a short
// scan of key summaries rather than a walk through the document.
class MemberIndex {
 public:
  MemberIndex() = default;
  explicit MemberIndex(const Node& dictionary);
  Node find(std::string_view key) const;  // of repeated keys the last, as read() keeps

 private:
  friend struct NodeAccess;
  struct Entry {
    std::uint64_t high, low;  // the key's first 16 bytes
    std::string_view key;
    alignas(std::uintptr_t) unsigned char element[2 * sizeof(std::uintptr_t)];
  };
  Node owner_;
  std::vector<Entry> entries_;
};

struct NodeResult {
  Node node;          // absent on error
  std::string error;  // empty on success
  bool ok() const { return error.empty(); }
};

// Reads as read() does (the same checks and errors) but keeps the document.
NodeResult readDocument(std::string_view text, const ReadOptions& options = {});

struct WriteOptions {
  bool pretty = false;      // two-space indentation, " : " after keys as the platform writes
  bool escapeSlash = true;  // "/" -> "\/" as the platform serialiser does
  bool sortedKeys = true;   // dictionaries are always written in key order here
};

// Writes a Value as JSON text. Values JSON cannot hold are written as: absent -> null,
// bytes -> base64 string, date -> seconds since the reference date, NaN/inf -> null.
std::string write(const Value& value, const WriteOptions& options = {});

// Appends text as a JSON string literal (with quotes).
void appendQuoted(std::string& out, std::string_view text, bool escapeSlash);

std::string base64Encode(const Bytes& bytes);
bool base64Decode(std::string_view text, Bytes& out);

}  // namespace wk::json
