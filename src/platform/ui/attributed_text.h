// AttributedText: a text with runs of attributes (colour, font, numbers, flags, plain texts under
// text keys) over UTF-16 ranges, as titles, placeholders and tagged values carry them. The runs
// always cover the whole text, in order, and neighbours with equal attributes are merged.
// Ranges that reach past the end are cut to it; ranges that start past it change nothing.
#pragma once

#include <QFont>
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "platform/graphics/color.h"

namespace wk {

using AttributeValue = std::variant<bool, long long, double, std::string, Color, QFont>;
using TextAttributes = std::map<std::string, AttributeValue>;

// Attribute names the widgets use.
inline constexpr const char* kForegroundColorAttribute = "foregroundColor";
inline constexpr const char* kFontAttribute = "font";
inline constexpr const char* kParagraphAlignmentAttribute = "paragraphAlignment";

class AttributedText {
 public:
  struct Run {
    std::size_t location = 0, length = 0;  // UTF-16 units
    TextAttributes attributes;
  };

  AttributedText() = default;
  explicit AttributedText(const std::string& utf8, TextAttributes attributes = {});

  std::string string() const;
  const std::u16string& utf16() const { return text_; }
  std::size_t length() const { return text_.size(); }
  bool empty() const { return text_.empty(); }

  const std::vector<Run>& runs() const { return runs_; }
  // The attributes at a UTF-16 index and the run holding it; none past the end.
  const Run* runAt(std::size_t index) const;
  TextAttributes attributesAt(std::size_t index) const;

  void setAttributes(const TextAttributes& attributes, std::size_t location, std::size_t length);
  void addAttribute(const std::string& name, AttributeValue value, std::size_t location,
                    std::size_t length);
  void removeAttribute(const std::string& name, std::size_t location, std::size_t length);
  // Calls fn for every run, last first when reverse.
  void enumerateRuns(const std::function<void(const Run&)>& fn, bool reverse = false) const;

  friend bool operator==(const AttributedText& a, const AttributedText& b);

 private:
  // Changes the attributes of every unit in the range by edit, then merges equal neighbours.
  void edit(std::size_t location, std::size_t length,
            const std::function<void(TextAttributes&)>& change);

  std::u16string text_;
  std::vector<Run> runs_;
};

}  // namespace wk
