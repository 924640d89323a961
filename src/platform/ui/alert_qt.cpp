/*
 * Shows an alert as a modal Qt dialog and turns the way it was closed into a response. An alert
 * without a text field becomes a message box, one with a field a dialog put together here. Both
 * work from the same list of titles and pass the clicked index to responseFor, so they number
 * their buttons alike.
 */
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "platform/core/bundle.h"
#include "platform/core/log.h"
#include "platform/ui/alert.h"

namespace wk {

namespace {

QStringList buttonTitles(const Alert& alert) {
  QStringList titles;
  for (const auto& t : alert.buttonTitles()) titles << QString::fromStdString(t);
  // The code below counts on at least one title: front() and back() need a button, and responseFor
  // would answer 999 for a count of 0.
  if (titles.isEmpty()) titles << QStringLiteral("OK");
  return titles;
}

// How each style looks in a message box and in the input dialog.
struct Look {
  QMessageBox::Icon icon;
  QStyle::StandardPixmap pixmap;
};

Look lookOf(AlertStyle style) {
  switch (style) {
    case AlertStyle::Informational:
      return {QMessageBox::Information, QStyle::SP_MessageBoxInformation};
    case AlertStyle::Critical:
      return {QMessageBox::Critical, QStyle::SP_MessageBoxCritical};
    case AlertStyle::Question:
      return {QMessageBox::Question, QStyle::SP_MessageBoxQuestion};
    case AlertStyle::Warning:
      break;
  }
  return {QMessageBox::Warning, QStyle::SP_MessageBoxWarning};
}

// The product's display name, as the dialog's title.
QString dialogTitle() {
  return QString::fromStdString(Bundle::main().infoString("CFBundleName").value_or(""));
}

// The index of the clicked button, or the last one when the dialog closed another way.
int responseFor(qsizetype clicked, qsizetype count) {
  // With three buttons, -1 becomes 2 and the answer 1002.
  if (clicked < 0 || clicked >= count) clicked = count - 1;
  return ModalResponse::FirstButton + static_cast<int>(clicked);
}

// The text in this answer stays empty; runModal takes it over only for an alert with a text field.
AlertAnswer runMessageBox(const Alert& alert, const QStringList& titles) {
  QMessageBox box(lookOf(alert.style()).icon, QString(),
                  QString::fromStdString(alert.messageText()), QMessageBox::NoButton,
                  QApplication::activeWindow());
  box.setWindowTitle(dialogTitle());
  box.setInformativeText(QString::fromStdString(alert.informativeText()));
  QList<QAbstractButton*> buttons;
  for (qsizetype i = 0; i < titles.size(); ++i) {
    // The role guides where Qt places a button; the answer depends only on its position in this
    // list.
    buttons << box.addButton(titles[i], i == 0 ? QMessageBox::AcceptRole : QMessageBox::RejectRole);
  }
  box.setDefaultButton(static_cast<QPushButton*>(buttons.front()));
  // Named outright because Qt chooses an escape button itself only when a single one qualifies;
  // with three buttons two have the reject role, and Escape would do nothing.
  box.setEscapeButton(buttons.back());
  box.exec();
  return {responseFor(buttons.indexOf(box.clickedButton()), buttons.size()), {}};
}

AlertAnswer runInputDialog(const Alert& alert, const QStringList& titles) {
  QDialog dialog(QApplication::activeWindow());
  dialog.setWindowTitle(dialogTitle());
  // The dialog owns the layout and the widgets made below, and deletes them when it goes out of
  // scope.
  auto* layout = new QVBoxLayout(&dialog);
  auto* icon = new QLabel(&dialog);
  icon->setPixmap(dialog.style()->standardIcon(lookOf(alert.style()).pixmap).pixmap(48, 48));
  layout->addWidget(icon);
  auto* message = new QLabel(QString::fromStdString(alert.messageText()), &dialog);
  QFont bold = message->font();
  bold.setBold(true);
  message->setFont(bold);
  message->setWordWrap(true);
  layout->addWidget(message);
  if (!alert.informativeText().empty()) {
    auto* informative = new QLabel(QString::fromStdString(alert.informativeText()), &dialog);
    informative->setWordWrap(true);
    layout->addWidget(informative);
  }
  auto* field = new QLineEdit(QString::fromStdString(alert.inputValue()), &dialog);
  field->setPlaceholderText(QString::fromStdString(alert.inputPlaceholder()));
  field->setMinimumWidth(294);
  layout->addWidget(field);
  auto* box = new QDialogButtonBox(&dialog);
  for (qsizetype i = 0; i < titles.size(); ++i) {
    QPushButton* button = box->addButton(
        titles[i], i == 0 ? QDialogButtonBox::AcceptRole : QDialogButtonBox::RejectRole);
    // Enter in the text field presses the default button, so it gives the first answer.
    button->setDefault(i == 0);
    // The response itself is the dialog's result code: the second button, i = 1, ends exec() with
    // 1001. Escape and the window's close button end it with QDialog::Rejected, which is 0, so the
    // check against 1000 below tells them apart.
    QObject::connect(button, &QPushButton::clicked, &dialog, [&dialog, i] {
      dialog.done(ModalResponse::FirstButton + static_cast<int>(i));
    });
  }
  layout->addWidget(box);
  const int code = dialog.exec();
  const qsizetype clicked =
      code >= ModalResponse::FirstButton ? code - ModalResponse::FirstButton : -1;
  // The text is handed back however the dialog was closed, so the caller must look at the response
  // before using it.
  return {responseFor(clicked, titles.size()), field->text().toStdString()};
}

}  // namespace

AlertAnswer QtAlertPresenter::present(const Alert& alert) {
  // The cast is also null when there is no application object at all. Qt aborts the program if a
  // widget is built without a QApplication, so this test comes before either dialog.
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
    warnOnce(wkAppLog, QStringLiteral("No widget application; alerts answer the first button."));
    return {ModalResponse::FirstButton, alert.inputValue()};
  }
  const QStringList titles = buttonTitles(alert);
  return alert.hasTextInput() ? runInputDialog(alert, titles) : runMessageBox(alert, titles);
}

}  // namespace wk
