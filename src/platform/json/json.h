// Reading and writing JSON text as Values. Reading keeps number kinds apart (true is a bool,
// 1 an integer, 1.0 a double, integers above INT64_MAX unsigned), rejects invalid UTF-8 and
// documents nested deeper than the limit, and by default accepts only an object or array at
// the top, as the platform serialiser does. Errors come back as text, never as exceptions.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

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
