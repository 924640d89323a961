// The real program ends promptly on SIGTERM while a weather server trickles its answer or sends
// headers without end: no queue that is joined on the way out may wait for the network.
#include <gmock/gmock.h>

#include <csignal>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "misbehaving_server.h"

namespace {

using wk::testing::MisbehavingServer;

void writeFile(const QString& path, const QByteArray& text) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  file.write(text);
}

void quitWhileServed(MisbehavingServer::Mode mode);

TEST(Quit, SigtermEndsTheProgramWhileAServerMisbehaves) {
  if (qEnvironmentVariableIsEmpty("DISPLAY"))
    GTEST_SKIP() << "no X display (run under xvfb-run, as scripts/test does)";
  using Mode = MisbehavingServer::Mode;
  for (Mode mode : {Mode::Trickle, Mode::LongHeader, Mode::ManyHeaders}) {
    SCOPED_TRACE(MisbehavingServer::name(mode));
    quitWhileServed(mode);
  }
}

void quitWhileServed(MisbehavingServer::Mode mode) {
  MisbehavingServer server(mode);
  QTemporaryDir scratch;
  ASSERT_TRUE(scratch.isValid());
  for (const char* folder : {"config/welkinary", "data", "cache", "runtime"})
    ASSERT_TRUE(QDir(scratch.path()).mkpath(folder));
  QFile::setPermissions(scratch.filePath("runtime"),
                        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  const QByteArray base = QByteArray::fromStdString(server.baseUrl());
  writeFile(scratch.filePath("services.json"), R"({"weatherUnderground": {"base": ")" + base +
                                                   R"(", "keyA": "a", "keyB": "b"},
                "worldWeatherOnline": {"base": ")" +
                                                   base + R"(", "key": "w"},
                "forecastService": {"base": ")" + base +
                                                   R"(", "key": "f"},
                "openWeatherMap": {"base": ")" + base +
                                                   R"(", "key": "o"},
                "providerPages": {"undergroundSite": ")" +
                                                   base + R"(",
                                  "worldWeatherSite": ")" +
                                                   base + R"("}})");
  // One saved home place, no stored weather: the launch asks for it (provider 4: a POST, then
  // the second download, which trickles).
  writeFile(scratch.filePath("config/welkinary/org.welkinary.Welkinary.json"),
            R"({"UVUveraraFeed": 4, "UVUveraraHome": "OsloOsloNorway",
                "UVUveraraCodeOsloOsloNorway": "Oslo",
                "UDLocations": [{"FeedType": 4, "LocationCode": "OsloOsloNorway",
                                 "LocationDisplay": "Oslo, Oslo, Norway",
                                 "LocationQuery": "Oslo", "City": "Oslo", "State": "Oslo",
                                 "Country": "Norway", "CountryName": "Norway", "Name": "Oslo",
                                 "I": "", "ZMW": "", "Lat": "59.9", "Lon": "10.7",
                                 "TZShort": "59.9", "TZLong": "10.7"}]})");

  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("XDG_CONFIG_HOME", scratch.filePath("config"));
  env.insert("XDG_DATA_HOME", scratch.filePath("data"));
  env.insert("XDG_CACHE_HOME", scratch.filePath("cache"));
  env.insert("XDG_RUNTIME_DIR", scratch.filePath("runtime"));
  env.insert("WELKINARY_SERVICES_FILE", scratch.filePath("services.json"));
  env.insert("QT_QPA_PLATFORM", "xcb");
  // No desktop services: nothing but the network can hold the program.
  env.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + scratch.filePath("no-session-bus"));
  env.insert("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=" + scratch.filePath("no-system-bus"));
  QProcess app;
  app.setProcessEnvironment(env);
  app.setProcessChannelMode(QProcess::MergedChannels);
  app.start(WK_APP_BINARY, {});
  ASSERT_TRUE(app.waitForStarted(5000));
  const bool asked = server.waitForGets(1, std::chrono::seconds(60));
  if (asked) {
    ::kill(static_cast<pid_t>(app.processId()), SIGTERM);
    QElapsedTimer clock;
    clock.start();
    const bool ended = app.waitForFinished(5000);
    std::printf("%s: SIGTERM to exit: %lld ms\n", MisbehavingServer::name(mode),
                static_cast<long long>(clock.elapsed()));
    EXPECT_TRUE(ended) << "SIGTERM did not end the program";
    if (ended) {
      EXPECT_EQ(app.exitStatus(), QProcess::NormalExit);
      EXPECT_EQ(app.exitCode(), 0);
    }
  }
  if (app.state() != QProcess::NotRunning) {
    app.kill();
    app.waitForFinished(5000);
  }
  EXPECT_TRUE(asked) << "the program never asked for the weather\n" << app.readAll().toStdString();
}

}  // namespace
