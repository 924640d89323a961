#include "tls_server.h"

#include <atomic>

#include <QFile>
#include <QHostAddress>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTcpServer>
#include <QThread>

namespace wk::testing {

namespace {

QByteArray readAll(const std::filesystem::path& path) {
  QFile file(QString::fromStdString(path.string()));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

struct TlsServer::Impl {
  QThread thread;
  QObject* context = nullptr;    // lives on thread
  QSslServer* server = nullptr;  // lives on thread
  quint16 port = 0;
  std::atomic<int> handshakes{0};
};

TlsServer::TlsServer(const std::filesystem::path& certificate, const std::filesystem::path& key)
    : impl_(std::make_unique<Impl>()) {
  QSslConfiguration config = QSslConfiguration::defaultConfiguration();
  config.setLocalCertificate(QSslCertificate(readAll(certificate)));
  config.setPrivateKey(QSslKey(readAll(key), QSsl::Rsa));
  config.setPeerVerifyMode(QSslSocket::VerifyNone);
  Impl* impl = impl_.get();
  impl->context = new QObject;
  impl->context->moveToThread(&impl->thread);
  impl->thread.start();
  QMetaObject::invokeMethod(
      impl->context,
      [impl, config] {
        impl->server = new QSslServer(impl->context);
        impl->server->setSslConfiguration(config);
        QObject::connect(impl->server, &QSslServer::startedEncryptionHandshake, impl->server,
                         [impl](QSslSocket*) { ++impl->handshakes; });
        // Connections that end (the client's refusal) go with their end.
        QObject::connect(
            impl->server, &QSslServer::pendingConnectionAvailable, impl->server, [impl] {
              while (QTcpSocket* s = impl->server->nextPendingConnection())
                QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            });
        impl->server->listen(QHostAddress::LocalHost);
        impl->port = impl->server->serverPort();
      },
      Qt::BlockingQueuedConnection);
}

TlsServer::~TlsServer() {
  Impl* impl = impl_.get();
  QMetaObject::invokeMethod(
      impl->context, [impl] { delete impl->context; }, Qt::BlockingQueuedConnection);
  impl->thread.quit();
  impl->thread.wait();
}

std::string TlsServer::baseUrl() const {
  return "https://127.0.0.1:" + std::to_string(impl_->port);
}

int TlsServer::handshakes() const {
  return impl_->handshakes.load();
}

std::string refusedBaseUrl() {
  QTcpServer probe;
  if (!probe.listen(QHostAddress::LocalHost)) return "http://127.0.0.1:1";
  const std::string url = "http://127.0.0.1:" + std::to_string(probe.serverPort());
  probe.close();
  return url;
}

}  // namespace wk::testing
