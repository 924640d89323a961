// The real program beside peers on the session bus that own a desktop service's name and never
// answer (not even introspection): a tray watcher, a notification server, a keyring and an
// accessibility bus, one at a time and all at once. For every row the main window comes within
// a few seconds and SIGTERM ends the program within two: nothing may wait for such a peer on the
// interface thread or on the way out. The run is a returning user's with the tray item on, so
// the weather arrives (from the fixture server), a notification is sent and the tray item is
// asked for. Runs under dbus-run-session on a private bus; prints the times of every row.
#include <gmock/gmock.h>

#include <csignal>
#include <cstdio>
#include <functional>
#include <thread>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "fresh_home.h"
#include "test_support.h"

namespace {

using namespace std::chrono_literals;

// Generous limits for a busy 2-core machine: the waits they guard against are 25 s and more.
constexpr auto kWindowLimit = 15s;
constexpr auto kExitLimit = 2s;
// How long any one step may take before it is reported as never happening.
constexpr auto kStepLimit = 60s;

bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = kStepLimit) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < limit.count()) {
    if (done()) return true;
    std::this_thread::sleep_for(20ms);
  }
  return done();
}

QByteArray readFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& text) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// The state letter of /proc/<pid>/stat ('T' once stopped).
char processState(qint64 pid) {
  const QByteArray stat = readFile(QStringLiteral("/proc/%1/stat").arg(pid));
  const qsizetype close = stat.lastIndexOf(')');
  return close >= 0 && close + 2 < stat.size() ? stat.at(close + 2) : '?';
}

bool programWindowShown(qint64 pid) {
  QProcess search;
  search.start("xdotool",
               {"search", "--onlyvisible", "--pid", QString::number(pid), "--name", "^Welkinary$"});
  return search.waitForFinished(10000) && search.exitCode() == 0 &&
         !search.readAllStandardOutput().trimmed().isEmpty();
}

void stop(QProcess& process) {
  if (process.state() == QProcess::NotRunning) return;
  process.kill();
  process.waitForFinished(5000);
}

struct Row {
  const char* label;
  QStringList names;
  // Names the silent peer owns on a private system bus of the run instead.
  bool onSystemBus = false;
  // SIGTERM as soon as the window is there, the weather not waited for.
  bool quitOnceShown = false;
  // The private system bus's daemon itself is stopped while the program runs.
  bool silentSystemBus = false;
};

class SilentPeers : public ::testing::Test {
 protected:
  void SetUp() override {
    if (qEnvironmentVariableIsSet("WK_E2E_NO_PRIVATE_BUS"))
      GTEST_SKIP() << "dbus-run-session is missing (scripts/install-deps installs dbus-bin)";
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
      GTEST_SKIP() << "no X display (run under xvfb-run, as scripts/test does)";
    if (QStandardPaths::findExecutable("xdotool").isEmpty())
      GTEST_SKIP() << "xdotool is missing (scripts/install-deps installs it)";
    ASSERT_TRUE(scratch_.isValid());
    server_.setProcessEnvironment(environment(scratch_.path()));
    server_.start(WK_FIXTURE_SERVER, {});
    const QRegularExpression line("^WELKINARY_SERVICES_FILE=(.+)$",
                                  QRegularExpression::MultilineOption);
    QByteArray said;
    ASSERT_TRUE(waitFor([&] {
      server_.waitForReadyRead(50);
      said += server_.readAllStandardOutput();
      return line.match(QString::fromUtf8(said)).hasMatch();
    })) << "the fixture server printed no services file";
    servicesFile_ = line.match(QString::fromUtf8(said)).captured(1).trimmed();
  }
  void TearDown() override {
    stop(server_);
    stop(systemBusDaemon_);
  }

  // The developer's session stays out; the private bus of the run stays in, and so does the
  // private system bus once one is started.
  QProcessEnvironment environment(const QString& home) const {
    QProcessEnvironment env = wk::testing::freshHomeEnvironment(home);
    env.remove("AT_SPI_BUS_ADDRESS");
    env.remove("QT_LINUX_ACCESSIBILITY_ALWAYS_ON");
    if (!systemBus_.isEmpty()) env.insert("DBUS_SYSTEM_BUS_ADDRESS", systemBus_);
    return env;
  }

