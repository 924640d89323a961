#include "platform/json/json.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdangling-pointer"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <simdjson.h>
#pragma GCC diagnostic pop

#include <cmath>

namespace wk::json {

namespace {

Value convert(simdjson::dom::element e) {
  using T = simdjson::dom::element_type;
  switch (e.type()) {
    case T::ARRAY: {
      Array a;
      simdjson::dom::array arr;
      if (e.get(arr)) return Value();
      a.reserve(arr.size());
      for (auto child : arr) a.push_back(convert(child));
      return Value(std::move(a));
    }
    case T::OBJECT: {
      Dictionary d;
      simdjson::dom::object obj;
      if (e.get(obj)) return Value();
      for (auto field : obj) d.insert_or_assign(std::string(field.key), convert(field.value));
      return Value(std::move(d));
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

void writeValue(std::string& out, const Value& v, const WriteOptions& o, int depth);

void newline(std::string& out, const WriteOptions& o, int depth) {
  if (!o.pretty) return;
  out += '\n';
  out.append(static_cast<std::size_t>(depth) * 2, ' ');
}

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

constexpr char kB64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

}  // namespace

ReadResult read(std::string_view text, const ReadOptions& options) {
  // One parser per thread keeps its buffers between answers; it grows when a larger one comes.
  thread_local simdjson::dom::parser parser;
  if ((parser.capacity() < text.size() || parser.max_depth() != options.maxDepth) &&
      parser.allocate(std::max<std::size_t>(text.size(), 64), options.maxDepth) !=
          simdjson::SUCCESS) {
    return {Value(), "out of memory"};
  }
  simdjson::padded_string padded(text);
  simdjson::dom::element root;
  auto error = parser.parse(padded).get(root);
  if (error) return {Value(), simdjson::error_message(error)};
  auto t = root.type();
  if (!options.allowFragments && t != simdjson::dom::element_type::ARRAY &&
      t != simdjson::dom::element_type::OBJECT) {
    return {Value(), "top-level value is not an array or object"};
  }
  return {convert(root), {}};
}

std::string write(const Value& value, const WriteOptions& options) {
  std::string out;
  writeValue(out, value, options, 0);
  return out;
}

void appendQuoted(std::string& out, std::string_view text, bool escapeSlash) {
  out += '"';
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
    if (bits >= 8) {
      bits -= 8;
      out.data.push_back(static_cast<std::uint8_t>((acc >> bits) & 0xff));
    }
  }
  return true;
}

}  // namespace wk::json
