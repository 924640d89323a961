// Writes the application icon, drawn from the style-2 "sunny" weather glyph (sun and cloud) on
// the sky tile: the hicolor theme's scalable SVG and PNGs (16 to 256 pixels) under
// <resources>/icons, and the 512-pixel Images/AppIcon.png that the application-icon display
// shows; the 16-pixel PNG is a simplified drawing of its own. Deterministic; re-run after a change
// and commit the output:
//   build/src/icons/make_app_icon resources
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cstdio>

#include "icons/weather_icon2.h"
#include "platform/graphics/path_qt.h"

namespace {

constexpr const char* kIconName = "org.welkinary.Welkinary";
// The icon is laid out on a 128-unit square: a rounded sky tile with a margin, the glyph centred
// on it and stroked in white.
constexpr double kBox = 128, kTileInset = 4, kTileRadius = 26, kGlyphSpan = 88, kStroke = 5;
const QColor kSkyTop(0x7d, 0xd9, 0xff), kSkyBottom(0x2e, 0x7f, 0xc9);

struct Layout {
  double scale, dx, dy;  // glyph units (y-down) to icon units
};

Layout layoutFor(const QPainterPath& glyph) {
  const QRectF b = glyph.controlPointRect();
  const double scale = kGlyphSpan / std::max(b.width(), b.height());
  return {scale, kBox / 2 - b.center().x() * scale, kBox / 2 - b.center().y() * scale};
}

QString number(double v) {
  QString s = QString::number(v, 'f', 3);
  while (s.endsWith('0')) s.chop(1);
  if (s.endsWith('.')) s.chop(1);
  return s == "-0" ? "0" : s;
}

QString svgPathData(const QPainterPath& path) {
  QStringList parts;
  for (int i = 0; i < path.elementCount(); ++i) {
    const QPainterPath::Element e = path.elementAt(i);
    const QString xy = number(e.x) + " " + number(e.y);
    if (e.isMoveTo()) {
      // QPainterPath has no close element; a move after a closed contour starts the next one.
      parts << "M" + xy;
    } else if (e.isLineTo()) {
      parts << "L" + xy;
    } else {
      const QPainterPath::Element c2 = path.elementAt(i + 1), end = path.elementAt(i + 2);
      parts << "C" + xy + " " + number(c2.x) + " " + number(c2.y) + " " + number(end.x) + " " +
                   number(end.y);
      i += 2;
    }
  }
  return parts.join(' ');
}

QString svg(const QPainterPath& glyph) {
  const Layout l = layoutFor(glyph);
  const double tile = kBox - 2 * kTileInset;
  return QString(
             "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"128\" height=\"128\" "
             "viewBox=\"0 0 128 128\">\n"
             "  <defs>\n"
             "    <linearGradient id=\"sky\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">\n"
             "      <stop offset=\"0\" stop-color=\"%1\"/>\n"
             "      <stop offset=\"1\" stop-color=\"%2\"/>\n"
             "    </linearGradient>\n"
             "  </defs>\n"
             "  <rect x=\"%3\" y=\"%3\" width=\"%4\" height=\"%4\" rx=\"%5\" fill=\"url(#sky)\"/>\n"
             "  <g transform=\"translate(%6 %7) scale(%8)\">\n"
             "    <path d=\"%9\" fill=\"none\" stroke=\"#ffffff\" stroke-width=\"%10\" "
             "stroke-linecap=\"round\" stroke-linejoin=\"round\"/>\n"
             "  </g>\n"
             "</svg>\n")
      .arg(kSkyTop.name(), kSkyBottom.name(), number(kTileInset), number(tile), number(kTileRadius),
           number(l.dx), number(l.dy), number(l.scale), svgPathData(glyph),
           number(kStroke / l.scale));
}

QImage png(const QPainterPath& glyph, int pixels) {
  QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(pixels / kBox, pixels / kBox);
  QLinearGradient sky(0, kTileInset, 0, kBox - kTileInset);
  sky.setColorAt(0, kSkyTop);
  sky.setColorAt(1, kSkyBottom);
  p.setPen(Qt::NoPen);
  p.setBrush(sky);
  const double tile = kBox - 2 * kTileInset;
  p.drawRoundedRect(QRectF(kTileInset, kTileInset, tile, tile), kTileRadius, kTileRadius);
  const Layout l = layoutFor(glyph);
  p.translate(l.dx, l.dy);
  p.scale(l.scale, l.scale);
  // Small sizes keep a stroke of at least 1.6 pixels so that the glyph stays readable.
  const double stroke = std::max(kStroke, 1.6 * kBox / pixels) / l.scale;
  p.setPen(QPen(Qt::white, stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPath(glyph);
  p.end();
  return image;
}

// The 16-pixel icon: the glyph's strokes would run together at this size, so it is drawn anew on
// the pixel grid from filled shapes: the sky tile, a sun disc at the upper right and a white
// cloud over it at the lower left, each edge on a pixel boundary where it can be.
QImage smallPng() {
  constexpr int kPixels = 16;
  QImage image(kPixels, kPixels, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0.5, 0, 15.5);
  sky.setColorAt(0, kSkyTop);
  sky.setColorAt(1, kSkyBottom);
  p.setPen(Qt::NoPen);
  p.setBrush(sky);
  p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3.5, 3.5);
  // The sun, pale yellow so that it parts from the cloud.
  p.setBrush(QColor(0xff, 0xe0, 0x66));
  p.drawEllipse(QRectF(7.5, 2.5, 6, 6));
  // The cloud: a flat base and two domes, with a thin sky-coloured rim that parts it from the sun.
  QPainterPath cloud;
  cloud.setFillRule(Qt::WindingFill);
  cloud.addRoundedRect(QRectF(2.5, 8.5, 10, 4), 2, 2);
  cloud.addEllipse(QRectF(3.5, 6, 4, 4));
  cloud.addEllipse(QRectF(6, 4.5, 5, 5));
  cloud = cloud.simplified();
  p.setPen(QPen(kSkyBottom, 0.75));
  p.setBrush(Qt::white);
  p.drawPath(cloud);
  p.end();
  return image;
}

bool save(const QImage& image, const QString& path) {
  if (!QDir().mkpath(QFileInfo(path).path()) || !image.save(path, "PNG")) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <resources folder>\n", argv[0]);
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QString root = QString::fromLocal8Bit(argv[1]);
  const QPainterPath glyph = wk::toQPainterPath(wk::WeatherIcon2::sunnyIcon(), 100);
  bool ok = true;
  const QString themeDir = root + "/icons/hicolor/";
  const QString svgPath = themeDir + "scalable/apps/" + kIconName + ".svg";
  QDir().mkpath(QFileInfo(svgPath).path());
  QFile svgFile(svgPath);
  if (svgFile.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    svgFile.write(svg(glyph).toUtf8());
  } else {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(svgPath));
    ok = false;
  }
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const QString dir = QString("%1%2x%2/apps/").arg(themeDir).arg(size);
    ok = save(size == 16 ? smallPng() : png(glyph, size), dir + kIconName + ".png") && ok;
  }
  ok = save(png(glyph, 512), root + "/Images/AppIcon.png") && ok;
  return ok ? 0 : 1;
}