  // A bus of the run's own that the program takes for the system bus: nothing owns a name on it
  // but what the run starts.
  void startSystemBus() {
    systemBusDaemon_.start(
        "dbus-daemon", {"--config-file=" WK_PRIVATE_BUS_CONFIG, "--nofork", "--print-address=1"});
    QByteArray said;
    ASSERT_TRUE(waitFor([&] {
      systemBusDaemon_.waitForReadyRead(50);
      said += systemBusDaemon_.readAllStandardOutput();
      return said.contains('\n') || systemBusDaemon_.state() == QProcess::NotRunning;
    }));
    systemBus_ = QString::fromUtf8(said).trimmed();
    ASSERT_FALSE(systemBus_.isEmpty()) << systemBusDaemon_.readAllStandardError().toStdString();
  }

  // `whileShown` runs once the main window is there, before SIGTERM, with the program's id.
  void runRow(const Row& row, const std::function<void(qint64)>& whileShown = {}) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QProcessEnvironment env = environment(home.path());
    // A returning user (a home place, no stored weather yet) with the tray item on.
    const QString settings = home.filePath("config/welkinary/org.welkinary.Welkinary.json");
    ASSERT_TRUE(QDir().mkpath(home.filePath("config/welkinary")));
    ASSERT_TRUE(writeFile(settings, R"({"UDversion": "3.11", "UVUveraraHome": "OsloOsloNorway",
                                        "UVUveraraCodeOsloOsloNorway": "Oslo",
                                        "UDStatusBarIcon": 1})"));

    QProcess peer;
    peer.setProcessEnvironment(env);
    if (!row.names.isEmpty()) {
      peer.start(WK_SILENT_PEER, row.onSystemBus ? QStringList{"--system"} + row.names : row.names);
      QByteArray said;
      ASSERT_TRUE(waitFor([&] {
        peer.waitForReadyRead(50);
        said += peer.readAllStandardOutput();
        return said.contains("ready") || peer.state() == QProcess::NotRunning;
      }));
      ASSERT_TRUE(said.contains("ready")) << peer.readAllStandardError().toStdString();
      ASSERT_TRUE(waitFor([&] { return processState(peer.processId()) == 'T'; }))
          << "the silent peer did not stop";
    }

    struct Resumed {
      qint64 pid;
      ~Resumed() {
        if (pid > 0) ::kill(pid_t(pid), SIGCONT);
      }
    } resumed{row.silentSystemBus ? systemBusDaemon_.processId() : 0};
    if (resumed.pid > 0) ::kill(pid_t(resumed.pid), SIGSTOP);

    QProcessEnvironment appEnv = env;
    appEnv.insert("WELKINARY_SERVICES_FILE", servicesFile_);
    appEnv.insert("QT_QPA_PLATFORM", "xcb");
    appEnv.insert("LC_ALL", "en_GB.UTF-8");
    QProcess app;
    app.setProcessEnvironment(appEnv);
    app.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer clock;
    clock.start();
    app.start(WK_APP_BINARY, {});
    ASSERT_TRUE(app.waitForStarted(30000));
    const bool shown = waitFor([&] { return programWindowShown(app.processId()); });
    const qint64 windowMs = clock.elapsed();
    EXPECT_TRUE(shown) << "no main window";
    EXPECT_LT(windowMs, std::chrono::milliseconds(kWindowLimit).count())
        << "the main window came late";
    // The weather arrived and was shown (the report is stored): the notification went out.
    if (!row.quitOnceShown) {
      EXPECT_TRUE(waitFor([&] {
        return readFile(settings).contains("\"UVUveraraOsloOsloNorway\"");
      })) << "the weather never arrived";
    }
    if (whileShown) whileShown(app.processId());

    ::kill(pid_t(app.processId()), SIGTERM);
    clock.restart();
    const bool ended = app.waitForFinished(int(std::chrono::milliseconds(kStepLimit).count()));
    const qint64 exitMs = clock.elapsed();
    EXPECT_TRUE(ended) << "SIGTERM did not end the program";
    EXPECT_LT(exitMs, std::chrono::milliseconds(kExitLimit).count()) << "SIGTERM ended it late";
    if (ended) {
      EXPECT_EQ(app.exitStatus(), QProcess::NormalExit);
      EXPECT_EQ(app.exitCode(), 0);
    }
    std::printf("%-22s first window %6lld ms, exit after SIGTERM %6lld ms\n", row.label,
                static_cast<long long>(windowMs), static_cast<long long>(exitMs));
    if (::testing::Test::HasFailure())
      std::printf("---- program output ----\n%s\n", app.readAll().right(4000).constData());
    stop(app);
    stop(peer);
  }

  QTemporaryDir scratch_;
  QProcess server_;
  QString servicesFile_;
  QProcess systemBusDaemon_;
  QString systemBus_;
};

