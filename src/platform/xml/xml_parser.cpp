/*
 * Feeds a byte string to expat and forwards elements and text to a delegate. A Run on parse()'s
 * stack is the state the callbacks share, reached through expat's user data pointer. An exception
 * from the delegate is stored there, stops the parser and is rethrown once expat has returned.
 */
#include "platform/xml/xml_parser.h"

#include <expat.h>

#include <algorithm>
#include <climits>
#include <exception>
#include <memory>
#include <new>
#include <type_traits>

namespace wk::xml {
namespace {

struct Run {
  XML_Parser parser;
  ParserDelegate& delegate;
  bool inCdata = false;
  std::exception_ptr failure;
};

// Exceptions must not unwind through expat's C frames: keep the first and stop.
template <class F>
void guarded(void* data, F&& call) {
  auto* run = static_cast<Run*>(data);
  // Expat may still make some calls after being stopped; the delegate must not see them.
  if (run->failure) return;
  try {
    call(*run);
  } catch (...) {
    run->failure = std::current_exception();
    XML_StopParser(run->parser, XML_FALSE);
  }
}

void XMLCALL onStart(void* data, const XML_Char* name, const XML_Char** attributes) {
  guarded(data, [&](Run& run) {
    Attributes map;
    // Names and values alternate and a null name ends the array, hence the step of two.
    for (const XML_Char** a = attributes; a[0] != nullptr; a += 2) map.emplace(a[0], a[1]);
    run.delegate.didStartElement(name, map);
  });
}

void XMLCALL onEnd(void* data, const XML_Char* name) {
  guarded(data, [&](Run& run) { run.delegate.didEndElement(name); });
}

void XMLCALL onCharacters(void* data, const XML_Char* text, int length) {
  guarded(data, [&](Run& run) {
    // Text inside CDATA sections is dropped, not passed on.
    if (!run.inCdata)
      run.delegate.foundCharacters(std::string_view(text, static_cast<std::size_t>(length)));
  });
}

void XMLCALL onCdataStart(void* data) {
  static_cast<Run*>(data)->inCdata = true;
}

void XMLCALL onCdataEnd(void* data) {
  static_cast<Run*>(data)->inCdata = false;
}

}  // namespace

bool parse(std::string_view bytes, ParserDelegate& delegate) {
  // No external-entity handler is set, so external entities are skipped, never read.
  std::unique_ptr<std::remove_pointer_t<XML_Parser>, decltype(&XML_ParserFree)> parser(
      XML_ParserCreate(nullptr), &XML_ParserFree);
  if (!parser) throw std::bad_alloc();
  Run run{parser.get(), delegate};
  XML_SetUserData(parser.get(), &run);
  XML_SetElementHandler(parser.get(), onStart, onEnd);
  XML_SetCharacterDataHandler(parser.get(), onCharacters);
  XML_SetCdataSectionHandler(parser.get(), onCdataStart, onCdataEnd);

  bool ok = true;
  // The body runs at least once: empty input gives n = 0 with last true, so expat sees the end of
  // the document and reports an error.
  do {  // expat takes at most INT_MAX bytes per call
    std::size_t n = std::min<std::size_t>(bytes.size(), INT_MAX);
    bool last = n == bytes.size();
    ok = XML_Parse(parser.get(), bytes.data(), static_cast<int>(n), last) == XML_STATUS_OK;
    bytes.remove_prefix(n);
  } while (ok && !bytes.empty());
  // Comes before the return, as a stopped parser also makes ok false; only malformed input should
  // return false.
  if (run.failure) std::rethrow_exception(run.failure);
  return ok;
}

}  // namespace wk::xml
