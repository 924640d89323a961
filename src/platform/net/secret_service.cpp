// The Secret Service client behind the service-key store (UserKeys): a "plain" session (the bus is
// local to the user's login), items in the default collection with the attributes application and
// setting. A locked collection or any prompt counts as "no keyring": the settings store takes over.
// The calls wait for their answers, so they are made on UserKeys' worker thread; a change watch is
// only a signal match. Each call is a plain message with its own short timeout: an interface
// object would first ask the service to describe itself, with the bus's 25 s default. A call
// waits in short slices, so that cancel() (the program is quitting) ends it at once whatever the
// keyring does.
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QPointer>
#include <QThread>
#include <atomic>
#include <functional>
#include <mutex>

#include "platform/net/secret_service.h"

namespace {

struct SecretValue {
  QDBusObjectPath session;
  QByteArray parameters;
  QByteArray value;
  QString contentType;
};

}  // namespace

Q_DECLARE_METATYPE(SecretValue)

namespace {

QDBusArgument& operator<<(QDBusArgument& arg, const SecretValue& s) {
  arg.beginStructure();
  arg << s.session << s.parameters << s.value << s.contentType;
  arg.endStructure();
  return arg;
}

const QDBusArgument& operator>>(const QDBusArgument& arg, SecretValue& s) {
  arg.beginStructure();
  arg >> s.session >> s.parameters >> s.value >> s.contentType;
  arg.endStructure();
  return arg;
}

using Attributes = QMap<QString, QString>;

constexpr auto kService = "org.freedesktop.secrets";
constexpr auto kServicePath = "/org/freedesktop/secrets";
constexpr auto kCollection = "/org/freedesktop/secrets/aliases/default";
constexpr int kTimeoutMs = 3000;

// Receives the collections' item signals on the thread that set up the watch.
class ChangeWatch : public QObject {
  Q_OBJECT
 public:
  explicit ChangeWatch(std::function<void()> changed) : changed_(std::move(changed)) {}
 public slots:
  void itemChanged(const QDBusObjectPath&) { changed_(); }

 private:
  std::function<void()> changed_;
};

class SecretServiceBackend final : public wk::SecretBackend {
 public:
  explicit SecretServiceBackend(QString busAddress) : address_(std::move(busAddress)) {}
  ~SecretServiceBackend() override {
    if (watch_) watch_->deleteLater();
  }

  void watchChanges(std::function<void()> changed) override {
    QDBusConnection connection = bus();
    if (!connection.isConnected() || watch_) return;
    watch_ = new ChangeWatch(std::move(changed));
    // Any sender: naming the service would make Qt ask the bus for its owner and wait.
    for (const char* signal : {"ItemCreated", "ItemDeleted", "ItemChanged"}) {
      connection.connect(QString(), QString(), QStringLiteral("org.freedesktop.Secret.Collection"),
                         QLatin1String(signal), watch_, SLOT(itemChanged(QDBusObjectPath)));
    }
  }

  bool available() override {
    std::lock_guard lock(mu_);
    if (!probed_) {
      probed_ = true;
      qDBusRegisterMetaType<SecretValue>();
      qDBusRegisterMetaType<Attributes>();
      QDBusMessage reply =
          ask(kServicePath, "org.freedesktop.Secret.Service", "OpenSession",
              {QStringLiteral("plain"), QVariant::fromValue(QDBusVariant(QString()))});
      if (reply.type() == QDBusMessage::ReplyMessage && reply.arguments().size() == 2)
        session_ = qvariant_cast<QDBusObjectPath>(reply.arguments().at(1));
    }
    return !session_.path().isEmpty();
  }

  std::optional<std::string> lookup(std::string_view name) override {
    if (!available()) return std::nullopt;
    QDBusObjectPath item = find(name);
    if (item.path().isEmpty()) return std::nullopt;
    QDBusMessage reply = ask(item.path(), "org.freedesktop.Secret.Item", "GetSecret",
                             {QVariant::fromValue(session_)});
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
      return std::nullopt;
    SecretValue secret;
    reply.arguments().at(0).value<QDBusArgument>() >> secret;
    return secret.value.toStdString();
  }

  bool store(std::string_view name, std::string_view value) override {
    if (!available()) return false;
    QVariantMap properties;
    properties.insert(QStringLiteral("org.freedesktop.Secret.Item.Label"),
                      QStringLiteral("Welkinary service key ") + qstr(name));
    properties.insert(QStringLiteral("org.freedesktop.Secret.Item.Attributes"),
                      QVariant::fromValue(attributes(name)));
    SecretValue secret{session_,
                       {},
                       QByteArray(value.data(), static_cast<qsizetype>(value.size())),
                       QStringLiteral("text/plain")};
    QDBusMessage reply = ask(kCollection, "org.freedesktop.Secret.Collection", "CreateItem",
                             {properties, QVariant::fromValue(secret), true});
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 2) return false;
    // A prompt means the collection is locked; the item was not made.
    return qvariant_cast<QDBusObjectPath>(reply.arguments().at(1)).path() == QLatin1String("/");
  }

  bool remove(std::string_view name) override {
    if (!available()) return false;
    QDBusObjectPath item = find(name);
    if (item.path().isEmpty()) return true;
    return ask(item.path(), "org.freedesktop.Secret.Item", "Delete").type() ==
           QDBusMessage::ReplyMessage;
  }

  void cancel() override { cancelled_ = true; }

 private:
  static QString qstr(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
  }
  static Attributes attributes(std::string_view name) {
    return {{QStringLiteral("application"), QStringLiteral("org.welkinary.Welkinary")},
            {QStringLiteral("setting"), qstr(name)}};
  }

  QDBusObjectPath find(std::string_view name) {
    QDBusMessage reply = ask(kServicePath, "org.freedesktop.Secret.Service", "SearchItems",
                             {QVariant::fromValue(attributes(name))});
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return {};
    QList<QDBusObjectPath> unlocked;
    reply.arguments().at(0).value<QDBusArgument>() >> unlocked;
    return unlocked.isEmpty() ? QDBusObjectPath() : unlocked.first();
  }

  QDBusMessage ask(const QString& path, const char* interface, const char* method,
                   const QVariantList& arguments = {}) {
    QDBusMessage call = QDBusMessage::createMethodCall(kService, path, QLatin1String(interface),
                                                       QLatin1String(method));
    call.setArguments(arguments);
    QDBusConnection connection = bus();
    if (cancelled_ || !connection.isConnected())
      return call.createErrorReply(QDBusError::Disconnected, QStringLiteral("no keyring"));
    QDBusPendingCall pending = connection.asyncCall(call, kTimeoutMs);
    while (!pending.isFinished()) {
      if (cancelled_) return call.createErrorReply(QDBusError::NoReply, QStringLiteral("quitting"));
      QThread::msleep(10);
    }
    return pending.reply();
  }

  QDBusConnection bus() const {
    if (address_.isEmpty()) return QDBusConnection::sessionBus();
    return QDBusConnection::connectToBus(address_, "wk.keyring." + address_);
  }

  QString address_;
  QPointer<ChangeWatch> watch_;
  std::mutex mu_;
  std::atomic<bool> cancelled_ = false;
  bool probed_ = false;
  QDBusObjectPath session_;
};

}  // namespace

namespace wk {

std::unique_ptr<SecretBackend> makeSecretServiceBackend(const std::string& busAddress) {
  return std::make_unique<SecretServiceBackend>(QString::fromStdString(busAddress));
}

}  // namespace wk

#include "secret_service.moc"