TEST_F(SilentPeers, NoSilentPeerHoldsTheFirstWindowOrTheQuit) {
  const Row rows[] = {
      {"nothing silent", {}},
      {"tray watcher", {"org.kde.StatusNotifierWatcher"}},
      {"notification server", {"org.freedesktop.Notifications"}},
      {"keyring", {"org.freedesktop.secrets"}},
      {"accessibility bus", {"org.a11y.Bus"}},
      {"all four",
       {"org.kde.StatusNotifierWatcher", "org.freedesktop.Notifications", "org.freedesktop.secrets",
        "org.a11y.Bus"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    runRow(row);
  }
}

// A network service that owns its name on the system bus and never answers, or a system bus whose
// daemon never answers: the program does not ask them on the interface thread (it asks whether
// they answer first, without waiting), so the window, the weather and the quit stay prompt, also
// for a quit as soon as the window is there.
TEST_F(SilentPeers, ASilentNetworkServiceOrSystemBusHoldsNothing) {
  if (QStandardPaths::findExecutable("dbus-daemon").isEmpty())
    GTEST_SKIP() << "dbus-daemon is missing (scripts/install-deps installs dbus-bin)";
  startSystemBus();
  const Row rows[] = {
      {"network service", {"org.freedesktop.NetworkManager"}, true},
      {"network service, quit", {"org.freedesktop.NetworkManager"}, true, true},
      {"system bus", {}, false, false, true},
      {"system bus, quit", {}, false, true, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    runRow(row);
  }
}

// The bound on the accessibility start-up must not cost accessibility: where the bus answers (the
// desktop's own launcher, with accessibility on), the program still joins it.
TEST_F(SilentPeers, AnAccessibilityBusThatAnswersIsStillJoined) {
  QString launcher;
  for (const char* path :
       {"/usr/libexec/at-spi-bus-launcher", "/usr/lib/at-spi2-core/at-spi-bus-launcher"})
    if (QFile::exists(path)) launcher = path;
  if (launcher.isEmpty() || QStandardPaths::findExecutable("gsettings").isEmpty())
    GTEST_SKIP() << "no accessibility bus launcher or gsettings (at-spi2-core)";
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  QProcessEnvironment env = environment(home.path());
  env.insert("GSETTINGS_BACKEND", "keyfile");
  QProcess setting;
  setting.setProcessEnvironment(env);
  setting.start("gsettings",
                {"set", "org.gnome.desktop.interface", "toolkit-accessibility", "true"});
  if (!setting.waitForFinished(30000) || setting.exitCode() != 0)
    GTEST_SKIP() << "accessibility cannot be switched on here";
  QProcess bus;
  bus.setProcessEnvironment(env);
  bus.start(launcher, {"--launch-immediately"});
  QDBusConnection session = QDBusConnection::sessionBus();
  ASSERT_TRUE(session.isConnected());
  ASSERT_TRUE(waitFor([&] {
    return session.interface()->isServiceRegistered("org.a11y.Bus").value();
  })) << "the launcher took no bus name";
  const QDBusMessage reply = session.call(
      QDBusMessage::createMethodCall("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress"),
      QDBus::Block, 10000);
  ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
  QDBusConnection a11y =
      QDBusConnection::connectToBus(reply.arguments().value(0).toString(), "accessibility");
  ASSERT_TRUE(a11y.isConnected());
  // Whether a connection of the process is on the accessibility bus.
  auto joined = [&](qint64 pid) {
    for (const QString& name : a11y.interface()->registeredServiceNames().value()) {
      if (name.startsWith(':') && a11y.interface()->servicePid(name).value() == pid) return true;
    }
    return false;
  };
  runRow({"accessibility answers", {}}, [&](qint64 pid) {
    EXPECT_TRUE(waitFor([&] { return joined(pid); }))
        << "the program did not join the accessibility bus";
  });
  QDBusConnection::disconnectFromBus("accessibility");
  // The launcher takes its bus down with it when asked to end.
  bus.terminate();
  if (!bus.waitForFinished(10000)) stop(bus);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleMock(&argc, argv);
  return RUN_ALL_TESTS();
}
