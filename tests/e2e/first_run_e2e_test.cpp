// The real program end to end: the first-run story with a failed position search and a typed
// place; a restart at night with the tray item and two saved places, where a search in the tray's
// popover adds a third; a restart by day with the details lists and the three places. It runs on
// the X display it is given, in a private session bus where this test is the desktop, against
// the sample-answer server, in a scratch settings folder and on the real clock. Input goes to
// windows found by name, by keyboard. Pictures go to WK_E2E_OUT (build/e2e): day.png, night.png,
// tray-popover.png, popover-three-night.png, details.png, popover-three-day.png,
// editor-deleting.png. A second run on
// a desktop without a tray host shows a place whose night differs from the computer's
// (place-night.png or place-day.png), is handed a second launch with the labels still over the
// scene (place-after-second-launch.png) and opens the saved places from the options menu
// (options-menu.png, saved-places-no-tray.png).
//
// Every step waits on what it can observe (a window by name and visibility, the story page the
// story window names, the settings file, the desktop stand-ins' D-Bus calls, the program's
// answer to an X ping), each within a generous limit, never for a fixed time: on a busy or small
// machine the run only gets slower. Keys go to a window once it is shown, has the keyboard and
// the program has handled every X event sent to it before (see "Waiting on what the run can
// observe" below; new steps use those helpers).
#include <gmock/gmock.h>
#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimeZone>
#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <vector>

#include "desktop_stand_in.h"
#include "drawn_contrast.h"
#include "test_support.h"

namespace wk::e2e {
namespace {

using namespace std::chrono_literals;

// Set when a build has the saved-places popover behind the tray item; until then activation
// is sent and the picture taken, but no popover window is required.
constexpr bool kTrayPopoverRequired = true;

QElapsedTimer& runClock() {
  static QElapsedTimer timer;
  if (!timer.isValid()) timer.start();
  return timer;
}

void note(const QString& what) {
  std::printf("[e2e %6.1fs] %s\n", double(runClock().elapsed()) / 1000.0, qPrintable(what));
  std::fflush(stdout);
}

// ---- Waiting on what the run can observe --------------------------------------------------
// Each wait ends as soon as what it waits for shows; the limits are generous, for a busy 2-core
// machine, and cost nothing when things go well. A wait that runs out reports it (false, an
// empty id), and the step asserts with what it saw.

// The default limit of one step.
constexpr std::chrono::milliseconds kStepLimit = 60s;

// Runs the event loop (and so the desktop stand-ins) until the condition holds or time is up.
bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = kStepLimit) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < limit.count()) {
    if (done()) return true;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(20);
  }
  return done();
}

// A child process whose output is kept for the failure report.
class Child {
 public:
  explicit Child(QString name) : name_(std::move(name)) {
    process_.setProcessChannelMode(QProcess::MergedChannels);
    QObject::connect(&process_, &QProcess::readyRead, [this] { output_ += process_.readAll(); });
  }
  ~Child() { stop(); }

  void start(const QString& program, const QStringList& args, const QProcessEnvironment& env) {
    output_.clear();
    process_.setProcessEnvironment(env);
    process_.start(program, args);
  }
  bool running() const { return process_.state() != QProcess::NotRunning; }
  const QByteArray& output() {
    output_ += process_.readAll();
    return output_;
  }
  QProcess& process() { return process_; }
  // Kills what is left (a failed test leaves nothing behind).
  void stop() {
    if (!running()) return;
    process_.kill();
    process_.waitForFinished(3000);
  }
  QString report() {
    QByteArray tail = output().right(6000);
    return "---- " + name_ + " output (last part) ----\n" + QString::fromUtf8(tail);
  }

 private:
  QString name_;
  QProcess process_;
  QByteArray output_;
};

struct ToolResult {
  int exitCode = -1;
  QString out;
};

// Runs a short tool while the event loop keeps turning.
ToolResult runTool(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForStarted(10000)) return {};
  waitFor([&] { return p.state() == QProcess::NotRunning; }, 30s);
  if (p.state() != QProcess::NotRunning) {
    p.kill();
    p.waitForFinished(1000);
    return {};
  }
  return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()).trimmed()};
}

ToolResult xdo(const QStringList& args) {
  return runTool("xdotool", args);
}

QStringList visibleWindows(const QString& nameRegex) {
  const ToolResult r = xdo({"search", "--onlyvisible", "--name", nameRegex});
  return r.exitCode == 0 ? r.out.split('\n', Qt::SkipEmptyParts) : QStringList();
}

QString focusedWindow() {
  return xdo({"getwindowfocus", "-f"}).out;
}

QRect windowRect(const QString& id) {
  const QString shell = xdo({"getwindowgeometry", "--shell", id}).out;
  auto field = [&](const char* key) {
    const QRegularExpression re(QStringLiteral("^%1=(-?\\d+)$").arg(key),
                                QRegularExpression::MultilineOption);
    return re.match(shell).captured(1).toInt();
  };
  return QRect(field("X"), field("Y"), field("WIDTH"), field("HEIGHT"));
}

// The window's role (WM_WINDOW_ROLE); the story window names its page there once the page has
// slid in alone.
QString windowRole(const QString& id) {
  const QString out = runTool("xprop", {"-id", id, "WM_WINDOW_ROLE"}).out;
  const QRegularExpression re("= \"(.*)\"$");
  return re.match(out).captured(1);
}

