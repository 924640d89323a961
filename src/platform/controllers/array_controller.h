// ArrayController: a content array of values and the arranged list that views show. Views
// read arrangedObjects; rearrangeObjects brings it up to date with the content.
#pragma once

#include <memory>

#include "platform/core/value.h"

namespace wk {

class ArrayController {
 public:
  ArrayController() = default;
  explicit ArrayController(std::shared_ptr<Array> content) : content_(std::move(content)) {}

  // The content is shared: editing it and then calling rearrangeObjects shows the change.
  const std::shared_ptr<Array>& content() const { return content_; }
  void setContent(std::shared_ptr<Array> content);

  const Array& arrangedObjects() const { return arranged_; }
  void rearrangeObjects();

 private:
  std::shared_ptr<Array> content_;
  Array arranged_;
};

}  // namespace wk
