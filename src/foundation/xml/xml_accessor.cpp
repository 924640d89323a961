/*
 * Reads a parsed XML tree through a value that holds one element, several elements or an error.
 * Each component of a path goes through step, which gives a new accessor and leaves the old one as
 * it was; an error is passed on unchanged, so a caller can chain a whole path and look at the
 * outcome once. name(), text() and attributes() go through single(), and the typed readers parse
 * what text() gives, so they have a value only when exactly one element was reached.
 */
#include "foundation/xml/xml.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cstdlib>

#include "platform/net/url.h"

namespace wk {
namespace {

using ElementRef = XML::Accessor::ElementRef;

XML::Accessor failure(std::string message) {
  return XML::Accessor(XMLError::accessError(std::move(message)));
}

// "XML.Parser.AbstructedDocumentRoot > rss > channel": from the highest ancestor still alive.
std::string elementPath(const XML::Element& element) {
  std::vector<const XML::Element*> chain{&element};
  std::shared_ptr<XML::Element> parent = element.parentElement.lock();
  for (; parent; parent = parent->parentElement.lock()) chain.push_back(parent.get());
  std::string path;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (it != chain.rbegin()) path += " > ";
    path += (*it)->name;
  }
  return path;
}

// Digits with at most one sign are required before parsing, so " 5", "5.0" and "+-5" give nothing.
// A value beyond 64 bits, such as "9223372036854775808", passes that test and is turned away by
// the error code of from_chars.
std::optional<std::int64_t> readInteger(std::string_view text) {
  std::string_view digits = text;
  if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) digits.remove_prefix(1);
  if (digits.empty() ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  // from_chars takes "-" but not "+".
  const char* begin = text.front() == '+' ? digits.data() : text.data();
  std::int64_t value = 0;
  auto [end, ec] = std::from_chars(begin, text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<double> readDouble(const std::string& text) {
  // The fixed C locale keeps the point as decimal sign whatever locale the process runs in; it is
  // made once and kept.
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
  // strtod would skip leading blanks; the whole text must be the number.
  if (text.empty() || std::string_view(" \t\n\v\f\r").find(text.front()) != std::string_view::npos)
    return std::nullopt;
  char* end = nullptr;
  double value = strtod_l(text.c_str(), &end, cLocale);
  // Stopping short means trailing text, as in "1.5km". When nothing parses, end stays at the
  // start, which differs from the end of the text only because empty text was turned away above.
  if (end != text.c_str() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

const XML::Element* XML::Accessor::single() const {
  const ElementRef* e = std::get_if<ElementRef>(&v_);
  return e ? e->get() : nullptr;
}

// Call only when kind() is sequence; in any other state std::get throws.
const std::vector<ElementRef>& XML::Accessor::sequence() const {
  return *std::get<std::shared_ptr<const std::vector<ElementRef>>>(v_);
}

std::size_t XML::Accessor::count() const {
  switch (kind()) {
    case Case::singleElement:
      return 1;
    case Case::sequence:
      return sequence().size();
    case Case::failure:
      break;
  }
  return 0;
}

// For a sequence, i must be below count(), since it is not checked here as step checks it; a
// single element gives itself for any i.
XML::Accessor XML::Accessor::at(std::size_t i) const {
  if (kind() == Case::sequence) return Accessor(sequence()[i]);
  return *this;
}

XML::Accessor XML::Accessor::operator[](const std::vector<XMLSubscriptType>& path) const {
  Accessor current = *this;
  for (const XMLSubscriptType& component : path) current = current.step(component);
  return current;
}

XML::Accessor XML::Accessor::step(const XMLSubscriptType& component) const {
  if (kind() == Case::failure) return *this;
  if (const std::int64_t* position = component.position()) {
    std::int64_t i = *position;
    // Position 0 on a lone element gives that element, so a path ending in 0 works whether the
    // name before it matched one child or several.
    if (kind() == Case::singleElement && i == 0) return *this;
    if (kind() == Case::sequence) {
      const auto& elements = sequence();
      if (i >= 0 && static_cast<std::uint64_t>(i) < elements.size())
        return Accessor(elements[static_cast<std::size_t>(i)]);
    }
    return failure("cannot access Index: " + std::to_string(i));
  }
  const std::string& name = *component.name();
  // A name is looked up under one parent only, so a sequence must first be narrowed by position,
  // first() or last().
  if (kind() == Case::sequence)
    return failure("cannot access " + name + ", because of multiple elements");
  std::vector<ElementRef> found;
  for (const ElementRef& child : single()->childElements)
    if (text::canonicallyEqual(child->name, name)) found.push_back(child);
  // No match is an error, one match a single element, more a sequence; step itself never makes an
  // empty sequence.
  if (found.empty()) return failure(name + " not found.");
  if (found.size() == 1) return Accessor(std::move(found.front()));
  return Accessor(std::move(found));
}

std::optional<std::string> XML::Accessor::name() const {
  if (const Element* e = single()) return e->name;
  return std::nullopt;
}

std::optional<std::string> XML::Accessor::text() const {
  if (const Element* e = single()) return e->text;
  return std::nullopt;
}

// Only the exact text "true" is true: "TRUE", "1" or " true" give false, while no value means that
// there was no single element.
std::optional<bool> XML::Accessor::bool_() const {
  std::optional<std::string> t = text();
  if (!t) return std::nullopt;
  return *t == "true";
}

std::optional<std::int64_t> XML::Accessor::int_() const {
  std::optional<std::string> t = text();
  if (!t) return std::nullopt;
  return readInteger(*t);
}

std::optional<double> XML::Accessor::double_() const {
  std::optional<std::string> t = text();
  if (!t) return std::nullopt;
  return readDouble(*t);
}

std::optional<QUrl> XML::Accessor::url() const {
  std::optional<std::string> t = text();
  if (!t) return std::nullopt;
  return urlReferenceFromText(*t);
}

// Without a single element this gives an empty set, just as for an element that has no attributes;
// kind() tells the cases apart.
xml::Attributes XML::Accessor::attributes() const {
  if (const Element* e = single()) return e->attributes;
  return {};
}

XML::Accessor::ElementRef XML::Accessor::element() const {
  if (const ElementRef* e = std::get_if<ElementRef>(&v_)) return *e;
  return nullptr;
}

// A failure gives no list at all rather than an empty one, and names() passes that on.
std::optional<std::vector<XML::Accessor::ElementRef>> XML::Accessor::all() const {
  if (kind() == Case::failure) return std::nullopt;
  if (kind() == Case::singleElement) return std::vector<ElementRef>{element()};
  return sequence();
}

std::optional<std::vector<std::string>> XML::Accessor::names() const {
  std::optional<std::vector<ElementRef>> elements = all();
  if (!elements) return std::nullopt;
  std::vector<std::string> out;
  for (const ElementRef& e : *elements) out.push_back(e->name);
  return out;
}

std::shared_ptr<const std::exception> XML::Accessor::error() const {
  if (const auto* e = std::get_if<std::shared_ptr<const std::exception>>(&v_)) return *e;
  return nullptr;
}

XML::Accessor XML::Accessor::first() const {
  if (kind() != Case::sequence) return *this;
  const auto& elements = sequence();
  if (elements.empty()) return failure("cannot access first element");
  return Accessor(elements.front());
}

XML::Accessor XML::Accessor::last() const {
  if (kind() != Case::sequence) return *this;
  const auto& elements = sequence();
  if (elements.empty()) return failure("cannot access last element");
  return Accessor(elements.back());
}

std::string XML::Accessor::description() const {
  switch (kind()) {
    case Case::singleElement:
      return '"' + elementPath(*single()) + '"';
    case Case::sequence: {
      std::string out = "[ ";
      const auto& elements = sequence();
      for (std::size_t i = 0; i < elements.size(); ++i) {
        if (i > 0) out += ",\n ";
        out += elementPath(*elements[i]);
      }
      return out + " ]";
    }
    case Case::failure:
      break;
  }
  return error()->what();
}

}  // namespace wk