// The first visible window whose name matches, once the server tells its geometry (a window
// just mapped may not yet); empty when none came within the limit.
QString waitForWindow(const QString& nameRegex, std::chrono::milliseconds limit = kStepLimit) {
  QString found;
  waitFor(
      [&] {
        for (const QString& id : visibleWindows(nameRegex))
          if (!windowRect(id).isEmpty()) found = id;
        return !found.isEmpty();
      },
      limit);
  return found;
}

bool waitForWindowGone(const QString& nameRegex, std::chrono::milliseconds limit = kStepLimit) {
  return waitFor([&] { return visibleWindows(nameRegex).isEmpty(); }, limit);
}

// The story window shows this page ("WelcomeState1" to "WelcomeState6") and no other.
bool waitForPage(const QString& story, const QString& page,
                 std::chrono::milliseconds limit = kStepLimit) {
  return waitFor([&] { return windowRole(story) == page; }, limit);
}

// The program's answer to _NET_WM_PING: its interface thread sends it back to the root window
// while it handles its X events, so an answer means that every X event sent to the window before
// the ping (a focus change, a key) has reached the program's interface thread.
class XPing : public QAbstractNativeEventFilter {
 public:
  XPing() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    connection_ = x11 ? x11->connection() : nullptr;
    if (!connection_) return;
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    protocols_ = atom("WM_PROTOCOLS");
    ping_ = atom("_NET_WM_PING");
    // The answers go to the root window's substructure listeners; Qt's own mask stays.
    xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
        connection_, xcb_get_window_attributes(connection_, root_), nullptr);
    const uint32_t mask =
        (attributes ? attributes->your_event_mask : 0) | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    std::free(attributes);
    xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection_);
    qGuiApp->installNativeEventFilter(this);
  }
  ~XPing() override {
    if (connection_) qGuiApp->removeNativeEventFilter(this);
  }

  // Pings the window and waits for the answer.
  bool answered(const QString& window, std::chrono::milliseconds limit) {
    if (!connection_) return false;
    const uint32_t serial = ++sent_;
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window.toUInt();
    event.type = protocols_;
    event.data.data32[0] = ping_;
    event.data.data32[1] = serial;
    event.data.data32[2] = event.window;
    xcb_send_event(connection_, 0, event.window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(connection_);
    return waitFor([&] { return answered_ >= serial; }, limit);
  }

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) return false;
    const auto* m = reinterpret_cast<const xcb_client_message_event_t*>(event);
    if (m->window == root_ && m->type == protocols_ && m->data.data32[0] == ping_)
      answered_ = std::max(answered_, m->data.data32[1]);
    return false;
  }

 private:
  xcb_atom_t atom(const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return a;
  }

  xcb_connection_t* connection_ = nullptr;
  xcb_window_t root_ = 0;
  xcb_atom_t protocols_ = 0, ping_ = 0;
  uint32_t sent_ = 0, answered_ = 0;
};

XPing& xping() {
  static XPing ping;
  return ping;
}

// The program has handled everything sent to the window so far. Two pings: Qt answers the first
// while it reads its X events, before it delivers the input among them; the second is read on a
// later turn, after that delivery.
bool idle(const QString& window, std::chrono::milliseconds limit = kStepLimit) {
  return xping().answered(window, limit) && xping().answered(window, limit);
}

// The window is shown, has the keyboard and the program is idle. The window is given the
// keyboard (as a click would) when it lacks it.
bool readyForKeys(const QString& window, std::chrono::milliseconds limit = kStepLimit) {
  return waitFor(
      [&] {
        if (!visibleWindows(".*").contains(window)) return false;
        if (focusedWindow() != window) {
          xdo({"windowfocus", window});
          return false;
        }
        return idle(window, limit) && focusedWindow() == window;
      },
      limit);
}

// Sends keys to the window (through the X test extension, as a real keyboard does) once it is
// ready for them.
void pressIn(const QString& window, const QString& combo) {
  ASSERT_TRUE(readyForKeys(window))
      << "window " << window.toStdString() << " never took keys (" << combo.toStdString() << ")";
  note("key " + combo);
  xdo({"key", "--clearmodifiers", combo});
}

void typeIn(const QString& window, const QString& text) {
  ASSERT_TRUE(readyForKeys(window))
      << "window " << window.toStdString() << " never took keys (" << text.toStdString() << ")";
  note("type " + text);
  xdo({"type", "--delay", "40", text});
}

QImage grab(const QRect& rect) {
  QScreen* screen = QGuiApplication::primaryScreen();
  return screen->grabWindow(0, rect.x(), rect.y(), rect.width(), rect.height()).toImage();
}

// Colours at 4 bits a channel: a drawn scene has many, an empty or flat window few.
int distinctColours(const QImage& image) {
  QSet<int> colours;
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < rgb.height(); y += 2) {
    const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    for (int x = 0; x < rgb.width(); x += 2) {
      const QRgb c = line[x];
      colours.insert((qRed(c) >> 4) << 8 | (qGreen(c) >> 4) << 4 | (qBlue(c) >> 4));
    }
  }
  return int(colours.size());
}

// An IANA zone whose clock now shows about that hour, so day and night do not hang on when the
// test runs.
QString zoneAtLocalHour(int hour) {
  int offset = hour - QDateTime::currentDateTimeUtc().time().hour();
  if (offset > 12) offset -= 24;
  if (offset < -11) offset += 24;
  if (offset == 0) return "Etc/UTC";
  // The Etc names count the other way round.
  return offset > 0 ? QStringLiteral("Etc/GMT-%1").arg(offset)
                    : QStringLiteral("Etc/GMT+%1").arg(-offset);
}

