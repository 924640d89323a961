// libFuzzer target: any bytes, read as data or as text, with or without trimming, must give a
// tree every accessor read and path step can walk, and the tree must be released cleanly.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "foundation/xml/xml.h"

namespace {

void walk(const wk::XML::Accessor& root) {
  (void)root.description();
  std::vector<wk::XML::Accessor::ElementRef> pending{root.element()};
  // Reads on the first elements only: a path description costs the element's depth.
  for (int visited = 0; !pending.empty() && visited < 256; ++visited) {
    wk::XML::Accessor a(pending.back());
    pending.pop_back();
    (void)a.description();
    (void)a.bool_();
    (void)a.int_();
    (void)a.double_();
    (void)a.url();
    const auto& children = a.element()->childElements;
    // A name step scans every sibling, so only a few of them are stepped to.
    for (std::size_t i = 0; i < children.size() && i < 4; ++i) {
      wk::XML::Accessor step = a(children[i]->name);
      (void)step.first()(0, "x").description();
      (void)step.last().names();
      (void)step(1).text();
    }
    pending.insert(pending.end(), children.begin(), children.end());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  wk::Bytes bytes{std::vector<std::uint8_t>(data, data + size)};
  walk(wk::XML::parse(bytes));
  walk(wk::XML::parse(bytes, wk::text::isWhitespaceOrNewline));
  try {
    walk(wk::XML::parse(text, wk::text::isWhitespace));
  } catch (const wk::XMLError&) {
  }
  return 0;
}
