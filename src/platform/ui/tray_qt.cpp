// The tray backend: one QSystemTrayIcon (StatusNotifierItem on current desktops) that shows
// whichever status item is newest. Reusing the one icon keeps its place in the tray; making a
// new one per refresh would reorder the tray and flicker.
//
// Whether a tray host runs is asked without waiting. Qt chooses between the D-Bus tray and the
// X11 one by having the tray watcher (org.kde.StatusNotifierWatcher) describe itself, on the
// calling thread, with the bus's 25 s default, and keeps that answer for the run; a watcher that
// never answers would hold the interface that long. So the watcher is asked first, asynchronously
// and with a short timeout, and Qt only once the watcher has answered or is known to be absent.
// Until then there is no tray; a watcher that stays silent means no tray for the run. The answer
// reaches the status bar, which shows its newest item again and tells its observers.
#include <QApplication>
#include <QCursor>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPointer>
#include <QSystemTrayIcon>
#include <cmath>

#include "platform/core/log.h"
#include "platform/ui/status_item.h"

namespace wk::tray_backend {

namespace {

QPointer<QSystemTrayIcon> g_icon;

enum class WatcherProbe { NotAsked, Asking, Answered, Silent };
WatcherProbe g_probe = WatcherProbe::NotAsked;
constexpr int kWatcherTimeoutMs = 2000;

void askWatcher() {
  if (g_probe != WatcherProbe::NotAsked) return;
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    g_probe = WatcherProbe::Answered;  // Qt finds no D-Bus tray at once either
    return;
  }
  g_probe = WatcherProbe::Asking;
  const QString watcher = QStringLiteral("org.kde.StatusNotifierWatcher");
  QDBusMessage call = QDBusMessage::createMethodCall(
      watcher, QStringLiteral("/StatusNotifierWatcher"),
      QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
  call << watcher << QStringLiteral("IsStatusNotifierHostRegistered");
  call.setAutoStartService(false);
  auto* pending = new QDBusPendingCallWatcher(bus.asyncCall(call, kWatcherTimeoutMs), qApp);
  QObject::connect(
      pending, &QDBusPendingCallWatcher::finished, pending, [](QDBusPendingCallWatcher* done) {
        done->deleteLater();
        // Any answer, an error too ("no such name"), means Qt's own question is answered.
        const QDBusError::ErrorType error = done->error().type();
        const bool silent = error == QDBusError::NoReply || error == QDBusError::Timeout ||
                            error == QDBusError::TimedOut;
        g_probe = silent ? WatcherProbe::Silent : WatcherProbe::Answered;
        if (silent) {
          warnOnce(wkDesktopLog, QStringLiteral("The tray watcher on the session bus does not "
                                                "answer; the status item is not shown."));
        }
        StatusBar::system().trayHostAnswered();
      });
}

QSystemTrayIcon* trayIcon() {
  if (g_icon) return g_icon;
  if (!hostPresent()) {
    if (g_probe == WatcherProbe::Answered)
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

struct TextFit {
  QString text;
  int pixels = 1;
  double narrowing = 1;
  QRectF ink;
};

// The largest pixel size at which the text's ink fits the box, narrowed to at most 60 % of its
// width, with a pixel to spare at the sides; the ink, not the advance, is what gets centred.
TextFit fitText(QFont font, const QString& text, QSizeF box) {
  TextFit fit{text, std::max(1, int(box.height()))};
  for (; fit.pixels > 1; --fit.pixels) {
    font.setPixelSize(fit.pixels);
    fit.ink = QFontMetricsF(font).tightBoundingRect(text);
    fit.narrowing = std::min(1.0, (box.width() - 2) / std::max(1.0, fit.ink.width()));
    if (fit.ink.height() <= box.height() - 1 && fit.narrowing >= 0.6) break;
  }
  return fit;
}

}  // namespace

QImage trayPicture(const StatusItem& item, const QColor& textColor, int size) {
  size = std::max(1, size);
  QImage picture(size, size, QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.setRenderHint(QPainter::TextAntialiasing);
  const bool hasImage = item.image() && item.image()->isValid();
  const QString title = QString::fromStdString(item.title());
  // Below 32 pixels a glyph beside the temperature would leave both too small to read.
  const bool imageAbove = hasImage && !title.isEmpty() && size >= 32;
  QRectF textBox(0, 0, size, size);
  if (hasImage && (title.isEmpty() || imageAbove)) {
    const QRectF imageBox =
        imageAbove ? QRectF(size * 0.2, 0, size * 0.6, size * 0.6) : QRectF(0, 0, size, size);
    const std::optional<QColor> tint =
        item.image()->isTemplate() ? std::optional<QColor>(textColor) : std::nullopt;
    item.image()->draw(p, imageBox, tint);
    textBox = QRectF(0, size * 0.5, size, size * 0.5);
  }
  if (!title.isEmpty()) {
    QFont font = QApplication::font();
    font.setBold(true);
    // Digits' height is what keeps them legible: the degree sign goes when the text is too
    // wide for the square ("-12°" at 16 pixels) and dropping it lets the digits grow.
    TextFit fit = fitText(font, title, textBox.size());
    if (title.endsWith(QChar(0x00B0))) {
      TextFit bare = fitText(font, title.chopped(1), textBox.size());
      if (bare.ink.height() > fit.ink.height() * 1.15) fit = bare;
    }
    font.setPixelSize(fit.pixels);
    p.translate(textBox.center());
    p.scale(fit.narrowing, 1);
    QPainterPath text;
    text.addText(-fit.ink.center(), font, fit.text);
    // The panel's own colour is not known to the program (its theme may be dark while the
    // program's palette is light): a thin halo of the opposite lightness keeps the digits
    // readable on either.
    QPen halo(textColor.lightnessF() < 0.5 ? QColor(255, 255, 255, 200) : QColor(0, 0, 0, 200));
    halo.setCosmetic(true);
    halo.setWidthF(1.0);
    p.strokePath(text, halo);
    p.fillPath(text, textColor);
  }
  p.end();
  return picture;
}

QString trayToolTip(const StatusItem& item) {
  QStringList lines;
  const QString name = QGuiApplication::applicationDisplayName();
  lines << (name.isEmpty() ? QString::fromStdString(item.toolTip()) : name);
  for (const std::string& line : {item.subject(), item.title()})
    lines << QString::fromStdString(line);
  lines.removeAll(QString());
  return lines.join('\n');
}

bool hostPresent() {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
  askWatcher();
  return g_probe == WatcherProbe::Answered && QSystemTrayIcon::isSystemTrayAvailable();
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
  QIcon pictures;
  for (int size : kTrayIconSizes)
    pictures.addPixmap(QPixmap::fromImage(trayPicture(*item, text, size)));
  icon->setIcon(pictures);
  icon->setToolTip(trayToolTip(*item));
  icon->show();
  return true;
}

}  // namespace wk::tray_backend