// The ToolTip of a tray item: (icon name, icon pictures, title, text).
std::optional<QString> trayToolTip(const TrayItem& item) {
  QDBusMessage get = QDBusMessage::createMethodCall(item.service, item.path,
                                                    "org.freedesktop.DBus.Properties", "Get");
  get << QStringLiteral("org.kde.StatusNotifierItem") << QStringLiteral("ToolTip");
  const QDBusMessage reply = QDBusConnection::sessionBus().call(get, QDBus::BlockWithGui, 30000);
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
    return std::nullopt;
  const QDBusArgument arg =
      reply.arguments().first().value<QDBusVariant>().variant().value<QDBusArgument>();
  QString iconName, title, text;
  arg.beginStructure();
  arg >> iconName;
  arg.beginArray();
  while (!arg.atEnd()) {
    int width = 0, height = 0;
    QByteArray bytes;
    arg.beginStructure();
    arg >> width >> height >> bytes;
    arg.endStructure();
  }
  arg.endArray();
  arg >> title >> text;
  arg.endStructure();
  return text.isEmpty() ? title : title + "\n" + text;
}

class EndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    if (qEnvironmentVariableIsSet("WK_E2E_NO_PRIVATE_BUS"))
      GTEST_SKIP() << "dbus-run-session is missing (scripts/install-deps installs dbus-bin)";
    if (qEnvironmentVariableIsEmpty("DISPLAY") || QGuiApplication::platformName() != "xcb")
      GTEST_SKIP() << "no X display (run under xvfb-run, as scripts/test and scripts/e2e do)";
    if (QStandardPaths::findExecutable("xdotool").isEmpty())
      GTEST_SKIP() << "xdotool is missing (scripts/install-deps installs it)";
    ASSERT_TRUE(scratch_.isValid());
    QString error;
    ASSERT_TRUE(notifications_.start(&error)) << error.toStdString();
    if (startsTrayHost()) {
      ASSERT_TRUE(watcher_.start(&error)) << error.toStdString();
    }
    ASSERT_TRUE(QDir().mkpath(WK_E2E_OUT)) << WK_E2E_OUT;
    for (const char* folder : {"config", "data", "cache", "state", "runtime", "tmp"})
      ASSERT_TRUE(QDir(scratch_.path()).mkpath(folder));
    QFile::setPermissions(scratch_.filePath("runtime"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    settingsFile_ = scratch_.filePath("config/welkinary/org.welkinary.Welkinary.json");
    for (const QString& stale : pictures()) QFile::remove(QStringLiteral(WK_E2E_OUT "/") + stale);
    note("scratch folder " + scratch_.path());
    ASSERT_NO_FATAL_FAILURE(startServer());
  }

  // Whether this desktop has a tray host (the StatusNotifierWatcher stand-in) on its bus.
  virtual bool startsTrayHost() const { return true; }
  // The pictures this test writes, removed before it runs.
  virtual QStringList pictures() const {
    return {"day.png",
            "night.png",
            "tray-popover.png",
            "popover-three-night.png",
            "details.png",
            "popover-three-day.png",
            "editor-deleting.png",
            "failure.png"};
  }

  void TearDown() override {
    if (HasFailure()) {
      std::printf("%s\n%s\n", qPrintable(app_.report()), qPrintable(server_.report()));
      if (auto shot = QGuiApplication::primaryScreen())
        shot->grabWindow(0).save(QStringLiteral(WK_E2E_OUT "/failure.png"));
      std::printf("The screen at the failure: %s/failure.png\n", WK_E2E_OUT);
    }
    app_.stop();
    server_.stop();
  }

  // The developer's home, folders and session settings stay out of the run.
  QProcessEnvironment baseEnvironment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : testing::kSessionVariables) env.remove(name);
    env.insert("HOME", scratch_.path());
    env.insert("XDG_STATE_HOME", scratch_.filePath("state"));
    env.insert("XDG_CONFIG_HOME", scratch_.filePath("config"));
    env.insert("XDG_DATA_HOME", scratch_.filePath("data"));
    env.insert("XDG_CACHE_HOME", scratch_.filePath("cache"));
    env.insert("XDG_RUNTIME_DIR", scratch_.filePath("runtime"));
    env.insert("TMPDIR", scratch_.filePath("tmp"));
    return env;
  }

  void startServer() {
    server_.start(WK_FIXTURE_SERVER, {}, baseEnvironment());
    const QRegularExpression line("^WELKINARY_SERVICES_FILE=(.+)$",
                                  QRegularExpression::MultilineOption);
    ASSERT_TRUE(waitFor([&] { return line.match(server_.output()).hasMatch(); }))
        << "the fixture server printed no services file";
    servicesFile_ = line.match(server_.output()).captured(1).trimmed();
  }

  // The program as a first-time user starts it, with the computer's clock at about that hour
  // (a place whose answer names its zone shows its own time of day).
  void startApp(int localHour) {
    QProcessEnvironment env = baseEnvironment();
    env.insert("WELKINARY_SERVICES_FILE", servicesFile_);
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("TZ", zoneAtLocalHour(localHour));
    env.insert("LC_ALL", "en_GB.UTF-8");
    env.insert("LANG", "en_GB.UTF-8");
    // The trace lines the test waits for ("not enabled") are debug messages, silent by default.
    env.insert("QT_LOGGING_RULES", "wk.app.debug=true");
    // No system bus, so no location service: "Locate me" has no position source.
    env.insert("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=" + scratch_.filePath("no-system-bus"));
    note("starting the program, TZ=" + env.value("TZ"));
    appEnvironment_ = env;
    app_.start(WK_APP_BINARY, {}, env);
    ASSERT_TRUE(app_.process().waitForStarted(30000)) << "the program did not start";
  }

  // A second launch, which hands over to the running program and ends.
  void launchAgain() {
    note("second launch");
    Child second{"second launch"};
    second.start(WK_APP_BINARY, {}, appEnvironment_);
    ASSERT_TRUE(waitFor([&] { return !second.running(); })) << "the second launch stayed";
    EXPECT_EQ(second.process().exitCode(), 0) << second.report().toStdString();
  }

  // SIGTERM ends the program cleanly, with its settings written.
  void terminateApp() {
    note("SIGTERM");
    ::kill(pid_t(app_.process().processId()), SIGTERM);
    ASSERT_TRUE(waitFor([&] { return !app_.running(); })) << "SIGTERM did not end it";
    EXPECT_EQ(app_.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(app_.process().exitCode(), 0);
  }

  bool waitForOutput(const QString& text, std::chrono::milliseconds limit = kStepLimit) {
    return waitFor([&] { return app_.output().contains(text.toUtf8()); }, limit);
  }

  QJsonObject settings() const {
    QFile file(settingsFile_);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(file.readAll()).object();
  }

  // Adds members ("\"key\" : value") to the settings file of the stopped program. The file is
  // edited as text: a JSON round trip would turn 1.0 into 1 and change its kind.
  void addSettings(const QStringList& members) {
    QFile file(settingsFile_);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray text = file.readAll();
    file.close();
    const qsizetype brace = text.indexOf('{');
    ASSERT_GE(brace, 0) << "the settings file is no object";
    for (const QString& member : members) text.insert(brace + 1, "\n  " + member.toUtf8() + ",");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
  }

  // The saved places popover once it shows, or "" when none did in time.
  static QString waitForSavedPlaces(std::chrono::milliseconds limit) {
    QString popover;
    waitFor(
        [&] {
          // Another window of that name may show for a moment while the popover is built: the
          // popover is the one left, once it answers.
          const QStringList shown = visibleWindows("^Saved places$");
          popover =
              shown.size() == 1 && !windowRect(shown.front()).isEmpty() ? shown.front() : QString();
          return !popover.isEmpty() && idle(popover, 2s);
        },
        limit);
    return popover;
  }

  // Activates the newest tray item, as a click on it does.
  void activateTray() {
    const TrayItem current = watcher_.items().back();
    QDBusMessage activate = QDBusMessage::createMethodCall(
        current.service, current.path, "org.kde.StatusNotifierItem", "Activate");
    activate << 640 << 10;
    const QDBusMessage reply =
        QDBusConnection::sessionBus().call(activate, QDBus::BlockWithGui, 30000);
    EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
  }

  // Activates the tray item and gives the popover it opens.
  QString openTrayPopover() {
    activateTray();
    const QString popover = waitForSavedPlaces(kTrayPopoverRequired ? kStepLimit : 3s);
    if (!popover.isEmpty()) note("tray popover window " + popover);
    return popover;
  }

  // A window just mapped may not tell its geometry yet.
  static QRect mappedRect(const QString& id) {
    QRect rect;
    waitFor([&] { return !(rect = windowRect(id)).isEmpty(); });
    return rect;
  }

  // Grabs the area until two grabs a second or more apart are alike (a paused scene, lists
  // drawn), for at most the limit; gives the last grab. Pictures taken so show a settled state.
  static QImage stillPicture(const QRect& rect, std::chrono::milliseconds limit = kStepLimit) {
    QImage last = grab(rect);
    QElapsedTimer since;
    since.start();
    waitFor(
        [&] {
          const QImage now = grab(rect);
          if (now != last) {
            last = now;
            since.restart();
          }
          return since.elapsed() >= 1000;
        },
        limit);
    return last;
  }

  // Takes the popover's picture once each of its rows shows a drawn scene under its labels.
  void expectPopoverRows(const QString& popover, int rows, const QString& fileName) {
    const QRect rect = mappedRect(popover);
    ASSERT_FALSE(rect.isEmpty()) << "no geometry for the popover";
    // Rows of 120 px, 6 apart, under the search bar; the band is the lower half of a row, where
    // the scene's island stands beside the place's name.
    auto band = [&](int row) {
      return QRect(8, kPopoverListTop + row * 126 + 60, rect.width() - 16, 50);
    };
    QImage picture;
    std::vector<int> colours(std::size_t(rows), 0);
    auto allDrawn = [&] {
      picture = grab(rect);
      for (int row = 0; row < rows; ++row)
        colours[std::size_t(row)] = distinctColours(picture.copy(band(row)));
      return std::all_of(colours.begin(), colours.end(),
                         [](int c) { return c >= kRowSceneColours; });
    };
    waitFor(allDrawn);
    // Each row takes its sky colour 0.7 s after its scene, and pauses it (the theme buttons go)
    // 2 s after it: the picture is taken once the rows are still.
    // The rows, not the search field above them, whose caret blinks while it has the focus.
    stillPicture(rect.adjusted(0, kPopoverListTop, 0, 0));
    allDrawn();
    const QString path = QStringLiteral(WK_E2E_OUT "/") + fileName;
    picture.save(path);
    QStringList counts;
    for (int c : colours) counts << QString::number(c);
    note(QStringLiteral("%1: %2x%3, colours in the rows' scene bands: %4")
             .arg(path)
             .arg(rect.width())
             .arg(rect.height())
             .arg(counts.join(", ")));
    for (int row = 0; row < rows; ++row)
      EXPECT_GE(colours[std::size_t(row)], kRowSceneColours)
          << "row " << row << " of the popover shows no drawn scene: " << path.toStdString();
  }

  // Takes the window's picture once it shows a drawn scene, and saves it.
  void expectDrawnScene(const QString& windowId, const QString& fileName) {
    const QRect rect = windowRect(windowId);
    ASSERT_FALSE(rect.isEmpty()) << "no geometry for window " << windowId.toStdString();
    // The band between the labels and the bottom buttons shows only the scene: the panel's
    // gradient alone gives it a handful of colours, the drawn island many.
    const QRect band(0, rect.height() * 45 / 100, rect.width(), rect.height() * 40 / 100);
    QImage picture;
    int colours = 0;
    // The scene fades in after the theme loads; the labels take its colours a little later,
    // which nothing outside the program can see apart from the moving clouds behind them: the
    // picture is taken once the scene shows.
    waitFor([&] {
      picture = grab(rect);
      colours = distinctColours(picture.copy(band));
      return colours >= kSceneColours;
    });
    const QString path = QStringLiteral(WK_E2E_OUT "/") + fileName;
    picture.save(path);
    note(QStringLiteral("%1: %2x%3, %4 colours in the scene band")
             .arg(path)
             .arg(rect.width())
             .arg(rect.height())
             .arg(colours));
    EXPECT_GE(colours, kSceneColours) << "the window shows no drawn scene: " << path.toStdString();
  }

  static constexpr int kSceneColours = 40;
  static constexpr int kRowSceneColours = 25;
  // The search bar: the window's margin, the field and the space below it.
  static constexpr int kPopoverListTop = 44;

  QTemporaryDir scratch_;
  NotificationServer notifications_;
  StatusNotifierWatcher watcher_;
  Child server_{"fixture server"};
  Child app_{"welkinary"};
  QString settingsFile_, servicesFile_;
  QProcessEnvironment appEnvironment_;
};

