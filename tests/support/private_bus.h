// A dbus-daemon of our own, a child of the test that stops with it. Its configuration names no
// service directories: a service installed on the machine must not answer on it. Not running
// where dbus-daemon is missing (the tests then skip).
#pragma once

#include <QProcess>
#include <string>

namespace wk::testing {

class PrivateBus {
 public:
  PrivateBus();
  ~PrivateBus();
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
