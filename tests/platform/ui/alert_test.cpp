/*
 * Exercises alerts through two presenters: a scripted one that answers runModal from a queue and
 * keeps what it was shown, and a Qt one that opens a real modal dialog. A presenter stays
 * installed as long as its ScopedAlertPresenter lives, so runModal goes to the innermost scope.
 * For the Qt dialog the answer must be scheduled before present, because present blocks until the
 * dialog closes.
 */
#include "platform/ui/alert.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace wk {
namespace {

// Returns a fresh alert so that runModal can be called on a temporary, whose texts must survive in
// the presenter's record after the alert is gone.
Alert limitAlert() {
  Alert alert;
  alert.setMessageText("Limit Reached!");
  alert.setInformativeText("You have reached the limit. Please remove old location and try again.");
  alert.addButton("Ok");
  return alert;
}

TEST(ScriptedAlerts, AnswerFromTheQueueThenWithTheFirstButton) {
  ScriptedAlertPresenter script;
  ScopedAlertPresenter installed(script);
  Alert question;
  question.setStyle(AlertStyle::Critical);
  question.setMessageText("Start me at Login");
  EXPECT_EQ(question.addButton("Yes"), ModalResponse::FirstButton);
  EXPECT_EQ(question.addButton("No"), ModalResponse::SecondButton);

  script.enqueue(ModalResponse::SecondButton);
  EXPECT_EQ(question.runModal(), ModalResponse::SecondButton);
  EXPECT_EQ(question.runModal(), ModalResponse::FirstButton);  // queue empty
  EXPECT_EQ(limitAlert().runModal(), ModalResponse::FirstButton);

  ASSERT_EQ(script.presented().size(), 3u);
  const Alert& shown = script.presented()[0];
  EXPECT_EQ(shown.messageText(), "Start me at Login");
  EXPECT_EQ(shown.style(), AlertStyle::Critical);
  EXPECT_EQ(shown.buttonTitles(), (std::vector<std::string>{"Yes", "No"}));
  EXPECT_EQ(script.presented()[2].informativeText(),
            "You have reached the limit. Please remove old location and try again.");
  EXPECT_EQ(script.presented()[2].style(), AlertStyle::Warning);  // the default
}

TEST(ScriptedAlerts, TextInputTakesTheScriptedValueOrKeepsItsOwn) {
  ScriptedAlertPresenter script;
  ScopedAlertPresenter installed(script);
  Alert prompt;
  prompt.setMessageText("Key");
  prompt.addButton("Save");
  prompt.addButton("Cancel");
  prompt.setTextInput("API key", "old");

  script.enqueue(ModalResponse::FirstButton, "new key");
  EXPECT_EQ(prompt.runModal(), ModalResponse::FirstButton);
  EXPECT_EQ(prompt.inputValue(), "new key");
  EXPECT_EQ(script.presented()[0].inputValue(), "old");  // as it was shown
  EXPECT_EQ(script.presented()[0].inputPlaceholder(), "API key");

  // No text is queued this time, so the prompt keeps "new key" from the previous run instead of
  // going back to "old".
  script.enqueue(ModalResponse::SecondButton);
  EXPECT_EQ(prompt.runModal(), ModalResponse::SecondButton);
  EXPECT_EQ(prompt.inputValue(), "new key");
}

TEST(ScriptedAlerts, TheScopeRestoresThePreviousPresenter) {
  ScriptedAlertPresenter outer;
  ScopedAlertPresenter installOuter(outer);
  {
    ScriptedAlertPresenter inner;
    ScopedAlertPresenter installInner(inner);
    EXPECT_EQ(&AlertPresenter::shared(), &inner);
  }
  EXPECT_EQ(&AlertPresenter::shared(), &outer);
}

// Clicks the button with that title in the modal dialog once it is shown, after typing into
// its text field when there is one.
void answerDialogLater(QString title, QString typed = {}) {
  // A zero timeout cannot fire until an event loop runs, and the next one to run is the dialog's
  // own inside present, so the modal widget exists by then. Title and text are captured by value
  // because this function has returned by that time.
  QTimer::singleShot(0, [title, typed] {
    QWidget* dialog = QApplication::activeModalWidget();
    // A failed ASSERT_NE returns from the lambda, so a missing dialog is recorded as a failure
    // without a null dereference.
    ASSERT_NE(dialog, nullptr);
    if (auto* field = dialog->findChild<QLineEdit*>()) field->setText(typed);
    for (auto* button : dialog->findChildren<QPushButton*>()) {
      if (button->text() == title) return button->click();
    }
    ADD_FAILURE() << "no button " << title.toStdString();
  });
}

TEST(QtAlerts, TheClickedButtonGivesItsResponse) {
  QtAlertPresenter desktop;
  Alert alert;
  alert.setMessageText("Start me at Login");
  alert.addButton("Yes");
  alert.addButton("No");
  alert.addButton("Later");
  answerDialogLater("Later");
  EXPECT_EQ(desktop.present(alert).response, ModalResponse::ThirdButton);

  Alert prompt;
  prompt.addButton("OK");
  prompt.addButton("Cancel");
  // The field starts as "default"; the helper puts "typed" in its place before the click, and the
  // answer carries the text as it stood then.
  prompt.setTextInput("", "default");
  answerDialogLater("OK", "typed");
  const AlertAnswer answer = desktop.present(prompt);
  EXPECT_EQ(answer.response, ModalResponse::FirstButton);
  EXPECT_EQ(answer.inputValue, "typed");

  // The dialog supplies an "OK" button itself here, and pressing it counts as FirstButton.
  answerDialogLater("OK");  // no buttons of its own
  EXPECT_EQ(desktop.present(Alert{}).response, ModalResponse::FirstButton);
}

}  // namespace
}  // namespace wk
