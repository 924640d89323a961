// The tray backend: one QSystemTrayIcon (StatusNotifierItem on current desktops) that shows
// whichever status item is newest. Reusing the one icon keeps its place in the tray; making a
// new one per refresh would reorder the tray and flicker.
#include <QApplication>
#include <QCursor>
#include <QFontMetricsF>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QSystemTrayIcon>
#include <cmath>

#include "platform/core/log.h"
#include "platform/ui/status_item.h"

namespace wk::tray_backend {

namespace {

constexpr int kTrayPixels = 44;

QPointer<QSystemTrayIcon> g_icon;

QSystemTrayIcon* trayIcon() {
  if (g_icon) return g_icon;
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return nullptr;
  if (!QSystemTrayIcon::isSystemTrayAvailable()) {
    warnOnce(wkDesktopLog, QStringLiteral("No system tray; the status item is not shown."));
    return nullptr;
  }
  g_icon = new QSystemTrayIcon(qApp);
  QObject::connect(g_icon, &QSystemTrayIcon::activated, g_icon,
                   [](QSystemTrayIcon::ActivationReason reason) {
                     if (reason != QSystemTrayIcon::Trigger) return;
                     if (StatusItem* item = StatusBar::system().shownItem()) {
                       item->performClick(QCursor::pos());
                     }
                   });
  return g_icon;
}

}  // namespace

QImage trayPicture(const StatusItem& item, const QColor& textColor, int height) {
  const bool hasImage = item.image() && item.image()->isValid();
  QFont font = QApplication::font();
  font.setPixelSize(std::max(1, int(std::lround(height * 0.62))));
  const QFontMetricsF metrics(font);
  const double textWidth =
      item.title().empty()
          ? 0.0
          : std::ceil(metrics.horizontalAdvance(QString::fromStdString(item.title())));
  const double gap = hasImage && textWidth > 0 ? height * 0.1 : 0.0;
  const int width = std::max(1, int(std::ceil((hasImage ? height : 0) + gap + textWidth)));
  QImage picture(width, height, QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  if (hasImage) {
    const std::optional<QColor> tint =
        item.image()->isTemplate() ? std::optional<QColor>(textColor) : std::nullopt;
    item.image()->draw(p, QRectF(0, 0, height, height), tint);
  }
  if (textWidth > 0) {
    p.setFont(font);
    p.setPen(textColor);
    p.drawText(QRectF(width - textWidth, 0, textWidth, height), Qt::AlignVCenter | Qt::AlignLeft,
               QString::fromStdString(item.title()));
  }
  p.end();
  return picture;
}

QString trayToolTip(const StatusItem& item) {
  QStringList lines;
  for (const std::string& line : {item.toolTip(), item.title()}) {
    if (!line.empty()) lines << QString::fromStdString(line);
  }
  return lines.join('\n');
}

bool show(const StatusItem* item) {
  const bool visible =
      item && ((item->image() && item->image()->isValid()) || !item->title().empty());
  if (!visible) {
    if (g_icon) g_icon->hide();
    return g_icon != nullptr;
  }
  QSystemTrayIcon* icon = trayIcon();
  if (!icon) return false;
  const QColor text = QApplication::palette().color(QPalette::WindowText);
  icon->setIcon(QIcon(QPixmap::fromImage(trayPicture(*item, text, kTrayPixels))));
  icon->setToolTip(trayToolTip(*item));
  icon->show();
  return true;
}

}  // namespace wk::tray_backend
