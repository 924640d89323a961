// Draws every glyph of style 1 or 3 into one PNG for looking at:
//   style13_sheet <1|3> <out.png>
// Each cell shows the glyph at 100 x 100, stroked as the icon view strokes it (width 2, round
// caps) and, for style 1, filled with the non-zero rule beside it; a 36 x 36 copy shows the tray
// size.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <cstdio>
#include <utility>
#include <vector>

#include "icons/weather_icon1.h"
#include "icons/weather_icon3.h"
#include "platform/graphics/path_qt.h"

namespace {

using Glyph = std::pair<const char*, wk::GlyphOutline (*)()>;

std::vector<Glyph> glyphs(int style) {
  std::vector<Glyph> out;
  if (style == 1) {
#define WK_SHEET1(name) out.emplace_back(#name, &wk::WeatherIcon1::name);
    WK_ICON_GROUPS(WK_SHEET1)
#undef WK_SHEET1
  } else {
#define WK_SHEET3(name) out.emplace_back(#name, &wk::WeatherIcon3::name);
    WK_LINE_STYLE_GROUPS(WK_SHEET3)
#undef WK_SHEET3
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: style13_sheet <1|3> <out.png>\n");
    return 2;
  }
  QGuiApplication app(argc, argv);
  const int style = QString(argv[1]).toInt();
  const auto list = glyphs(style);
  const int columns = 6, cellW = 260, cellH = 130;
  const int rows = (static_cast<int>(list.size()) + columns - 1) / columns;
  QImage image(columns * cellW, rows * cellH, QImage::Format_ARGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  for (int i = 0; i < static_cast<int>(list.size()); ++i) {
    const int x = (i % columns) * cellW, y = (i / columns) * cellH;
    const QPainterPath path = wk::toQPainterPath(list[i].second(), 100);
    p.save();
    p.translate(x, y);
    p.drawRect(0, 0, 100, 100);
    p.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin));
    p.drawPath(path);
    p.translate(105, 0);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    if (style == 1) {
      p.drawPath(path);
    } else {
      p.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin));
      p.setBrush(Qt::NoBrush);
      p.scale(0.5, 0.5);
      p.drawPath(path);
      p.scale(2, 2);
    }
    p.translate(105, 0);
    p.scale(0.36, 0.36);
    p.setPen(QPen(Qt::black, 2 / 0.36 * 0.5, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin));
    p.setBrush(style == 1 ? QBrush(Qt::black) : QBrush());
    p.drawPath(path);
    p.restore();
    p.setPen(Qt::black);
    p.drawText(x, y + 102, cellW - 5, 20, Qt::AlignLeft, list[i].first);
  }
  p.end();
  return image.save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}
