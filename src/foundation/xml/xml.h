// The XML reader: XML::parse builds a tree of shared XML::Element nodes under one synthetic
// root and hands back an XML::Accessor, through which callers walk the tree by names and
// positions and read typed values at the end. Parsing never fails on the document: malformed
// or cut-off input keeps what was read up to the first error. Only text that is not UTF-8
// throws (XMLError::parseError). A path step that cannot be taken never throws: it gives a
// failure accessor that carries the message of the step where the path broke.
//
// Ownership runs downward: an accessor or element keeps its subtree alive, never its
// ancestors, so an inner accessor outlives the root and its parentElement chain simply ends.
// Elements are plain mutable objects without locks.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include <QUrl>

#include "platform/core/value.h"
#include "platform/text/text.h"
#include "platform/xml/xml_parser.h"

namespace wk {

// The reader's error: a path step that failed (with its message) or text that is not UTF-8.
class XMLError : public std::exception {
 public:
  enum class Case { accessError, parseError };
  static XMLError accessError(std::string description) {
    return XMLError(Case::accessError, std::move(description));
  }
  static XMLError parseError() { return XMLError(Case::parseError, {}); }
  Case kind() const { return case_; }
  // The access error's message ("cannot access Index: 2"); "" for parseError.
  const std::string& description() const { return description_; }
  // The textual form: an access error's message itself.
  const char* what() const noexcept override;
  friend bool operator==(const XMLError& a, const XMLError& b) {
    return a.case_ == b.case_ && a.description_ == b.description_;
  }

 private:
  XMLError(Case c, std::string description) : case_(c), description_(std::move(description)) {}
  Case case_;
  std::string description_;
};

// One path component: a position (any integer, negative ones included) or an element name.
// A text of digits is still a name.
class XMLSubscriptType {
 public:
  template <class I>
  requires(std::is_integral_v<I> && !std::is_same_v<I, bool> && !std::is_same_v<I, char>)
      XMLSubscriptType(I position)
      : v_(static_cast<std::int64_t>(position)) {}
  XMLSubscriptType(const char* name) : v_(std::string(name)) {}
  XMLSubscriptType(std::string name) : v_(std::move(name)) {}
  XMLSubscriptType(std::string_view name) : v_(std::string(name)) {}
  const std::int64_t* position() const { return std::get_if<std::int64_t>(&v_); }
  const std::string* name() const { return std::get_if<std::string>(&v_); }

 private:
  std::variant<std::int64_t, std::string> v_;
};

class XML {
 public:
  class Element;
  class Parser;
  class Accessor;

  // Always the single-element accessor of the synthetic root. A trimming set removes its
  // characters from both ends of each element's text when the element closes (an empty
  // set function means no trimming).
  static Accessor parse(const Bytes& data);
  static Accessor parse(const Bytes& data, const text::CharacterSet& trimming);
  // The same for text; throws XMLError::parseError when it is not well-formed UTF-8.
  static Accessor parse(std::string_view text);
  static Accessor parse(std::string_view text, const text::CharacterSet& trimming);
};

// A node of the tree, shared by the tree and every accessor that holds it; whoever holds it
// may change any field, and every holder sees the change.
class XML::Element {
 public:
  explicit Element(std::string name) : name(std::move(name)) {}
  ~Element();
  Element(const Element&) = delete;
  Element& operator=(const Element&) = delete;

  std::string name;                 // as written, prefix included ("dc:creator")
  std::optional<std::string> text;  // own character data only; absent when there was none
  xml::Attributes attributes;
  std::vector<std::shared_ptr<Element>> childElements;  // owned, in document order
  std::weak_ptr<Element> parentElement;                 // empty once the parent is gone
};

// The parser's delegate that builds the tree: starts hang a new element under the innermost
// open one, character data is appended to the innermost open element's text as delivered,
// and ends trim that text (when a set was given) and close the element. Serves one parse.
class XML::Parser : public xml::ParserDelegate {
 public:
  Parser() : Parser(text::CharacterSet{}) {}
  explicit Parser(text::CharacterSet trimming);

  void didStartElement(const std::string& name, const xml::Attributes& attributes) override;
  void foundCharacters(std::string_view characters) override;
  void didEndElement(const std::string& name) override;

