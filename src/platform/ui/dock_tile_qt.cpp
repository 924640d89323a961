// The Qt backend of the Dock tile: the tile becomes the application's window icon. A weather
// glyph is white, so a content image that is not the application icon is drawn on a sky-blue
// rounded tile; the badge is a red capsule in the upper right corner, left out of the small
// pictures a task bar shows. The 16-pixel picture is the installed application icon.
#include <QApplication>
#include <QFontMetricsF>
#include <QIcon>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "platform/ui/dock_tile.h"

namespace wk::dock_backend {

QImage tilePicture(const DockTile& tile, int pixels) {
  QImage picture(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  const double s = pixels;
  const auto& image = tile.contentImage();
  // The application icon fills the tile itself; a smaller view is a glyph on the tile.
  const bool glyph = tile.contentViewSize().width < 512 && image && image->isValid();
  if (glyph) {
    QLinearGradient sky(0, 0, 0, s);
    sky.setColorAt(0, QColor(0x7d, 0xd9, 0xff));
    sky.setColorAt(1, QColor(0x2e, 0x7f, 0xc9));
    p.setPen(Qt::NoPen);
    p.setBrush(sky);
    p.drawRoundedRect(QRectF(s * 0.04, s * 0.04, s * 0.92, s * 0.92), s * 0.2, s * 0.2);
    image->draw(p, QRectF(s * 0.16, s * 0.16, s * 0.68, s * 0.68));
  } else if (image && image->isValid()) {
    image->draw(p, QRectF(0, 0, s, s));
  }
  // Under 32 pixels a badge is a dot whose text cannot be read: none is drawn.
  if (!tile.badgeLabel().empty() && pixels >= 32) {
    QFont font = QApplication::font();
    font.setBold(true);
    font.setPixelSize(std::max(1, int(std::lround(s * 0.2))));
    const QString text = QString::fromStdString(tile.badgeLabel());
    const double h = s * 0.3;
    const double w =
        std::min(s, std::max(h, QFontMetricsF(font).horizontalAdvance(text) + h * 0.6));
    const QRectF badge(s - w, 0, w, h);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xe5, 0x39, 0x35));
    p.drawRoundedRect(badge, h / 2, h / 2);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(badge, Qt::AlignCenter, text);
  }
  p.end();
  return picture;
}

void show(const DockTile& tile) {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
  const QIcon installed = Application::applicationIcon();
  QIcon icon;
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    // At 16 pixels a glyph on the tile is a white blot: the installed drawing made for that size
    // stands in the task bar instead.
    const QPixmap drawn = size == 16 ? installed.pixmap(QSize(size, size), 1.0) : QPixmap();
    icon.addPixmap(drawn.isNull() ? QPixmap::fromImage(tilePicture(tile, size)) : drawn);
  }
  QApplication::setWindowIcon(icon);
}

void applyActivationPolicy(ActivationPolicy policy, const std::vector<Window*>& windows) {
  const bool noTaskbar = policy != ActivationPolicy::Regular;
  const bool noFocus = policy == ActivationPolicy::Prohibited;
  for (Window* window : windows) {
    QWidget* w = window->widget();
    const bool wasVisible = w->isVisible();
    if (w->windowFlags().testFlag(Qt::Tool) == noTaskbar &&
        w->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus) == noFocus) {
      continue;
    }
    // Changing the flags re-creates the native window, which hides it.
    w->setWindowFlag(Qt::Tool, noTaskbar);
    w->setWindowFlag(Qt::WindowDoesNotAcceptFocus, noFocus);
    if (wasVisible) w->show();
  }
}

}  // namespace wk::dock_backend
