/*
 * Holds a UTF-16 text and the attribute runs laid over it. Setting, adding and removing attributes
 * all go through edit, which builds a new run list, splitting runs at the edges of the range and
 * merging equal neighbours. Because of that merging, the same text with the same attributes has
 * the same runs however it was built, and equality relies on this by comparing run by run.
 */
#include "platform/ui/attributed_text.h"

#include <algorithm>

#include "platform/text/text.h"

namespace wk {

AttributedText::AttributedText(const std::string& utf8, TextAttributes attributes)
    : text_(text::toUtf16(utf8)) {
  // An empty text gets no run, so its attributes are dropped.
  if (!text_.empty()) runs_.push_back({0, text_.size(), std::move(attributes)});
}

std::string AttributedText::string() const {
  return text::toUtf8(text_);
}

// The pointer refers into runs_, so it is good only until the next change of attributes, which
// replaces the list.
const AttributedText::Run* AttributedText::runAt(std::size_t index) const {
  for (const Run& r : runs_)
    if (index >= r.location && index < r.location + r.length) return &r;
  return nullptr;
}

TextAttributes AttributedText::attributesAt(std::size_t index) const {
  const Run* r = runAt(index);
  return r ? r->attributes : TextAttributes{};
}

void AttributedText::edit(std::size_t location, std::size_t length,
                          const std::function<void(TextAttributes&)>& change) {
  if (location >= text_.size() || length == 0) return;
  // Cutting the length first avoids overflow in the sum: with 10 units, location 7 and the largest
  // possible length, end is 10.
  const std::size_t end = location + std::min(length, text_.size() - location);
  std::vector<Run> out;
  for (const Run& r : runs_) {
    const std::size_t rEnd = r.location + r.length;
    // The run's pieces before, inside and after the edited range.
    const std::size_t cuts[] = {r.location, std::clamp(location, r.location, rEnd),
                                std::clamp(end, r.location, rEnd), rEnd};
    // A run 0 to 10 edited from 3 to 5 has cuts 0, 3, 5, 10 and yields three pieces. For a run 0
    // to 2 the cuts are 0, 2, 2, 2, so only the unchanged first piece remains and the empty ones
    // are skipped.
    for (int piece = 0; piece < 3; ++piece) {
      if (cuts[piece + 1] <= cuts[piece]) continue;
      Run part{cuts[piece], cuts[piece + 1] - cuts[piece], r.attributes};
      if (piece == 1) change(part.attributes);
      if (!out.empty() && out.back().attributes == part.attributes)
        out.back().length += part.length;
      else
        out.push_back(std::move(part));
    }
  }
  runs_ = std::move(out);
}

void AttributedText::setAttributes(const TextAttributes& attributes, std::size_t location,
                                   std::size_t length) {
  edit(location, length, [&](TextAttributes& a) { a = attributes; });
}

void AttributedText::addAttribute(const std::string& name, AttributeValue value,
                                  std::size_t location, std::size_t length) {
  // The value is copied, not moved, since this runs once for each run the range touches.
  edit(location, length, [&](TextAttributes& a) { a[name] = value; });
}

void AttributedText::removeAttribute(const std::string& name, std::size_t location,
                                     std::size_t length) {
  edit(location, length, [&](TextAttributes& a) { a.erase(name); });
}

void AttributedText::enumerateRuns(const std::function<void(const Run&)>& fn, bool reverse) const {
  if (reverse)
    std::for_each(runs_.rbegin(), runs_.rend(), fn);
  else
    std::for_each(runs_.begin(), runs_.end(), fn);
}

bool operator==(const AttributedText& a, const AttributedText& b) {
  if (a.text_ != b.text_ || a.runs_.size() != b.runs_.size()) return false;
  for (std::size_t i = 0; i < a.runs_.size(); ++i)
    if (a.runs_[i].location != b.runs_[i].location || a.runs_[i].length != b.runs_[i].length ||
        a.runs_[i].attributes != b.runs_[i].attributes)
      return false;
  return true;
}

}  // namespace wk
