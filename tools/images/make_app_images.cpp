// Writes the application's bitmap resources into resources/Images: the tray icon and the clock
// editions' dial, hands and digital panels (the application icon comes from make_app_icon).
// Deterministic; re-run after a change and commit the output:
//   build/tests/app/make_app_images resources/Images
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

namespace {

// Runs the draw callback on a transparent w by h canvas, in pixel coordinates, and saves the
// result as a PNG. The folder must exist, since saving does not create it. A failed save is
// reported on stderr and the remaining images are still attempted.
void write(const QString& dir, const char* name, int w, int h,
           const std::function<void(QPainter&)>& draw) {
  QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  draw(p);
  // The painter must let go of the image before it is saved.
  p.end();
  const QString path = dir + "/" + name + ".png";
  if (!image.save(path, "PNG")) std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

// A cloud of three lobes on a flat base, inside the box.
QPainterPath cloud(QRectF box) {
  QPainterPath path;
  // With the default odd-even rule the overlaps of the lobes would become holes. simplified() then
  // merges the shapes, so a pen strokes only the outer edge.
  path.setFillRule(Qt::WindingFill);
  const double w = box.width(), h = box.height();
  path.addRoundedRect(QRectF(box.left(), box.top() + h * 0.45, w, h * 0.55), h * 0.27, h * 0.27);
  path.addEllipse(QRectF(box.left() + w * 0.12, box.top() + h * 0.22, w * 0.42, h * 0.6));
  path.addEllipse(QRectF(box.left() + w * 0.38, box.top(), w * 0.5, h * 0.75));
  return path.simplified();
}

// Every measure is a fraction of s, so the drawing scales with the canvas. The cloud comes last
// because it covers the lower part of the sun.
void sunAndCloud(QPainter& p, double s, QColor sun, QColor cloudFill, QColor outline) {
  p.setPen(Qt::NoPen);
  p.setBrush(sun);
  p.drawEllipse(QRectF(s * 0.12, s * 0.1, s * 0.46, s * 0.46));
  p.setPen(QPen(sun, s * 0.045, Qt::SolidLine, Qt::RoundCap));
  // The centre of the disc above: 0.12 + 0.46 / 2 = 0.35 and 0.1 + 0.46 / 2 = 0.33. The disc's
  // radius is 0.23, so rays starting at 0.29 leave a gap.
  const QPointF c(s * 0.35, s * 0.33);
  for (int i = 0; i < 8; ++i) {
    const double a = i * M_PI / 4;
    p.drawLine(c + QPointF(std::cos(a), std::sin(a)) * s * 0.29,
               c + QPointF(std::cos(a), std::sin(a)) * s * 0.34);
  }
  p.setPen(QPen(outline, s * 0.035));
  p.setBrush(cloudFill);
  p.drawPath(cloud(QRectF(s * 0.2, s * 0.4, s * 0.72, s * 0.42)));
}

// Drawn on the same 200-unit square as the hands, so that both share the centre (100, 100).
void dial(QPainter& p, bool night) {
  const double s = 200;
  QRadialGradient face(s / 2, s / 2, s / 2);
  face.setColorAt(0, night ? QColor(0x2b, 0x35, 0x5c) : QColor(0xff, 0xff, 0xff));
  face.setColorAt(1, night ? QColor(0x14, 0x1a, 0x33) : QColor(0xdd, 0xe8, 0xf2));
  p.setPen(QPen(night ? QColor(0x55, 0x62, 0x90) : QColor(0x9a, 0xaa, 0xbb), 4));
  p.setBrush(face);
  p.drawEllipse(QRectF(4, 4, s - 8, s - 8));
  const QColor tick = night ? QColor(0xe6, 0xea, 0xf5) : QColor(0x33, 0x3d, 0x4a);
  for (int i = 0; i < 60; ++i) {
    const double a = i * M_PI / 30;
    const bool hour = i % 5 == 0;
    p.setPen(QPen(tick, hour ? 4 : 1.5, Qt::SolidLine, Qt::RoundCap));
    // Sine and negated cosine start at twelve and run clockwise, as y grows downwards: i = 15
    // gives a quarter turn and (1, 0), three o'clock.
    const QPointF dir(std::sin(a), -std::cos(a));
    p.drawLine(QPointF(s / 2, s / 2) + dir * (hour ? 74 : 80), QPointF(s / 2, s / 2) + dir * 86);
  }
}

// A hand on a 200 x 200 canvas pointing up from the centre, so turning the image about its
// centre turns the hand about the dial's.
void hand(QPainter& p, double length, double width, QColor colour) {
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  // The extra 12 units form a tail past the centre: a length of 84 spans y from 16 to 112.
  p.drawRoundedRect(QRectF(100 - width / 2, 100 - length, width, length + 12), width / 2,
                    width / 2);
  p.drawEllipse(QPointF(100, 100), width, width);
}

// The outline's centre line is inset by 1, half the pen width, so the stroke stays within the 240
// x 80 canvas.
void digital(QPainter& p, bool night) {
  QLinearGradient panel(0, 0, 0, 80);
  panel.setColorAt(0, night ? QColor(0x1d, 0x24, 0x44) : QColor(0xf4, 0xf8, 0xfc));
  panel.setColorAt(1, night ? QColor(0x0d, 0x11, 0x24) : QColor(0xd3, 0xe0, 0xec));
  p.setPen(QPen(night ? QColor(0x45, 0x50, 0x7a) : QColor(0xa5, 0xb4, 0xc4), 2));
  p.setBrush(panel);
  p.drawRoundedRect(QRectF(1, 1, 238, 78), 12, 12);
}

}  // namespace

int main(int argc, char** argv) {
  // Must precede the application object, which picks its platform plugin when constructed; no
  // display is needed then.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QString dir = argc > 1 ? QString(argv[1]) : QString("resources/Images");
  // The canvas size and the scale passed to the drawing must stay equal.
  write(dir, "statusIcon", 44, 44, [](QPainter& p) {
    sunAndCloud(p, 44, QColor(0xff, 0xc1, 0x2e), QColor(0xf4, 0xf7, 0xfa),
                QColor(0x4a, 0x55, 0x63));
  });
  write(dir, "NewFaceDay2", 200, 200, [](QPainter& p) { dial(p, false); });
  write(dir, "NewFaceNight2", 200, 200, [](QPainter& p) { dial(p, true); });
  // The second hand reaches 84, just short of the tick ends at 86; the minute hands reach 76 and
  // the hour hands 52.
  write(dir, "NewDaySec", 200, 200,
        [](QPainter& p) { hand(p, 84, 2.5, QColor(0xe5, 0x39, 0x35)); });
  write(dir, "NewDayMin", 200, 200, [](QPainter& p) { hand(p, 76, 6, QColor(0x26, 0x2e, 0x3a)); });
  write(dir, "NewDayHr", 200, 200, [](QPainter& p) { hand(p, 52, 9, QColor(0x26, 0x2e, 0x3a)); });
  write(dir, "NewNightMin", 200, 200,
        [](QPainter& p) { hand(p, 76, 6, QColor(0xee, 0xf1, 0xf8)); });
  write(dir, "NewNightHr", 200, 200, [](QPainter& p) { hand(p, 52, 9, QColor(0xee, 0xf1, 0xf8)); });
  write(dir, "Digital_Day", 240, 80, [](QPainter& p) { digital(p, false); });
  write(dir, "Digital_Night", 240, 80, [](QPainter& p) { digital(p, true); });
  return 0;
}
