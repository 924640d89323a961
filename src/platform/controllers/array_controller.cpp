#include "platform/controllers/array_controller.h"

namespace wk {

void ArrayController::setContent(std::shared_ptr<Array> content) {
  content_ = std::move(content);
  rearrangeObjects();
}

void ArrayController::rearrangeObjects() {
  if (content_) {
    arranged_ = *content_;
  } else {
    arranged_.clear();
  }
}

}  // namespace wk
