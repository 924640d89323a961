/*
 * Runs the application's life around Qt's event loop: identity and palette, launch, activation,
 * termination and the hand-over from later launches. Events from outside end in a few methods that
 * inform the delegate: state changes in setActive, SIGTERM and SIGINT in terminate, and a second
 * launch in reopen. Signals cross from the handler to the main thread through a socket pair,
 * launches through a local socket. Windows are found through Qt's top-level widgets, not kept in a
 * list here.
 */
#include "platform/ui/application.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPalette>
#include <QSocketNotifier>
#include <QStyle>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "platform/core/bundle.h"
#include "platform/core/log.h"
#include "platform/ui/actions.h"
#include "platform/ui/button_keys.h"
#include "platform/ui/dock_tile.h"
#include "platform/ui/keyboard_context_menu.h"
#include "platform/ui/window.h"
#include "project_info.h"

namespace wk {

namespace {

Application* g_app = nullptr;
// Global because a signal handler is given no object. The main thread reads end 0 and the handler
// writes end 1; -1 means no pair is open.
int g_signalPipe[2] = {-1, -1};

void onTerminationSignal(int) {
  const char byte = 1;
  // Only async-signal-safe work here; the main thread reads the byte.
  [[maybe_unused]] auto n = ::write(g_signalPipe[1], &byte, 1);
}

// The line end is part of the request: the listener reads whole lines and compares them with it
// included.
constexpr const char* kReopen = "reopen\n";

}  // namespace

void Application::prepareToolkit() {
  // Qt reads this attribute while the application object is being built, so it must be set before
  // that.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

void Application::adoptDesktopIdentity() {
  QCoreApplication::setApplicationName(WK_PROJECT_NAME);
  QCoreApplication::setApplicationVersion(WK_PROJECT_VERSION);
  QGuiApplication::setDesktopFileName(WK_APP_ID);
  QIcon bundled;
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const std::string png = "icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) +
                            "/apps/" WK_APP_ID ".png";
    if (auto path = Bundle::main().pathForResource(png)) {
      bundled.addFile(QString::fromStdString(path->string()), QSize(size, size));
    }
  }
  // The bundled pictures are the fallback; an icon of this name in the desktop's theme comes
  // first.
  setApplicationIcon(QIcon::fromTheme(WK_APP_ID, bundled));
  QGuiApplication::setWindowIcon(applicationIcon());
}

namespace {

QIcon& storedApplicationIcon() {
  static QIcon icon;
  return icon;
}

}  // namespace

QIcon Application::applicationIcon() {
  return storedApplicationIcon();
}

void Application::setApplicationIcon(const QIcon& icon) {
  storedApplicationIcon() = icon;
}

namespace {

QPalette darkInterfacePalette() {
  const QColor window(30, 30, 30), base(45, 45, 45), button(50, 50, 50), dimmed(127, 127, 127);
  // Built from the button and window colours, so bevels and frames take dark shades too.
  QPalette dark(button, window);
  dark.setColor(QPalette::WindowText, Qt::white);
  dark.setColor(QPalette::Base, base);
  dark.setColor(QPalette::AlternateBase, QColor(38, 38, 38));
  dark.setColor(QPalette::Text, Qt::white);
  dark.setColor(QPalette::ButtonText, Qt::white);
  dark.setColor(QPalette::BrightText, Qt::white);
  dark.setColor(QPalette::ToolTipBase, base);
  dark.setColor(QPalette::ToolTipText, Qt::white);
  // A field's hint reads at 4.5:1 on the dark field; so does white on the selection.
  dark.setColor(QPalette::PlaceholderText, QColor(160, 160, 160));
  dark.setColor(QPalette::Highlight, QColor(38, 100, 180));
  dark.setColor(QPalette::HighlightedText, Qt::white);
  dark.setColor(QPalette::Link, QColor(120, 170, 255));
  dark.setColor(QPalette::LinkVisited, QColor(190, 150, 255));
  // Must follow the calls above: setColor without a group sets the colour for all groups and would
  // overwrite the dimmed one.
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    dark.setColor(QPalette::Disabled, role, dimmed);
  return dark;
}

}  // namespace

void Application::adoptInterfaceStyle(bool dark) {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
  QApplication::setPalette(dark ? darkInterfacePalette()
                                : QApplication::style()->standardPalette());
}

Application::Application() : quit_([] { QCoreApplication::exit(0); }) {
  g_app = this;
  // Actions without a target go to the key window's controllers, then the main window's, then
  // the application delegate.
  setResponderChain([this] {
    std::vector<QObject*> chain;
    // A main window that is also key is listed twice, which changes nothing: the search ends at
    // the first candidate that answers.
    for (Window* w : {keyWindow(), mainWindow_.data()}) {
      if (!w) continue;
      if (w->contentViewController()) chain.push_back(w->contentViewController());
      if (w->windowController()) chain.push_back(w->windowController());
    }
    // A delegate that is no QObject has no methods to find by name and is left out.
    if (auto* object = dynamic_cast<QObject*>(delegate_)) chain.push_back(object);
    return chain;
  });
  installKeyboardContextMenus();
  installEnterPressesButtons();
  // The Qt application must exist by now; otherwise no connection is made and state changes do not
  // reach setActive.
  if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    connect(gui, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) { setActive(state == Qt::ApplicationActive); });
  }
}

