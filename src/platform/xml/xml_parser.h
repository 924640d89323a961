// The event-driven XML parser: reads a document and reports element starts (name as written,
// prefix included, and attributes), character data and element ends to a delegate, in
// document order on the caller's thread. Namespaces are not processed. CDATA sections,
// comments and processing instructions are not reported. External entities are never fetched
// and entity expansion is bounded (a document that expands too far stops with an error).
// Parsing stops at the first fatal error; what was reported until then stays reported.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace wk::xml {

using Attributes = std::map<std::string, std::string>;

class ParserDelegate {
 public:
  virtual ~ParserDelegate() = default;
  virtual void didStartElement(const std::string& name, const Attributes& attributes) = 0;
  // Text may come in several pieces per run (around entity and character references, at
  // buffer ends); references arrive resolved and line ends as "\n".
  virtual void foundCharacters(std::string_view characters) = 0;
  virtual void didEndElement(const std::string& name) = 0;
};

// Parses the bytes (UTF-8 unless a byte-order mark or the declaration says otherwise).
// True when they are one well-formed document. An exception from the delegate stops the
// parse and is passed on to the caller.
bool parse(std::string_view bytes, ParserDelegate& delegate);

}  // namespace wk::xml
