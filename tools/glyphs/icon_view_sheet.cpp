// Renders icon views as the weather lists hold them into one PNG, for looking at: a cell with one
// icon and its labels, and a detail-row cell with three small icons, values and labels.
// Usage: icon_view_sheet <out.png> [style]
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <cstdio>
#include <string>

#include "icons/icon_view.h"
#include "platform/core/defaults.h"
#include "platform/core/scheduler.h"
#include "platform/ui/view.h"

namespace {

QLabel* label(QWidget* parent, const char* text, QRect geometry, int pixelSize = 12) {
  auto* l = new QLabel(QString::fromUtf8(text));
  QFont font = l->font();
  font.setPixelSize(pixelSize);
  l->setFont(font);
  wk::addSubview(parent, l);
  l->setGeometry(geometry);
  return l;
}

// One cell: the text at 0, three icon views with value and label at 1 to 9, the labels 10 to 12
// and their sources 13 to 15 (off the cell), and a box at 16.
wk::ViewIcon* cell(QWidget* parent, const char* text, QPoint at) {
  auto* view = new wk::ViewIcon(parent);
  view->setGeometry(at.x(), at.y(), 340, 110);
  label(view, text, QRect(0, 0, 0, 0))->hide();
  for (int k = 0; k < 3; ++k) {
    auto* icon = new QWidget;
    wk::addSubview(view, icon);
    icon->setGeometry(110 * k, 10, 50, 50);
    label(view, "value", QRect(110 * k + 52, 16, 56, 18), 14);
    label(view, "label", QRect(110 * k + 52, 36, 56, 16), 10);
  }
  const char* sources[] = {"Rain", "14°", "Feels like 12°"};
  for (int k = 0; k < 3; ++k) label(view, "", QRect(110, 10 + 26 * k, 220, 22), 14);
  for (const char* source : sources) label(view, source, QRect(0, 0, 0, 0))->hide();
  auto* box = new QFrame;
  box->setFrameShape(QFrame::Box);
  wk::addSubview(view, box);
  box->setGeometry(0, 100, 340, 8);
  view->awakeFromNib();
  return view;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <out.png> [style]\n", argv[0]);
    return 2;
  }
  QApplication app(argc, argv);
  wk::DefaultsStore store;  // in memory: the user's settings stay untouched
  wk::ScopedStandardDefaults installed(store);
  store.setInteger("UDSelectedIcon", argc > 2 ? std::stoll(argv[2]) : 2);
  wk::ManualScheduler clock;
  wk::ScopedScheduler scheduler(clock);

  QWidget sheet;
  sheet.resize(360, 250);
  sheet.setAutoFillBackground(true);
  cell(&sheet, "partlycloudy", QPoint(10, 10));
  cell(&sheet, "-1|humidity|81%|Humidity|rain|12°|Dew Point|sunglass|3|UV", QPoint(10, 130));
  clock.runPending();

  QImage image(sheet.size() * 2, QImage::Format_ARGB32);
  image.setDevicePixelRatio(2);
  image.fill(Qt::white);
  sheet.render(&image);
  return image.save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
