// Writes the application icon: a sun behind a white cloud on the sky tile, one drawing at every
// size, filled so that it stays legible at 16 and 22 pixels: the hicolor theme's scalable SVG and
// PNGs (16 to 256 pixels) under <resources>/icons, and the 512-pixel Images/AppIcon.png that the
// application-icon display shows. Deterministic; re-run after a change and commit the output:
//   build/src/icons/make_app_icon resources
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

namespace {

constexpr const char* kIconName = "org.welkinary.Welkinary";
// Laid out on a 128-unit square in steps of 8 units, so that at 16 pixels every straight edge
// and most curves fall on the pixel grid; larger sizes scale the same drawing.
constexpr double kBox = 128;
const QRectF kTile(4, 4, 120, 120);
constexpr double kTileRadius = 28;
const QRectF kSun(60, 20, 48, 48);
// A thin sky-coloured rim parts the cloud from the sun behind it.
constexpr double kRim = 6;
const QColor kSkyTop(0x7d, 0xd9, 0xff), kSkyBottom(0x2e, 0x7f, 0xc9), kSunColor(0xff, 0xe0, 0x66);

// The cloud: a flat base and two domes, as one outline.
QPainterPath cloud() {
  QPainterPath parts;
  parts.setFillRule(Qt::WindingFill);
  parts.addRoundedRect(QRectF(20, 68, 80, 32), 16, 16);
  parts.addEllipse(QRectF(28, 48, 32, 32));
  parts.addEllipse(QRectF(48, 36, 40, 40));
  return parts.simplified();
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
      parts << (i == 0 ? "M" : "Z M") + xy;
    } else if (e.isLineTo()) {
      parts << "L" + xy;
    } else {
      const QPainterPath::Element c2 = path.elementAt(i + 1), end = path.elementAt(i + 2);
      parts << "C" + xy + " " + number(c2.x) + " " + number(c2.y) + " " + number(end.x) + " " +
                   number(end.y);
      i += 2;
    }
  }
  return parts.join(' ') + " Z";
}

QString svg() {
  return QString(
             "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"128\" height=\"128\" "
             "viewBox=\"0 0 128 128\">\n"
             "  <defs>\n"
             "    <linearGradient id=\"sky\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">\n"
             "      <stop offset=\"0\" stop-color=\"%1\"/>\n"
             "      <stop offset=\"1\" stop-color=\"%2\"/>\n"
             "    </linearGradient>\n"
             "  </defs>\n"
             "  <rect x=\"%3\" y=\"%4\" width=\"%5\" height=\"%6\" rx=\"%7\" fill=\"url(#sky)\"/>\n"
             "  <circle cx=\"%8\" cy=\"%9\" r=\"%10\" fill=\"%11\"/>\n"
             "  <path d=\"%12\" fill=\"#ffffff\" stroke=\"%2\" stroke-width=\"%13\" "
             "stroke-linejoin=\"round\"/>\n"
             "</svg>\n")
      .arg(kSkyTop.name(), kSkyBottom.name(), number(kTile.x()), number(kTile.y()),
           number(kTile.width()), number(kTile.height()), number(kTileRadius),
           number(kSun.center().x()), number(kSun.center().y()))
      .arg(number(kSun.width() / 2), kSunColor.name(), svgPathData(cloud()), number(kRim));
}

QImage png(int pixels) {
  QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(pixels / kBox, pixels / kBox);
  QLinearGradient sky(0, kTile.top(), 0, kTile.bottom());
  sky.setColorAt(0, kSkyTop);
  sky.setColorAt(1, kSkyBottom);
  p.setPen(Qt::NoPen);
  p.setBrush(sky);
  p.drawRoundedRect(kTile, kTileRadius, kTileRadius);
  p.setBrush(kSunColor);
  p.drawEllipse(kSun);
  p.setPen(QPen(kSkyBottom, kRim, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::white);
  p.drawPath(cloud());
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
  bool ok = true;
  const QString themeDir = root + "/icons/hicolor/";
  const QString svgPath = themeDir + "scalable/apps/" + kIconName + ".svg";
  QDir().mkpath(QFileInfo(svgPath).path());
  QFile svgFile(svgPath);
  if (svgFile.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    svgFile.write(svg().toUtf8());
  } else {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(svgPath));
    ok = false;
  }
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    ok = save(png(size), QString("%1%2x%2/apps/%3.png").arg(themeDir).arg(size).arg(kIconName)) &&
         ok;
  }
  ok = save(png(512), root + "/Images/AppIcon.png") && ok;
  return ok ? 0 : 1;
}
