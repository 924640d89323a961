/*
 * Carries an alert to the presenter in charge and its answer back. One process-wide pointer
 * decides who presents: null stands for the Qt dialogs, and ScopedAlertPresenter swaps it and
 * later puts the old value back, so nested scopes must end in reverse order.
 */
#include "platform/ui/alert.h"

namespace wk {

namespace {
AlertPresenter* installed = nullptr;
}  // namespace

int Alert::addButton(std::string title) {
  buttons_.push_back(std::move(title));
  // The size already counts the new button: the first gives 1000 + 1 - 1 = 1000, the third 1002.
  return ModalResponse::FirstButton + static_cast<int>(buttons_.size()) - 1;
}

void Alert::setTextInput(std::string placeholder, std::string value) {
  hasTextInput_ = true;
  inputPlaceholder_ = std::move(placeholder);
  inputValue_ = std::move(value);
}

int Alert::runModal() {
  AlertAnswer answer = AlertPresenter::shared().present(*this);
  if (hasTextInput_) inputValue_ = std::move(answer.inputValue);
  return answer.response;
}

AlertPresenter& AlertPresenter::shared() {
  static QtAlertPresenter desktop;
  return installed ? *installed : desktop;
}

void AlertPresenter::setShared(AlertPresenter* p) {
  installed = p;
}

void ScriptedAlertPresenter::enqueue(int response, std::optional<std::string> inputValue) {
  queue_.push_back({response, std::move(inputValue)});
}

AlertAnswer ScriptedAlertPresenter::present(const Alert& alert) {
  // The copy is taken before runModal stores the answer, so it keeps the text the field was
  // offered with.
  presented_.push_back(alert);
  AlertAnswer answer{ModalResponse::FirstButton, alert.inputValue()};
  if (!queue_.empty()) {
    answer.response = queue_.front().response;
    if (queue_.front().inputValue) answer.inputValue = std::move(*queue_.front().inputValue);
    queue_.pop_front();
  }
  return answer;
}

ScopedAlertPresenter::ScopedAlertPresenter(AlertPresenter& presenter) : previous_(installed) {
  installed = &presenter;
}

ScopedAlertPresenter::~ScopedAlertPresenter() {
  installed = previous_;
}

}  // namespace wk
