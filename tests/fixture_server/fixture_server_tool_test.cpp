// The sample-answer server as scripts/run --demo starts it: its services file lives in a private
// folder that is gone after SIGTERM, and what it prints carries no key.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFileInfo>
#include <QProcess>
#include <QTcpSocket>
#include <QUrl>
#include <csignal>

namespace {

// Lines that don't begin with `start` are read and dropped, so calls must ask for lines in the
// order the server prints them. The result is the rest of the matching line, or an empty string
// once nothing arrives for ten seconds or the output ends.
QString readLineStartingWith(QProcess& server, const QString& start) {
  while (server.canReadLine() || server.waitForReadyRead(10000)) {
    const QString line = QString::fromUtf8(server.readLine()).trimmed();
    if (line.startsWith(start)) return line.mid(start.size());
  }
  return {};
}

TEST(FixtureServerTool, ServicesFileIsPrivateAndRemovedOnTerminationAndKeysAreNotPrinted) {
  QProcess server;
  server.start(QStringLiteral(WK_FIXTURE_SERVER_TOOL), {});
  ASSERT_TRUE(server.waitForStarted(10000));
  // Section 1 is what follows the first " on ", which leaves the address for QUrl to take the port
  // from.
  const QUrl base(readLineStartingWith(server, "Serving ").section(" on ", 1));
  const QString services = readLineStartingWith(server, "WELKINARY_SERVICES_FILE=");
  ASSERT_FALSE(services.isEmpty());
  const QString folder = QFileInfo(services).absolutePath();
  struct stat st {};
  // lstat reports on a symbolic link itself, so a link to a private folder would not pass for one.
  ASSERT_EQ(::lstat(folder.toLocal8Bit().constData(), &st), 0);
  // The mask drops the file type bits and keeps the permissions: 0700 lets the owner in and nobody
  // else.
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  QTcpSocket client;
  client.connectToHost("127.0.0.1", quint16(base.port()));
  ASSERT_TRUE(client.waitForConnected(10000));
  client.write(
      "GET /api/s3cretkey/geolookup/q/London.json HTTP/1.1\r\nHost: 127.0.0.1\r\n"
      "Connection: close\r\n\r\n");
  ASSERT_TRUE(client.waitForBytesWritten(10000));
  const QString printed = readLineStartingWith(server, "GET ");
  EXPECT_EQ(printed, "/api/REDACTED/geolookup/q/London.json -> wu_geolookup.json");

  ::kill(static_cast<pid_t>(server.processId()), SIGTERM);
  ASSERT_TRUE(server.waitForFinished(10000));
  // QProcess reports CrashExit for a process that a signal killed outright, so NormalExit shows
  // that the server caught SIGTERM and left by itself.
  EXPECT_EQ(server.exitStatus(), QProcess::NormalExit);
  EXPECT_FALSE(QFileInfo::exists(services));
  EXPECT_FALSE(QFileInfo::exists(folder));
}

}  // namespace