  // Named "XML.Parser.AbstructedDocumentRoot"; the document's top-level element is its child.
  std::shared_ptr<Element> documentRoot;
  std::vector<std::shared_ptr<Element>> stack;  // open elements, innermost last
  const text::CharacterSet trimmingManner;      // empty: no trimming
};

// Where a path has led: one element, several elements (in document order), or a failure
// with its error. Cheap to copy; every step makes a new accessor. Elements are never null.
class XML::Accessor {
 public:
  enum class Case { singleElement, sequence, failure };
  using ElementRef = std::shared_ptr<Element>;

  explicit Accessor(ElementRef element) : v_(std::move(element)) {}
  // Any length, 0 and 1 included: it stays a sequence.
  explicit Accessor(std::vector<ElementRef> elements)
      : v_(std::make_shared<const std::vector<ElementRef>>(std::move(elements))) {}
  template <class E>
  requires std::derived_from<E, std::exception>
  explicit Accessor(E error)
      : v_(std::shared_ptr<const std::exception>(std::make_shared<E>(error))) {}

  Case kind() const { return static_cast<Case>(v_.index()); }

  // Path walk: positions pick from a sequence (0 keeps a single element), names collect the
  // direct children of a single element with that name; a failure passes through unchanged.
  // r[{"a", "b", 1}] and r("a", "b", 1) are the same path; an empty path gives the receiver.
  Accessor operator[](const std::vector<XMLSubscriptType>& path) const;
  template <class... S>
  Accessor operator()(const S&... components) const {
    return (*this)[std::vector<XMLSubscriptType>{XMLSubscriptType(components)...}];
  }

  // Values of a single element; absent for the other cases.
  std::optional<std::string> name() const;
  std::optional<std::string> text() const;
  std::optional<bool> bool_() const;  // only "true" is true ("True", "1" are false)
  // [+-]digits and nothing else, within 64 bits: "+5" -> 5, " 5" and "5.0" -> absent.
  std::optional<std::int64_t> int_() const;
  // The whole text as one C-locale strtod number: "0x1p4" -> 16, "inf", "nan"; blanks at
  // either end or anything left over -> absent.
  std::optional<double> double_() const;
  // The text as it stands, absolute or relative, no escaping added; absent when it is no URL.
  std::optional<QUrl> url() const;
  xml::Attributes attributes() const;  // empty unless a single element
  ElementRef element() const;          // null unless a single element

  std::optional<std::vector<ElementRef>> all() const;     // absent for a failure
  std::optional<std::vector<std::string>> names() const;  // absent for a failure
  std::shared_ptr<const std::exception> error() const;    // null unless a failure
  // The first or last of a sequence; a single element and a failure give themselves.
  Accessor first() const;
  Accessor last() const;

  // Iteration yields a single element once, each element of a sequence as a single-element
  // accessor, and nothing for a failure.
  class const_iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = Accessor;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = Accessor;
    const_iterator() = default;
    Accessor operator*() const { return owner_->at(at_); }
    const_iterator& operator++() {
      ++at_;
      return *this;
    }
    const_iterator operator++(int) {
      auto old = *this;
      ++at_;
      return old;
    }
    friend bool operator==(const const_iterator& a, const const_iterator& b) {
      return a.at_ == b.at_;
    }

   private:
    friend class Accessor;
    const_iterator(const Accessor* owner, std::size_t at) : owner_(owner), at_(at) {}
    const Accessor* owner_ = nullptr;
    std::size_t at_ = 0;
  };
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, count()}; }

  template <class F>
  auto map(F&& transform) const {
    std::vector<std::invoke_result_t<F&, const Accessor&>> out;
    for (const Accessor& a : *this) out.push_back(transform(a));
    return out;
  }
  // For a transform giving std::optional: the absent results are left out.
  template <class F>
  auto mapWithSqueezeNil(F&& transform) const {
    std::vector<typename std::invoke_result_t<F&, const Accessor&>::value_type> out;
    for (const Accessor& a : *this)
      if (auto value = transform(a)) out.push_back(std::move(*value));
    return out;
  }

  // "\"XML.Parser.AbstructedDocumentRoot > a\"" for one element; "[ " + the paths joined by
  // ",\n " + " ]" for a sequence; the error's textual form for a failure.
  std::string description() const;

 private:
  const Element* single() const;
  std::size_t count() const;
  Accessor at(std::size_t i) const;
  Accessor step(const XMLSubscriptType& component) const;

  const std::vector<ElementRef>& sequence() const;

  // A sequence is shared, never copied, so that copies and steps stay cheap.
  std::variant<ElementRef, std::shared_ptr<const std::vector<ElementRef>>,
               std::shared_ptr<const std::exception>>
      v_;
};

}  // namespace wk