Application::~Application() {
  if (signalNotifier_) {
    // The default actions come back first, so that no handler writes to a closed descriptor. The
    // notifier goes before the descriptor it watches is closed.
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
    delete signalNotifier_;
    ::close(g_signalPipe[0]);
    ::close(g_signalPipe[1]);
    g_signalPipe[0] = g_signalPipe[1] = -1;
  }
  // If another Application was built since, the pointer and the responder chain are its own and
  // stay. Otherwise the resolver must go, because it captured this object.
  if (g_app == this) {
    g_app = nullptr;
    setResponderChain(nullptr);
  }
}

Application* Application::shared() {
  return g_app;
}

void Application::finishLaunching() {
  if (launched_) return;
  launched_ = true;
  if (delegate_) delegate_->applicationDidFinishLaunching();
}

int Application::run() {
  // Queued so that the delegate is called inside the running event loop; QCoreApplication::exit()
  // has no effect before exec(), so a terminate() made during launch would be lost.
  QMetaObject::invokeMethod(
      this, [this] { finishLaunching(); }, Qt::QueuedConnection);
  return QCoreApplication::exec();
}

void Application::terminate() {
  if (terminating_) return;
  // Set before the delegate hears of it, so a terminate() from within applicationWillTerminate, or
  // a second signal, returns at once.
  terminating_ = true;
  if (delegate_) delegate_->applicationWillTerminate();
  quit_();
}

void Application::installTerminationSignals() {
  if (signalNotifier_) return;
  // When no pair can be made, the signals keep the action they had.
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signalPipe) != 0) return;
  signalNotifier_ = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, this);
  connect(signalNotifier_, &QSocketNotifier::activated, this, [this] { signalArrived(); });
  // The handlers go in last, once the pair and its notifier are ready to take the byte.
  struct sigaction action = {};
  action.sa_handler = onTerminationSignal;
  sigemptyset(&action.sa_mask);
  // System calls that a signal interrupts are resumed where the system allows it, rather than
  // failing with EINTR.
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

void Application::signalArrived() {
  char byte;
  // The byte must be taken out, or the notifier would fire again for as long as the socket stays
  // readable.
  [[maybe_unused]] auto n = ::read(g_signalPipe[0], &byte, 1);
  terminate();
}

void Application::setActive(bool active) {
  // Qt's inactive, hidden and suspended states all arrive as false; this drops the moves between
  // them, so the delegate hears only real changes.
  if (active == active_) return;
  active_ = active;
  if (!delegate_) return;
  if (active) {
    delegate_->applicationDidBecomeActive();
  } else {
    delegate_->applicationDidResignActive();
  }
}

// The argument has no effect. Without a key window the first visible one is raised, and with none
// visible nothing happens.
void Application::activate(bool) {
  Window* target = keyWindow();
  if (!target) {
    for (Window* w : windows()) {
      if (w->isVisible()) {
        target = w;
        break;
      }
    }
  }
  if (target) {
    target->widget()->raise();
    target->widget()->activateWindow();
  }
}

bool Application::setActivationPolicy(ActivationPolicy policy) {
  policy_ = policy;
  dock_backend::applyActivationPolicy(policy, windows());
  return true;
}

std::vector<Window*> Application::windows() const {
  std::vector<Window*> out;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    // A widget without the property yields a null pointer, and the cast drops it. Qt promises no
    // order for top-level widgets, so callers cannot count on one here.
    if (auto* w = qobject_cast<Window*>(top->property("wkWindow").value<QObject*>())) {
      out.push_back(w);
    }
  }
  return out;
}

Window* Application::keyWindow() const {
  for (Window* w : windows()) {
    if (w->isKeyWindow()) return w;
  }
  return nullptr;
}