TEST_F(EndToEnd, FirstRunFindsThePlaceByNameAndARestartShowsItsWeatherInTheTray) {
  runClock().restart();
  // ---- First run: the story, a failed "Locate me", a typed place, Launch.
  ASSERT_NO_FATAL_FAILURE(startApp(12));
  const QString story = waitForWindow("^Welcome to Welkinary$");
  ASSERT_FALSE(story.isEmpty()) << "no story window";
  note("story window " + story);
  // Pages 1 to 4 go on with Next, the theme page with Apply; each key waits for its page to
  // have slid in.
  const struct {
    const char* page;
    const char* key;
  } pages[] = {{"WelcomeState1", "alt+n"}, {"WelcomeState2", "alt+n"}, {"WelcomeState3", "alt+n"},
               {"WelcomeState4", "alt+n"}, {"WelcomeState5", "alt+a"}, {"WelcomeState6", "alt+l"}};
  for (const auto& step : pages) {
    ASSERT_TRUE(waitForPage(story, step.page))
        << "the story stands on " << windowRole(story).toStdString() << ", not " << step.page;
    ASSERT_NO_FATAL_FAILURE(pressIn(story, step.key));
  }
  const QString location = waitForWindow("^Location$");
  ASSERT_FALSE(location.isEmpty()) << "\"Locate me\" opened no location screen";
  ASSERT_TRUE(waitForOutput("not enabled")) << "the position search did not fail";
  ASSERT_NO_FATAL_FAILURE(pressIn(location, "ctrl+a"));
  ASSERT_NO_FATAL_FAILURE(typeIn(location, "Oslo"));
  ASSERT_NO_FATAL_FAILURE(pressIn(location, "Return"));
  // One result: it is saved as home and the screen goes.
  ASSERT_TRUE(waitForWindowGone("^Location$")) << "the location screen stayed";
  ASSERT_TRUE(waitFor([&] { return settings().contains("UVUveraraHome"); }))
      << "no home place was saved";
  const QString code = settings().value("UVUveraraHome").toString();
  note("home place " + code);
  EXPECT_FALSE(code.isEmpty());
  // Nobody but the program gives the keyboard back to the story.
  EXPECT_TRUE(waitFor([&] { return focusedWindow() == story; }))
      << "the story window did not get the keyboard back (focus on "
      << focusedWindow().toStdString() << ")";
  ASSERT_NO_FATAL_FAILURE(pressIn(story, "alt+o"));  // start at login on: Launch asks nothing
  ASSERT_NO_FATAL_FAILURE(pressIn(story, "alt+u"));
  EXPECT_TRUE(waitForWindowGone("^Welcome to Welkinary$")) << "Launch left the story open";
  const QString main = waitForWindow("^Welkinary$");
  ASSERT_FALSE(main.isEmpty()) << "no main window";

  ASSERT_TRUE(waitFor([&] { return !notifications_.shown().empty(); })) << "no notification came";
  ASSERT_NO_FATAL_FAILURE(expectDrawnScene(main, "day.png"));
  ASSERT_TRUE(waitFor([&] { return settings().contains("UVUverara" + code); }))
      << "the report of " << code.toStdString() << " was not stored";
  ASSERT_EQ(notifications_.shown().size(), 1u) << "one notification for one weather";
  const ShownNotification& shown = notifications_.shown().front();
  const QString temperature = shown.summary;
  EXPECT_TRUE(QRegularExpression("^-?\\d+(\\.\\d+)?°$").match(temperature).hasMatch())
      << "summary " << temperature.toStdString();
  EXPECT_TRUE(shown.body.contains("Oslo")) << "body " << shown.body.toStdString();
  ASSERT_NO_FATAL_FAILURE(terminateApp());
  EXPECT_EQ(settings().value("UVUveraraHome").toString(), code);

  // ---- Restart at night with the tray item on and two saved places: the home place as its
  // search found it, and one more.
  const QJsonArray picked = settings().value("UDLocationAdd").toArray();
  ASSERT_EQ(picked.size(), 1) << "the home pick was not kept as the last pick";
  EXPECT_FALSE(settings().contains("UDLocations")) << "a home pick joined the saved places";
  const QJsonObject rome{{"FeedType", 2},
                         {"LocationCode", "RomeRomeItaly"},
                         {"LocationDisplay", "Rome, Lazio, Italy"},
                         {"LocationQuery", "Rome"},
                         {"State", "Lazio"},
                         {"City", "Rome"},
                         {"CountryName", "Italy"},
                         {"Name", "Rome"},
                         {"I", ""},
                         {"ZMW", ""},
                         {"Lat", "41.900"},
                         {"Lon", "12.483"},
                         {"Country", "Italy"},
                         {"TZShort", "41.900"},
                         {"TZLong", "12.483"}};
  const QJsonArray twoPlaces{picked.first(), rome};
  ASSERT_NO_FATAL_FAILURE(
      addSettings({"\"UDStatusBarIcon\" : 1",
                   "\"UDLocations\" : " +
                       QString::fromUtf8(QJsonDocument(twoPlaces).toJson(QJsonDocument::Compact)),
                   "\"UVUveraraCodeRomeRomeItaly\" : \"Rome\""}));

  ASSERT_NO_FATAL_FAILURE(startApp(0));
  const QString nightMain = waitForWindow("^Welkinary$");
  ASSERT_FALSE(nightMain.isEmpty()) << "no main window";
  ASSERT_TRUE(waitFor([&] { return !watcher_.items().empty(); })) << "no tray item registered";
  std::optional<QString> tip;
  EXPECT_TRUE(waitFor([&] {
    tip = trayToolTip(watcher_.items().back());
    return tip && tip->contains(temperature);
  })) << "the tray tool tip ("
      << tip.value_or("none").toStdString() << ") lacks " << temperature.toStdString();
  note("tray tool tip: " + tip.value_or("none").replace('\n', " | "));
  ASSERT_NO_FATAL_FAILURE(expectDrawnScene(nightMain, "night.png"));

  const QString popover = openTrayPopover();
  if (popover.isEmpty()) {
    EXPECT_FALSE(kTrayPopoverRequired) << "activating the tray item opened no popover";
    note("activating the tray item opened no popover window in this build");
    QGuiApplication::primaryScreen()->grabWindow(0).save(
        QStringLiteral(WK_E2E_OUT "/tray-popover.png"));
  } else {
    ASSERT_NO_FATAL_FAILURE(expectPopoverRows(popover, 2, "tray-popover.png"));

    // A town typed into the popover's search field joins the saved places.
    ASSERT_NO_FATAL_FAILURE(typeIn(popover, "London"));
    ASSERT_NO_FATAL_FAILURE(pressIn(popover, "Return"));
    // One result: the location screen saves it and goes by itself.
    EXPECT_FALSE(waitForWindow("^Location$").isEmpty()) << "the search opened no location screen";
    ASSERT_TRUE(waitFor([&] { return settings().value("UDLocations").toArray().size() == 3; }))
        << "the searched place did not join the saved places";
    const QJsonArray three = settings().value("UDLocations").toArray();
    const QString added = three.last().toObject().value("LocationCode").toString();
    note("added place " + added);
    EXPECT_EQ(added, "LondonLondonUnited Kingdom");
    // The query is stored right after the list, in a write of its own.
    EXPECT_TRUE(waitFor([&] {
      return settings().value("UVUveraraCode" + added).toString() == "London";
    })) << "the place's query was not stored";
    EXPECT_EQ(settings().value("UVUveraraHome").toString(), code) << "the home place changed";
    EXPECT_TRUE(waitForWindowGone("^Location$")) << "the location screen stayed";
    ASSERT_TRUE(visibleWindows("^Saved places$").contains(popover)) << "the popover closed";
    ASSERT_NO_FATAL_FAILURE(expectPopoverRows(popover, 3, "popover-three-night.png"));
  }

  ASSERT_NO_FATAL_FAILURE(terminateApp());
  const QJsonObject written = settings();
  EXPECT_EQ(written.value("UVUveraraHome").toString(), code);
  EXPECT_TRUE(written.contains("UVUverara" + code));
  EXPECT_EQ(written.value("UDStatusBarIcon").toInt(), 1);
  EXPECT_EQ(notifications_.shown().size(), 1u) << "the same weather was announced again";
  EXPECT_EQ(watcher_.items().size(), 1u) << "the tray icon was dropped and added again";
  for (const char* place : {"RomeRomeItaly", "LondonLondonUnited Kingdom"})
    EXPECT_TRUE(written.contains(QStringLiteral("UVUverara") + place))
        << "the popover stored no report of " << place;

  // ---- Restart by day: the details lists by keyboard, then the three places.
  ASSERT_NO_FATAL_FAILURE(startApp(12));
  const QString dayMain = waitForWindow("^Welkinary$");
  ASSERT_FALSE(dayMain.isEmpty()) << "no main window";
  ASSERT_NO_FATAL_FAILURE(pressIn(dayMain, "ctrl+i"));
  const QString details = waitForWindow("^Weather Details$");
  ASSERT_FALSE(details.isEmpty()) << "Ctrl+I opened no details lists";
  const QRect detailsRect = mappedRect(details);
  ASSERT_FALSE(detailsRect.isEmpty()) << "no geometry for the details lists";
  // The tiles draw their icons once the list has filled: the picture waits for them.
  waitFor([&] { return distinctColours(grab(detailsRect)) >= 8; });
  const QImage detailsPicture = stillPicture(detailsRect);
  detailsPicture.save(QStringLiteral(WK_E2E_OUT "/details.png"));
  note(QStringLiteral("%1/details.png: %2x%3")
           .arg(WK_E2E_OUT)
           .arg(detailsRect.width())
           .arg(detailsRect.height()));
  EXPECT_GE(distinctColours(detailsPicture), 8) << "the details lists look empty";

  ASSERT_TRUE(waitFor([&] { return watcher_.items().size() == 2; }))
      << "the restarted program registered no tray item";
  const QString dayPopover = openTrayPopover();
  ASSERT_FALSE(dayPopover.isEmpty()) << "activating the tray item opened no popover";
  ASSERT_NO_FATAL_FAILURE(expectPopoverRows(dayPopover, 3, "popover-three-day.png"));
  // Escape closes the popover, and so does a second click on the tray item.
  ASSERT_NO_FATAL_FAILURE(pressIn(dayPopover, "Escape"));
  EXPECT_TRUE(waitForWindowGone("^Saved places$")) << "Escape left the popover open";
  ASSERT_FALSE(openTrayPopover().isEmpty()) << "the tray item opened no popover again";
  activateTray();
  EXPECT_TRUE(waitForWindowGone("^Saved places$")) << "a second tray click left it open";

  // A place deleted with the mouse: the popover's ⋯ → Edit saved places…, a right-click on a row,
  // Delete. The popover stays open while the row slides away.
  const QString listPopover = openTrayPopover();
  ASSERT_FALSE(listPopover.isEmpty()) << "the tray item opened no popover again";
  const QRect listRect = mappedRect(listPopover);
  xdo({"mousemove", "--window", listPopover, QString::number(listRect.width() - 18), "18"});
  xdo({"click", "1"});
  ASSERT_TRUE(idle(listPopover));
  xdo({"key", "Down"});  // the open menu holds the keyboard
  xdo({"key", "Return"});
  const QString editor = waitForWindow("^Edit saved places$");
  ASSERT_FALSE(editor.isEmpty()) << "the popover's menu opened no editor";
  ASSERT_TRUE(idle(editor));
  xdo({"mousemove", "--window", editor, "60", "60"});
  xdo({"click", "3"});
  ASSERT_TRUE(idle(editor));
  xdo({"mousemove_relative", "20", "10"});
  xdo({"click", "1"});
  grab(mappedRect(editor)).save(QStringLiteral(WK_E2E_OUT "/editor-deleting.png"));
  EXPECT_TRUE(waitFor([&] { return settings().value("UDLocations").toArray().size() == 2; }))
      << "the right-click's Delete deleted no place";
  EXPECT_TRUE(visibleWindows("^Saved places$").contains(listPopover))
      << "deleting closed the popover";
  ASSERT_NO_FATAL_FAILURE(terminateApp());
  note("done");
}

