/*
 * Runs dbus-daemon as a child and takes the address it prints on standard output. That address
 * stays empty when a step fails, which is what running() tests; the destructor ends the child.
 */
#include "private_bus.h"

#include <QStandardPaths>

#include "test_support.h"

namespace wk::testing {

PrivateBus::PrivateBus() {
  const QString program = QStandardPaths::findExecutable("dbus-daemon");
  if (program.isEmpty()) return;
  const auto config = sourceDir() / "tests/support/private-session-bus.conf";
  daemon_.start(program, {"--config-file=" + QString::fromStdString(config.string()), "--nofork",
                          "--print-address=1"});
  if (!daemon_.waitForStarted(3000)) return;
  while (address_.empty() && daemon_.waitForReadyRead(3000)) {
    // Output may come in pieces, so it waits for a whole line.
    if (daemon_.canReadLine()) address_ = daemon_.readLine().trimmed().toStdString();
  }
}

PrivateBus::~PrivateBus() {
  if (daemon_.state() == QProcess::NotRunning) return;
  daemon_.terminate();
  if (!daemon_.waitForFinished(3000)) daemon_.kill();
  daemon_.waitForFinished(1000);
}

}  // namespace wk::testing
