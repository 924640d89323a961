// Draws the controls form three times, at rest, with the pointer over every control, and with
// every control disabled, and writes the three side by side: controls_sheet out.png
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdio>

#include "controls/test_images.h"
#include "platform/core/scheduler_qt.h"
#include "platform/ui/view.h"
#include "ui_controls.h"
#include "widgets/views/view_categories.h"

namespace {

// Keeps processing events until the time is up, so that timers, scheduled work and repaints can
// run; a plain sleep would hold them back.
void settle(int ms) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Builds a new form for each picture, so no hover or disabled state carries over. The state is
// also the label drawn at the bottom; anything but "hover" or "disabled" gives the form at rest.
// The scheduler, the view categories and the image bundle must be installed before the call.
QImage drawForm(const char* state) {
  auto* root = new QWidget;
  Ui::ControlsForm form;
  form.setupUi(root);
  wk::awakeViewsFromNib(root);
  root->show();
  settle(300);  // gradients and shadows apply a tenth of a second after the form sets them
  const QString mode = QString::fromLatin1(state);
  for (QWidget* w : root->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (mode == "hover") {
      const QPointF at(w->width() / 2.0, w->height() / 2.0);
      QEnterEvent enter(at, w->mapTo(root, at), w->mapToGlobal(at));
      QCoreApplication::sendEvent(w, &enter);
    } else if (mode == "disabled") {
      w->setEnabled(false);
      // The pointer enters after the control is disabled, so the picture shows that hovering does
      // not change the disabled look.
      QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
      QCoreApplication::sendEvent(w, &enter);
    }
  }
  // Set after the events and before the second wait, which gives the fitting steps time to shrink
  // the long text.
  if (mode == "hover") form.fitField->setStringValue("A rather long city name");
  settle(300);
  QImage shot = root->grab().toImage();
  QPainter painter(&shot);
  painter.setPen(Qt::black);
  painter.drawText(QRectF(10, shot.height() - 24, 200, 20), mode);
  delete root;
  return shot;
}

}  // namespace

// Returns 2 when the output path is missing, 1 when the picture can't be saved and 0 on success.
int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: controls_sheet out.png\n");
    return 2;
  }
  wk::QtScheduler scheduler;
  wk::ScopedScheduler scoped(scheduler);
  wk::installViewCategories();
  QTemporaryDir dir;
  wk::ScopedMainBundle bundle(
      wk::testing::testImageBundle(dir.path().toStdString(), WK_SOURCE_DIR));
  const QImage parts[] = {drawForm("normal"), drawForm("hover"), drawForm("disabled")};
  // Three pictures and two gaps of 10 pixels, hence the 20; picture i starts at i * (width + 10),
  // and the dark grey fill shows in the gaps.
  QImage sheet(parts[0].width() * 3 + 20, parts[0].height(), QImage::Format_ARGB32);
  sheet.fill(Qt::darkGray);
  QPainter painter(&sheet);
  for (int i = 0; i < 3; ++i) painter.drawImage(i * (parts[0].width() + 10), 0, parts[i]);
  painter.end();
  const bool ok = sheet.save(QString::fromLocal8Bit(argv[1]));
  std::printf("%s %s\n", ok ? "wrote" : "could not write", argv[1]);
  return ok ? 0 : 1;
}
