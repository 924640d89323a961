/*
 * Turns the parser's callbacks into a tree of shared elements and hands it out. A stack of open
 * elements, seeded with the synthetic root, tells each callback where to attach: a start pushes,
 * character data goes to the top, an end trims and pops. Text input is checked for UTF-8 first,
 * while bytes go to the parser as they are.
 */
#include "foundation/xml/xml.h"

namespace wk {

const char* XMLError::what() const noexcept {
  return case_ == Case::accessError ? description_.c_str() : "the text is not valid UTF-8";
}

XML::Element::~Element() {
  // Released one node at a time: letting each destructor release its children would recurse
  // as deep as the document nests.
  std::vector<std::shared_ptr<Element>> pending = std::move(childElements);
  while (!pending.empty()) {
    std::shared_ptr<Element> e = std::move(pending.back());
    pending.pop_back();
    // A count of one means this is the last owner, so the children are taken over before e dies
    // and its own destructor finds none. An element held elsewhere keeps its subtree.
    if (e.use_count() == 1) {
      for (auto& child : e->childElements) pending.push_back(std::move(child));
      e->childElements.clear();
    }
  }
}

XML::Parser::Parser(text::CharacterSet trimming)
    : documentRoot(std::make_shared<Element>("XML.Parser.AbstructedDocumentRoot")),
      trimmingManner(std::move(trimming)) {}

void XML::Parser::didStartElement(const std::string& name, const xml::Attributes& attributes) {
  auto element = std::make_shared<Element>(name);
  element->attributes = attributes;
  // May refer into stack, which the push_back below can reallocate, so the parent is used before
  // the push.
  const std::shared_ptr<Element>& parent = stack.empty() ? documentRoot : stack.back();
  element->parentElement = parent;
  parent->childElements.push_back(element);
  stack.push_back(std::move(element));
}

void XML::Parser::foundCharacters(std::string_view characters) {
  if (stack.empty()) return;
  std::optional<std::string>& text = stack.back()->text;
  if (text)
    text->append(characters);
  else
    text.emplace(characters);
}

void XML::Parser::didEndElement(const std::string&) {
  if (stack.empty()) return;
  std::optional<std::string>& text = stack.back()->text;
  // Waits for the end tag because text can come in pieces: trimming each would lose the inner
  // blank of "a " and "b".
  if (trimmingManner && text) *text = text::trimmed(*text, trimmingManner);
  stack.pop_back();
}

namespace {

XML::Accessor parseBytes(std::string_view bytes, const text::CharacterSet& trimming) {
  XML::Parser handler(trimming);
  handler.stack = {handler.documentRoot};
  // A malformed document keeps what was read before the error; the result is not consulted.
  xml::parse(bytes, handler);
  // The accessor's share of the root keeps the tree alive once handler is gone.
  return XML::Accessor(handler.documentRoot);
}

std::string_view view(const Bytes& data) {
  return {reinterpret_cast<const char*>(data.data.data()), data.data.size()};
}

std::string_view checkedText(std::string_view text) {
  if (!text::isValidUtf8(text)) throw XMLError::parseError();
  return text;
}

}  // namespace

XML::Accessor XML::parse(const Bytes& data) {
  return parseBytes(view(data), {});
}

XML::Accessor XML::parse(const Bytes& data, const text::CharacterSet& trimming) {
  return parseBytes(view(data), trimming);
}

XML::Accessor XML::parse(std::string_view text) {
  return parseBytes(checkedText(text), {});
}

XML::Accessor XML::parse(std::string_view text, const text::CharacterSet& trimming) {
  return parseBytes(checkedText(text), trimming);
}

}  // namespace wk
