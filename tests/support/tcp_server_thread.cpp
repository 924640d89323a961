/*
 * Keeps a QTcpServer on a second thread by way of a context object that lives there. The
 * constructor and run() hand their work to that object and block until it is done, so port() is
 * valid once the constructor returns. The destructor deletes the context in the same way before it
 * ends the thread.
 */
#include "tcp_server_thread.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace wk::testing {

struct TcpServerThread::Impl {
  QThread thread;
  QObject* context = nullptr;  // lives on thread
  QTcpServer* server = nullptr;
};

TcpServerThread::TcpServerThread(std::function<void(QTcpSocket*)> accept)
    : impl_(std::make_unique<Impl>()) {
  impl_->context = new QObject;
  impl_->context->moveToThread(&impl_->thread);
  impl_->thread.start();
  run([this, accept = std::move(accept)](QTcpServer*) {
    Impl* impl = impl_.get();
    impl->server = new QTcpServer(impl->context);
    QObject::connect(impl->server, &QTcpServer::newConnection, impl->server, [impl, accept] {
      while (QTcpSocket* socket = impl->server->nextPendingConnection()) accept(socket);
    });
    impl->server->listen(QHostAddress::LocalHost, 0);
    port_ = impl->server->serverPort();
  });
}

TcpServerThread::~TcpServerThread() {
  Impl* impl = impl_.get();
  // Deleting the context closes the server and every connection (their parent).
  QMetaObject::invokeMethod(
      impl->context, [impl] { delete impl->context; }, Qt::BlockingQueuedConnection);
  impl->thread.quit();
  impl->thread.wait();
}

// Must not be called on the server's own thread, as from `accept`: it would wait for itself.
void TcpServerThread::run(const std::function<void(QTcpServer*)>& step) {
  Impl* impl = impl_.get();
  QMetaObject::invokeMethod(
      impl->context, [impl, &step] { step(impl->server); }, Qt::BlockingQueuedConnection);
}

}  // namespace wk::testing