// The same desktop with nothing answering for a tray host.
class EndToEndWithoutTray : public EndToEnd {
 protected:
  bool startsTrayHost() const override { return false; }
  QStringList pictures() const override {
    return {"place-night.png",
            "place-day.png",
            "place-after-second-launch.png",
            "options-menu.png",
            "saved-places-no-tray.png",
            "failure.png"};
  }
};

// Mean brightness (0 to 1) of a picture.
double meanLuma(const QImage& image) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  double sum = 0;
  int n = 0;
  for (int y = 0; y < rgb.height(); y += 2) {
    const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    for (int x = 0; x < rgb.width(); x += 2, ++n)
      sum += (0.299 * qRed(line[x]) + 0.587 * qGreen(line[x]) + 0.114 * qBlue(line[x])) / 255.0;
  }
  return n ? sum / n : 0;
}

TEST_F(EndToEndWithoutTray, NightFollowsThePlacesZoneAndTheOptionsMenuOpensTheSavedPlaces) {
  // Rome's answer names its zone by id ("Europe/Rome"); the computer's clock is set about twelve
  // hours from Rome's, so the sky only follows Rome when the zone id is read.
  const int romeHour =
      QDateTime::currentDateTimeUtc().toTimeZone(QTimeZone("Europe/Rome")).time().hour();
  const bool romeNight = romeHour < 6 || romeHour >= 18;
  ASSERT_TRUE(QDir().mkpath(QFileInfo(settingsFile_).path()));
  const QJsonObject rome{{"FeedType", 2},
                         {"LocationCode", "RomeRomeItaly"},
                         {"LocationDisplay", "Rome, Lazio, Italy"},
                         {"LocationQuery", "Rome"}};
  const QJsonObject london{{"FeedType", 2},
                           {"LocationCode", "LondonCityofLondonUnitedKingdom"},
                           {"LocationDisplay", "London, City of London, United Kingdom"},
                           {"LocationQuery", "London"}};
  QFile file(settingsFile_);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QJsonDocument(QJsonObject{{"UDversion", "3.11"},
                                       {"UVUveraraHome", "RomeRomeItaly"},
                                       {"UVUveraraCodeRomeRomeItaly", "Rome"},
                                       {"UVUveraraCodeLondonCityofLondonUnitedKingdom", "London"},
                                       {"UDLocations", QJsonArray{rome, london}}})
                 .toJson());
  file.close();

  ASSERT_NO_FATAL_FAILURE(startApp((romeHour + 12) % 24));
  const QString main = waitForWindow("^Welkinary$");
  ASSERT_FALSE(main.isEmpty());
  const QString picture = romeNight ? "place-night.png" : "place-day.png";
  ASSERT_NO_FATAL_FAILURE(expectDrawnScene(main, picture));
  // The sky at the top right, clear of the labels and the island: black with stars at night, a
  // clear day's blue by day.
  const QRect rect = windowRect(main);
  const double sky =
      meanLuma(grab(QRect(rect.x() + rect.width() * 6 / 10, rect.y() + rect.height() / 50,
                          rect.width() * 4 / 10, rect.height() / 10)));
  note(QStringLiteral("Rome at %1:00, sky brightness %2").arg(romeHour).arg(sky));
  if (romeNight) {
    EXPECT_LT(sky, 0.25) << "Rome's night shows a day sky";
  } else {
    EXPECT_GT(sky, 0.4) << "Rome's day shows a night sky";
  }

  // A second launch hands over to the running program. The scene stays behind the labels: the
  // number's glyphs show the label's own colour (white on Rome's night sky, black on its day
  // sky), at 4.5:1 or more against whatever the scene draws behind them.
  ASSERT_NO_FATAL_FAILURE(launchAgain());
  ASSERT_TRUE(idle(main));
  const QRect number(rect.x() + 14, rect.y() + 22, rect.width() / 2, 76);
  testing::TextContrast seen;
  waitFor(
      [&] {
        seen = testing::textContrast(grab(number), romeNight);
        return seen.ratio >= 4.5 && (romeNight ? seen.text > 0.9 : seen.text < 0.01);
      },
      20s);
  grab(rect).save(QStringLiteral(WK_E2E_OUT "/place-after-second-launch.png"));
  note(QStringLiteral("after the second launch: the number's colour %1, contrast %2:1")
           .arg(seen.text)
           .arg(seen.ratio));
  EXPECT_GE(seen.ratio, 4.5) << "the number does not stand out from the scene behind it";
  if (romeNight) {
    EXPECT_GT(seen.text, 0.9) << "something is drawn over the white number";
  } else {
    EXPECT_LT(seen.text, 0.01) << "something is drawn over the black number";
  }

  // No tray host: the options menu offers the saved places, under its button.
  const QPoint button(rect.width() - 28, rect.height() - 22);  // ⋯, bottom right
  xdo({"mousemove", "--window", main, QString::number(button.x()), QString::number(button.y())});
  auto programWindows = [] {
    const ToolResult r = xdo({"search", "--onlyvisible", "--class", "[Ww]elkinary"});
    return r.exitCode == 0 ? r.out.split('\n', Qt::SkipEmptyParts).size() : qsizetype(0);
  };
  const qsizetype before = programWindows();
  xdo({"click", "1"});
  ASSERT_TRUE(waitFor([&] { return programWindows() > before; }))
      << "the options button opened no menu";
  QGuiApplication::primaryScreen()->grabWindow(0).save(
      QStringLiteral(WK_E2E_OUT "/options-menu.png"));
  // Five switches shown, three scales, two scene steps, then Saved Places….
  // The open menu holds the keyboard, so keys reach it in order.
  for (int i = 0; i < 11; ++i) xdo({"key", "Down"});
  xdo({"key", "Return"});
  const QString popover = waitForSavedPlaces(kStepLimit);
  ASSERT_FALSE(popover.isEmpty()) << "Saved Places… opened no popover";
  ASSERT_NO_FATAL_FAILURE(expectPopoverRows(popover, 2, "saved-places-no-tray.png"));
  const QRect shown = mappedRect(popover);
  const QPoint at = rect.topLeft() + button;
  EXPECT_TRUE(shown.left() <= at.x() && at.x() <= shown.right())
      << "the popover is not beside the options button";
  ASSERT_NO_FATAL_FAILURE(terminateApp());
}

}  // namespace
}  // namespace wk::e2e

int main(int argc, char** argv) {
  // Without a display the test skips; the application object still needs a platform.
  if (qEnvironmentVariableIsEmpty("DISPLAY")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");
  QGuiApplication app(argc, argv);
  ::testing::InitGoogleMock(&argc, argv);
  return RUN_ALL_TESTS();
}
