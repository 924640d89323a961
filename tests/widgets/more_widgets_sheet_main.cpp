// Draws the form of tag field, token field, text view, navigation button, spinner and
// divider-less splitter, next to the open type-to-filter menu after typing "an":
//   more_widgets_sheet out.png   (QT_QPA_PLATFORM=offscreen works)
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QPainter>
#include <QTest>
#include <cstdio>

#include "platform/core/scheduler_qt.h"
#include "ui_more_widgets.h"
#include "widgets/menus/filter_menu.h"
#include "widgets/text/text_view_additions.h"

namespace {

// Runs the event loop for at least this many milliseconds, so that timers, animations and paints
// get their turn; a plain sleep would hold them all up.
void settle(int ms) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  // Tested after QApplication is made, because it removes the options it knows from argc and argv.
  if (argc < 2) {
    std::fprintf(stderr, "usage: more_widgets_sheet out.png\n");
    return 2;
  }
  // Declared before the widgets and the menu, so it is destroyed after them.
  wk::QtScheduler scheduler;
  wk::ScopedScheduler scoped(scheduler);

  QWidget root;
  Ui::MoreWidgetsForm form;
  form.setupUi(&root);
  QFont font = root.font();
  font.setPointSize(12);
  wk::AttributedText value("Rain and wind tonight", {{wk::kFontAttribute, font}});
  // Ranges are a start and a length: 0, 4 covers "Rain" and 9, 4 covers "wind".
  value.addAttribute(wk::kTagAttribute, true, 0, 4);
  value.addAttribute(wk::kTaggedBackgroundAttribute, wk::Color{0.2, 0.45, 0.9, 1}, 0, 4);
  value.addAttribute(wk::kTaggedBorderColorAttribute, wk::Color{0, 0.2, 0.6, 1}, 0, 4);
  value.addAttribute(wk::kTagAttribute, true, 9, 4);
  value.addAttribute(wk::kTaggedBackgroundAttribute, wk::Color{0.95, 0.6, 0.1, 1}, 9, 4);
  value.addAttribute(wk::kTaggedForegroundColorAttribute, wk::Color{0, 0, 0, 1}, 9, 4);
  form.tagField->setFont(font);
  form.tagField->setAttributedValue(value);
  form.tokenField->setTokens({"Paris", "Oslo"});
  form.tokenField->insert("Ber");
  form.textView->setPlainText("Forecast\nClear skies all week.");
  QFont title = font;
  title.setPointSize(18);
  title.setBold(true);
  wk::setTitleFontStyle(form.textView, title);
  form.navigationButton->setChecked(true);
  form.spinner->startAnimating();
  root.show();
  settle(400);

  wk::LumMenuWithFilter menu("Cities");
  for (const char* city : {"Amsterdam", "Berlin", "Canberra", "Lisbon", "Madrid", "Ottawa"})
    menu.addItemWithTitle(city, "open:", std::string(1, char(std::tolower(city[0]))));
  QMenu* qmenu = menu.toFilterQMenu();
  qmenu->popup({0, 0});
  settle(100);
  // Of the six cities only Canberra contains "an". The filter is applied through the scheduler, so
  // the menu has to settle again before it is grabbed.
  QTest::keyClicks(qmenu, "an");
  settle(200);

  const QImage left = root.grab().toImage();
  const QImage right = qmenu->grab().toImage();
  // Wide enough for both pictures with a gap of 10 pixels, and as high as the taller one; the grey
  // fill shows in the gap and below the shorter one.
  QImage sheet(left.width() + right.width() + 10, std::max(left.height(), right.height()),
               QImage::Format_ARGB32);
  sheet.fill(Qt::darkGray);
  QPainter painter(&sheet);
  painter.drawImage(0, 0, left);
  painter.drawImage(left.width() + 10, 0, right);
  painter.end();
  // The caller owns this QMenu, and it is deleted while the menu behind it still exists.
  delete qmenu;
  const bool ok = sheet.save(QString::fromLocal8Bit(argv[1]));
  std::printf("%s %s\n", ok ? "wrote" : "could not write", argv[1]);
  return ok ? 0 : 1;
}
