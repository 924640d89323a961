// TcpServerThread: a QTcpServer on 127.0.0.1 (ephemeral port) on a thread of its own, for the
// test servers that speak raw TCP. Each new connection goes to `accept` on that thread (the
// socket's parent is the server); the destructor closes the server and every connection.
#pragma once

#include <functional>
#include <memory>

#include <QtGlobal>

class QTcpServer;
class QTcpSocket;

namespace wk::testing {

class TcpServerThread {
 public:
  explicit TcpServerThread(std::function<void(QTcpSocket*)> accept);
  ~TcpServerThread();
  TcpServerThread(const TcpServerThread&) = delete;
  TcpServerThread& operator=(const TcpServerThread&) = delete;

  quint16 port() const { return port_; }
  // Runs `step` on the server's thread and waits for it.
  void run(const std::function<void(QTcpServer*)>& step);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  quint16 port_ = 0;
};

}  // namespace wk::testing