namespace {

// "" when `path` is a folder, not a link, that only this user owns and can enter (mode 0700);
// else what is wrong with it.
std::string privateFolderProblem(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0)
    return std::string("it cannot be read: ") + std::strerror(errno);
  if (!S_ISDIR(st.st_mode)) return "it is not a folder";
  if (st.st_uid != ::getuid()) return "it belongs to another user";
  // The whole mode is compared, so 0500 is refused as well as 0750.
  if ((st.st_mode & 0777) != 0700) return "other users may enter it";
  return {};
}

}  // namespace

// With the runtime folder /run/user/1000 and the identifier "app" the path is
// /run/user/1000/app.instance. On nullopt the reason is in problem, if the caller passed one.
std::optional<std::string> Application::instanceSocketPath(const std::string& bundleIdentifier,
                                                           std::string* problem) {
  // Whoever listens on the socket is trusted with later launches, so it lives only in a folder
  // of the user's alone: the runtime folder, else a private folder made in the temporary one.
  std::string folder;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && *runtime && privateFolderProblem(runtime).empty()) {
    folder = runtime;
  } else {
    folder = QDir::tempPath().toStdString() + "/welkinary-" + std::to_string(::getuid());
    ::mkdir(folder.c_str(), 0700);  // an existing one is examined like a new one
    if (std::string wrong = privateFolderProblem(folder); !wrong.empty()) {
      if (problem) *problem = "the folder " + folder + " is not private (" + wrong + ")";
      return std::nullopt;
    }
  }
  const std::string path = folder + "/" + bundleIdentifier + ".instance";
  struct stat st {};
  // A path that does not exist yet passes, since lstat fails for it. A stale socket of this user
  // passes too; claimSingleInstance clears it away.
  if (::lstat(path.c_str(), &st) == 0 && (!S_ISSOCK(st.st_mode) || st.st_uid != ::getuid())) {
    if (problem) *problem = path + " is not a socket of this user";
    return std::nullopt;
  }
  return path;
}

// False means a running instance was reached and sent the request. True means this process carries
// on, even where it cannot listen for later launches.
bool Application::claimSingleInstance(const std::string& bundleIdentifier) {
  std::string problem;
  const auto socketPath = instanceSocketPath(bundleIdentifier, &problem);
  if (!socketPath) {
    qCWarning(wkAppLog).noquote() << "Later launches are not handed over:" << problem.c_str()
                                  << "- this one runs on its own.";
    return true;
  }
  const QString path = QString::fromStdString(*socketPath);
  {
    // Probing comes before removeServer, which would otherwise take the socket file from an
    // instance that is still running.
    QLocalSocket probe;
    probe.connectToServer(path);
    if (probe.waitForConnected(1000)) {
      probe.write(kReopen);
      // Without a running event loop nothing else sends the buffered bytes, so the request could
      // be lost when the probe is destroyed.
      probe.waitForBytesWritten(1000);
      probe.disconnectFromServer();
      return false;
    }
  }
  // Nobody answers: a socket file left by a crashed run is stale.
  QLocalServer::removeServer(path);
  server_ = new QLocalServer(this);
  // Has to be set before listen(), which applies it when it creates the socket.
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server_->listen(path)) {
    qCWarning(wkAppLog).noquote() << "Could not listen for later launches:"
                                  << server_->errorString();
    return true;
  }
  connect(server_, &QLocalServer::newConnection, this, [this] {
    // One signal can stand for several waiting connections, so the queue is emptied each time.
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
      // The server owns its sockets; without this they would pile up until the server itself is
      // deleted.
      connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
      // A request may arrive in pieces; canReadLine() leaves an unfinished line in the buffer
      // until the next readyRead.
      connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
        // Only the one known request is honoured; anything else is dropped.
        while (socket->canReadLine()) {
          if (socket->readLine() == kReopen) reopen();
        }
      });
    }
  });
  return true;
}

void Application::reopen() {
  bool visible = false;
  // A minimised window does not count as visible, so a second launch brings the main window back
  // when nothing else is showing.
  for (Window* w : windows()) visible = visible || (w->isVisible() && !w->isMiniaturized());
  // The delegate can stop the reopening by returning false; without a delegate it goes ahead.
  if (delegate_ && !delegate_->applicationShouldHandleReopen(visible)) return;
  if (!visible && mainWindow_) {
    mainWindow_->deminiaturize();
    mainWindow_->makeKeyAndOrderFront();
  }
  activate(true);
}

}  // namespace wk
