// The real program with something other than a readable file at its settings path: a named pipe,
// a link to /dev/zero, a folder, a file past the size limit. None may hold the start or the
// quit: the first window comes and SIGTERM ends the program, with the cause said once and the
// thing kept. Each row starts the program in a fresh home on the X display it is given, in the
// private session bus ctest runs it in. The times to the first window and to the exit are
// printed per row; the limits asserted are generous (a busy machine only makes them longer).
#include <gmock/gmock.h>
#include <sys/stat.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <cstdio>
#include <functional>

#include "fresh_home.h"

namespace {

constexpr qint64 kStartLimitMs = 60000;
constexpr qint64 kQuitLimitMs = 10000;
constexpr qint64 kSizeLimit = qint64{64} << 20;

// A visible window of the process, as the X server tells it (none yet: empty).
QString visibleWindowOf(qint64 pid) {
  QProcess xdotool;
  xdotool.start("xdotool", {"search", "--onlyvisible", "--pid", QString::number(pid)});
  if (!xdotool.waitForFinished(10000)) {
    xdotool.kill();
    xdotool.waitForFinished(1000);
    return {};
  }
  return QString::fromUtf8(xdotool.readAllStandardOutput()).section('\n', 0, 0).trimmed();
}

// The program in a fresh home under `scratch`, whose settings folder the row has prepared.
void startProgram(QProcess& app, const QString& scratch) {
  // Every service on a closed local port: nothing leaves the machine.
  QFile services(scratch + "/services.json");
  services.open(QIODevice::WriteOnly);
  services.write(R"({"weatherUnderground": {"base": "http://127.0.0.1:9"},
                     "worldWeatherOnline": {"base": "http://127.0.0.1:9"},
                     "forecastService": {"base": "http://127.0.0.1:9"},
                     "openWeatherMap": {"base": "http://127.0.0.1:9"}})");
  services.close();
  QProcessEnvironment env = wk::testing::freshHomeEnvironment(scratch);
  env.insert("WELKINARY_SERVICES_FILE", scratch + "/services.json");
  env.insert("QT_QPA_PLATFORM", "xcb");
  env.remove("WAYLAND_DISPLAY");
  app.setProcessEnvironment(env);
  app.setProcessChannelMode(QProcess::MergedChannels);
  app.start(WK_APP_BINARY, {});
}

TEST(SettingsFiles, NoSpecialFileHoldsTheStartOrTheQuit) {
  if (qEnvironmentVariableIsEmpty("DISPLAY"))
    GTEST_SKIP() << "no X display (run under xvfb-run, as scripts/test does)";
  struct Case {
    const char* what;
    std::function<bool(const QString& file)> make;
    const char* cause;
    bool moved;  // kept under a new name; otherwise left where it is
  };
  const std::vector<Case> cases = {
      {"a named pipe",
       [](const QString& f) { return ::mkfifo(QFile::encodeName(f).constData(), 0600) == 0; },
       "it is a named pipe", true},
      {"a link to /dev/zero", [](const QString& f) { return QFile::link("/dev/zero", f); },
       "it is a device", true},
      {"a folder",
       [](const QString& f) {
         QFile notes(f + "/notes.txt");
         return QDir().mkpath(f) && notes.open(QIODevice::WriteOnly) && notes.write("mine") == 4;
       },
       "it is a folder", false},
      {"a file over the size limit",
       [](const QString& f) {
         QFile big(f);
         return big.open(QIODevice::WriteOnly) && big.write("{") == 1 &&
                big.resize(kSizeLimit + 1);  // sparse
       },
       "it is larger than 64 MiB", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString folder = scratch.filePath("config/welkinary");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = folder + "/org.welkinary.Welkinary.json";
    ASSERT_TRUE(c.make(file));

    QProcess app;
    QElapsedTimer clock;
    clock.start();
    startProgram(app, scratch.path());
    ASSERT_TRUE(app.waitForStarted(10000));
    QString window;
    while (window.isEmpty() && app.state() == QProcess::Running &&
           clock.elapsed() < kStartLimitMs) {
      window = visibleWindowOf(app.processId());
      if (window.isEmpty()) QThread::msleep(50);
    }
    const qint64 toWindow = clock.elapsed();
    EXPECT_FALSE(window.isEmpty()) << "no window within " << kStartLimitMs << " ms";

    ::kill(static_cast<pid_t>(app.processId()), SIGTERM);
    clock.restart();
    const bool ended = app.waitForFinished(static_cast<int>(kQuitLimitMs));
    const qint64 toExit = clock.elapsed();
    std::printf("%s: first window %lld ms after launch, exit %lld ms after SIGTERM\n", c.what,
                static_cast<long long>(toWindow), static_cast<long long>(toExit));
    std::fflush(stdout);
    EXPECT_TRUE(ended) << "SIGTERM did not end the program";
    if (!ended) {
      app.kill();
      app.waitForFinished(5000);
    }
    const std::string output = app.readAll().toStdString();
    EXPECT_EQ(app.exitCode(), 0) << output;
    // The cause, once; the thing kept; a settings file of the program's own when it could.
    const std::string said = "could not be read (" + std::string(c.cause) + ")";
    EXPECT_THAT(output, ::testing::HasSubstr(said));
    EXPECT_EQ(output.find(said), output.rfind(said)) << output;
    const QStringList aside = QDir(folder).entryList({"org.welkinary.Welkinary.json.unreadable-*"},
                                                     QDir::System | QDir::AllEntries);
    if (c.moved) {
      EXPECT_EQ(aside.size(), 1) << aside.join(' ').toStdString();
    } else {
      EXPECT_TRUE(aside.isEmpty());
      QFile notes(file + "/notes.txt");
      ASSERT_TRUE(notes.open(QIODevice::ReadOnly));
      EXPECT_EQ(notes.readAll(), "mine");
    }
  }
}

}  // namespace
