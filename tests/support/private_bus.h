// A dbus-daemon of our own, a child of the test that stops with it. Its configuration names no
// service directories: a service installed on the machine must not answer on it. Not running
// where dbus-daemon is missing.
#pragma once

#include <QProcess>
#include <QStandardPaths>
#include <string>

#include "test_support.h"

namespace wk::testing {

class PrivateBus {
 public:
  PrivateBus() {
    const QString program = QStandardPaths::findExecutable("dbus-daemon");
    if (program.isEmpty()) return;
    const auto config = sourceDir() / "tests/support/private-session-bus.conf";
    daemon_.start(program, {"--config-file=" + QString::fromStdString(config.string()), "--nofork",
                            "--print-address=1"});
    if (!daemon_.waitForStarted(3000)) return;
    while (address_.empty() && daemon_.waitForReadyRead(3000)) {
      if (daemon_.canReadLine()) address_ = daemon_.readLine().trimmed().toStdString();
    }
  }
  ~PrivateBus() {
    if (daemon_.state() == QProcess::NotRunning) return;
    daemon_.terminate();
    if (!daemon_.waitForFinished(3000)) daemon_.kill();
    daemon_.waitForFinished(1000);
  }
  PrivateBus(const PrivateBus&) = delete;
  PrivateBus& operator=(const PrivateBus&) = delete;
  const std::string& address() const { return address_; }
  bool running() const { return !address_.empty(); }
  qint64 pid() const { return daemon_.processId(); }

 private:
  QProcess daemon_;
  std::string address_;
};

}  // namespace wk::testing
