// Alert: a modal question with a message, informative text, buttons in order and optionally
// a text field. runModal() hands it to the shared AlertPresenter, which answers with the
// response of the chosen button (the first button is 1000, the next 1001, ...). The desktop
// presenter shows a Qt dialog; the scripted presenter records every alert and answers from a
// queue, so suites run without anyone clicking.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace wk {

struct ModalResponse {
  static constexpr int FirstButton = 1000;
  static constexpr int SecondButton = 1001;
  static constexpr int ThirdButton = 1002;
};

// Question: the alert asks the user to choose, and carries the desktop's question icon.
enum class AlertStyle { Warning, Informational, Critical, Question };

class Alert {
 public:
  const std::string& messageText() const { return messageText_; }
  void setMessageText(std::string text) { messageText_ = std::move(text); }
  const std::string& informativeText() const { return informativeText_; }
  void setInformativeText(std::string text) { informativeText_ = std::move(text); }
  AlertStyle style() const { return style_; }  // Warning unless set
  void setStyle(AlertStyle style) { style_ = style; }

  // Returns the response the new button answers with. An alert without buttons shows one
  // titled "OK".
  int addButton(std::string title);
  const std::vector<std::string>& buttonTitles() const { return buttons_; }

  // A text field for an input prompt; inputValue() holds what the user left in it once
  // runModal returns.
  void setTextInput(std::string placeholder, std::string value);
  bool hasTextInput() const { return hasTextInput_; }
  const std::string& inputPlaceholder() const { return inputPlaceholder_; }
  const std::string& inputValue() const { return inputValue_; }
  void setInputValue(std::string value) { inputValue_ = std::move(value); }

  // Blocks until a button is chosen; main thread only.
  int runModal();

 private:
  std::string messageText_;
  std::string informativeText_;
  AlertStyle style_ = AlertStyle::Warning;
  std::vector<std::string> buttons_;
  bool hasTextInput_ = false;
  std::string inputPlaceholder_;
  std::string inputValue_;
};

struct AlertAnswer {
  int response = ModalResponse::FirstButton;
  std::string inputValue;
};

class AlertPresenter {
 public:
  virtual ~AlertPresenter() = default;
  virtual AlertAnswer present(const Alert& alert) = 0;

  // The presenter runModal uses: the one installed, otherwise a QtAlertPresenter.
  static AlertPresenter& shared();
  // Installs p (not owned); nullptr restores the Qt presenter.
  static void setShared(AlertPresenter* p);
};

// A message box, or a small dialog with a text field for input prompts, titled with the
// product's name from the bundle (never the executable's file name). Closing it without a
// button counts as the last button (by convention the cancelling one). Without a widget
// application it logs once and answers the first button.
class QtAlertPresenter : public AlertPresenter {
 public:
  AlertAnswer present(const Alert& alert) override;
};

class ScriptedAlertPresenter : public AlertPresenter {
 public:
  // The next alert answers `response`; with a value, its text field is left holding it.
  void enqueue(int response, std::optional<std::string> inputValue = std::nullopt);
  // Copies of every alert presented, in order, as they were when shown.
  const std::vector<Alert>& presented() const { return presented_; }
  // With an empty queue the first button answers and the text field keeps its value.
  AlertAnswer present(const Alert& alert) override;

 private:
  struct Scripted {
    int response;
    std::optional<std::string> inputValue;
  };
  std::deque<Scripted> queue_;
  std::vector<Alert> presented_;
};

// Installs a presenter for a scope (a test) and restores the previous one.
class ScopedAlertPresenter {
 public:
  explicit ScopedAlertPresenter(AlertPresenter& presenter);
  ~ScopedAlertPresenter();
  ScopedAlertPresenter(const ScopedAlertPresenter&) = delete;
  ScopedAlertPresenter& operator=(const ScopedAlertPresenter&) = delete;

 private:
  AlertPresenter* previous_;
};

}  // namespace wk
