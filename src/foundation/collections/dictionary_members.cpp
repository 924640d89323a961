/*
 * Turns dictionaries into JSON text and reads or writes values through paths of keys. Text output
 * first walks the whole value tree, so one unsuitable nested value stops it before anything is
 * written; the string form builds on the byte form. Path reads loop over pointers and copy only
 * the final value, while path writes recurse with one key fewer per level.
 */
#include "foundation/collections/dictionary_members.h"

#include <QStringDecoder>
#include <cmath>
#include <span>

#include "platform/json/json.h"

namespace wk {

namespace {

// Only what JSON text holds as it is: the writer would turn the other kinds into stand-ins.
bool isJsonValue(const Value& value) {
  switch (value.kind()) {
    case Value::Kind::Absent:
    case Value::Kind::Bytes:
    case Value::Kind::Date:
      return false;
    case Value::Kind::Double:
      return std::isfinite(*value.asDouble());
    case Value::Kind::Array:
      for (const Value& element : *value.asArray())
        if (!isJsonValue(element)) return false;
      return true;
    case Value::Kind::Dictionary:
      for (const auto& entry : *value.asDictionary())
        if (!isJsonValue(entry.second)) return false;
      return true;
    default:
      return true;
  }
}

bool isValidUtf8(std::string_view text) {
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  // The conversion runs only when the result becomes a QString, so hasError tells nothing until
  // this variable is built.
  [[maybe_unused]] QString decoded = decoder(QByteArrayView(text.data(), std::ssize(text)));
  return !decoder.hasError();
}

void setAtPath(Dictionary& dictionary, std::span<const std::string> path, const Value& value) {
  if (path.empty()) return;
  // For the path a, b the first call finds a and recurses with b alone, which is added or replaced
  // here.
  if (path.size() == 1 && !value.isAbsent()) {
    dictionary.insert_or_assign(path.front(), value);
    return;
  }
  auto it = dictionary.find(path.front());
  if (it == dictionary.end() || !it->second.asDictionary()) return;
  setAtPath(it->second.mutableDictionary(), path.subspan(1), value);
}

}  // namespace

std::optional<Bytes> jsonData(const Dictionary& dictionary, bool prettify) {
  Value whole(dictionary);
  if (!isJsonValue(whole)) return std::nullopt;
  const std::string text = json::write(whole, {.pretty = prettify});
  return Bytes{{text.begin(), text.end()}};
}

std::optional<std::string> jsonString(const Dictionary& dictionary, bool prettify) {
  auto data = jsonData(dictionary, prettify);
  if (!data) return std::nullopt;
  std::string text(data->data.begin(), data->data.end());
  if (!isValidUtf8(text)) return std::nullopt;
  return text;
}

Value atPath(const Dictionary& dictionary, const std::vector<std::string>& path) {
  if (path.empty()) return {};
  const Dictionary* current = &dictionary;
  const Value* found = nullptr;
  for (const std::string& key : path) {
    // Null once the previous value was no dictionary: with a holding 1, the path a, b ends here at
    // b.
    if (!current) return {};
    auto it = current->find(key);
    if (it == current->end()) return {};
    found = &it->second;
    current = found->asDictionary();
  }
  return *found;
}

void setAtPath(Dictionary& dictionary, const std::vector<std::string>& path, const Value& value) {
  // The explicit span selects the recursive overload; passing path itself would call this function
  // endlessly.
  setAtPath(dictionary, std::span<const std::string>(path), value);
}

}  // namespace wk
