// Renders every icon group in the default style to one PNG, 100 by 100 points each, stroked as
// the icon view strokes them (line width 2, round caps, bevel joins): for looking at the glyphs.
// Usage: icon_contact_sheet <out.png> [style]
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <string>

#include "icons/weather_icons.h"
#include "platform/core/defaults.h"
#include "platform/graphics/path_qt.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <out.png> [style]\n", argv[0]);
    return 2;
  }
  QGuiApplication app(argc, argv);
  wk::DefaultsStore store;  // in memory: the user's settings stay untouched
  wk::ScopedStandardDefaults installed(store);
  store.setInteger("UDSelectedIcon", argc > 2 ? std::stoll(argv[2]) : 2);

  constexpr int kColumns = 8, kCell = 100, kLabel = 14;
  const int rows = (wk::kIconGroupCount + kColumns - 1) / kColumns;
  QImage sheet(kColumns * kCell, rows * (kCell + kLabel), QImage::Format_ARGB32);
  sheet.fill(Qt::white);
  QPainter painter(&sheet);
  painter.setRenderHint(QPainter::Antialiasing);
  const char* names[] = {
#define WK_GROUP_NAME(name) #name,
      WK_ICON_GROUPS(WK_GROUP_NAME)
#undef WK_GROUP_NAME
  };
  for (int g = 0; g < wk::kIconGroupCount; ++g) {
    const int x = (g % kColumns) * kCell, y = (g / kColumns) * (kCell + kLabel);
    painter.save();
    painter.translate(x, y);
    painter.setPen(QColor(225, 225, 225));
    painter.drawRect(0, 0, kCell - 1, kCell - 1);
    QPen pen(Qt::black, 2, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin);
    painter.setPen(pen);
    painter.drawPath(
        wk::toQPainterPath(wk::WeatherIcons::iconForGroup(static_cast<wk::IconGroup>(g)), kCell));
    painter.setPen(Qt::darkGray);
    QFont font = painter.font();
    font.setPixelSize(9);
    painter.setFont(font);
    painter.drawText(QRect(0, kCell, kCell, kLabel), Qt::AlignCenter, names[g]);
    painter.restore();
  }
  painter.end();
  return sheet.save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
