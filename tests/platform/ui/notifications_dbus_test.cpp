// User notifications and the keyring read against a private D-Bus session with small servers
// running on their own thread; skipped where dbus-daemon is missing.
#include <gtest/gtest.h>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QVariantMap>
#include <mutex>
#include <optional>

#include "platform/core/bundle.h"
#include "platform/core/defaults.h"
#include "platform/core/scheduler.h"
#include "platform/ui/user_notifications.h"
#include "private_bus.h"
#include "test_support.h"
#include "weatherdata/service/user_keys.h"

namespace wk {
namespace {

using testing::PrivateBus;

// Answers a fake server sits on until the test releases them, like a server slow to answer.
class HeldAnswers {
 public:
  // Only the connection's name is kept. It is looked up when an answer is sent, so this object may
  // be created before the connection is, but the name must match the one given to connectToBus().
  explicit HeldAnswers(QString connection) : connection_(std::move(connection)) {}
  // Affects calls that arrive from now on. Answers already held stay held until release().
  void hold(bool on) {
    std::lock_guard lock(mu_);
    holding_ = on;
  }
  std::size_t count() {
    std::lock_guard lock(mu_);
    return held_.size();
  }
  void release() {
    // Sends what has piled up but leaves `holding_` as it is, so the next call is held again. A
    // test can therefore let answers through one batch at a time.
    std::lock_guard lock(mu_);
    for (const QDBusMessage& answer : held_) QDBusConnection(connection_).send(answer);
    held_.clear();
  }
  // While holding, keeps `reply` to the call for release().
  void answer(const QDBusMessage& call, const QDBusMessage& reply) {
    std::lock_guard lock(mu_);
    // Not holding means doing nothing: Qt then sends the slot's return value as the ordinary
    // reply.
    if (!holding_) return;
    // Tells Qt not to reply by itself when the slot returns. Without it the caller would get its
    // answer at once and a second one on release().
    call.setDelayedReply(true);
    held_.push_back(reply);
  }

 private:
  std::mutex mu_;
  QString connection_;
  std::vector<QDBusMessage> held_;
  bool holding_ = false;
};

// What one Notify call carried. Notify fills the fields up to `hints` by position, so their order
// here must match its initializer.
struct Received {
  QString appName, icon, summary, body;
  uint replaces = 0;
  QVariantMap hints;
  int imageWidth = 0, imageHeight = 0, channels = 0;
  bool imageAlpha = false;
};

// Records what it is sent, for the test to compare. Its slots run on the server thread while the
// test reads from its own, so the lists are guarded by `mu_` and handed out as copies.
class FakeNotificationServer : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

 public:
  std::vector<Received> notified() {
    std::lock_guard lock(mu_);
    return notified_;
  }
  std::vector<uint> closed() {
    std::lock_guard lock(mu_);
    return closed_;
  }
  HeldAnswers answers{"fake-notification-server"};

 public slots:
  // The last parameter does not come over the wire: Qt supplies the message being handled, which
  // is needed to hold back the reply.
  uint Notify(const QString& appName, uint replaces, const QString& icon, const QString& summary,
              const QString& body, const QStringList&, const QVariantMap& hints, int,
              const QDBusMessage& message) {
    Received r{appName, icon, summary, body, replaces, hints};
    if (hints.contains("image-data")) {
      // The picture is a nested structure that Qt leaves undecoded, so its fields are read by
      // hand. They must be taken in exactly this order; stride, bits and data are read only to get
      // past them.
      const auto arg = hints["image-data"].value<QDBusArgument>();
      int stride = 0, bits = 0;
      QByteArray data;
      arg.beginStructure();
      arg >> r.imageWidth >> r.imageHeight >> stride >> r.imageAlpha >> bits >> r.channels >> data;
      arg.endStructure();
    }
    std::lock_guard lock(mu_);
    notified_.push_back(r);
    // A replacement keeps the number it names. Otherwise a new one is given, starting from 40, so
    // the first bubble in every test is 41.
    const uint id = replaces ? replaces : ++lastId_;
    // The same number is prepared as a held reply and returned as a plain one; just one of the two
    // is sent, depending on whether answers are being held.
    answers.answer(message, message.createReply(id));
    return id;
  }
  void CloseNotification(uint id) {
    std::lock_guard lock(mu_);
    closed_.push_back(id);
  }
  QStringList GetCapabilities() { return {"body", "body-markup"}; }

 private:
  std::mutex mu_;
  std::vector<Received> notified_;
  std::vector<uint> closed_;
  uint lastId_ = 40;
};

// Gives each test its own bus, with the fake server on a second thread and the notification center
// pointed at it. The server needs that thread so that it can answer while the test's thread is
// busy or waiting.
class NotificationServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping leaves `server_` null, which is how TearDown knows that nothing was set up.
    if (!bus_.running()) GTEST_SKIP() << "dbus-daemon is not available";
    server_ = new FakeNotificationServer;
    // Done before the object is registered, since Qt delivers incoming calls on the thread the
    // object belongs to.
    server_->moveToThread(&thread_);
    thread_.start();
    QDBusConnection c = QDBusConnection::connectToBus(QString::fromStdString(bus_.address()),
                                                      "fake-notification-server");
    ASSERT_TRUE(c.isConnected());
    ASSERT_TRUE(c.registerObject("/org/freedesktop/Notifications", server_,
                                 QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(c.registerService("org.freedesktop.Notifications"));
    // The bus is chosen before the backend is enabled, so the center talks to the private bus and
    // not to the user's session.
    notifications_backend::useBus(bus_.address());
    QGuiApplication::setDesktopFileName("org.welkinary.Welkinary");
    center().setBackendEnabled(true);
  }
  void TearDown() override {
    if (!server_) return;
    // Held answers go out first, while the connection still exists to send them.
    server_->answers.release();
    center().setBackendEnabled(false);
    center().removeAllDeliveredNotifications();
    // Removal closes bubbles on a later scheduler turn, so that turn is run here, before the bus
    // is switched away.
    scheduler_.runPending();
    notifications_backend::useBus("");
    QDBusConnection::disconnectFromBus("fake-notification-server");
    thread_.quit();
    // The server may be deleted from this thread only after its own thread has finished.
    thread_.wait();
    delete server_;
  }
  static UserNotificationCenter& center() { return UserNotificationCenter::defaultCenter(); }
  // Builds a weather notification with a white square on a transparent canvas. The image is marked
  // as a template, so its shape counts and the color is applied later.
  static UserNotification weather(std::string description, bool sound) {
    UserNotification n;
    n.title = "21°";
    n.subtitle = std::move(description);
    n.informativeText = "London";
    ImageCanvas canvas({100, 100});
    canvas.painter().fillRect(QRectF(20, 20, 60, 60), Qt::white);
    Image icon = canvas.finish();
    icon.setTemplate(true);
    n.contentImage = icon;
    if (sound) n.soundName = std::string(kUserNotificationDefaultSoundName);
    return n;
  }

  PrivateBus bus_;
  QThread thread_;
  FakeNotificationServer* server_ = nullptr;
  ManualScheduler scheduler_;
  // Refers to `scheduler_` and so must be declared after it; members are destroyed in reverse
  // order, which takes it away first.
  ScopedScheduler installed_{scheduler_};
  ScopedMainBundle bundle_{Bundle(Dictionary{{"CFBundleName", Value("Welkinary")}}, {})};
};

// Schedules and waits for the server's answer; nullopt when none came.
std::optional<bool> scheduleAndWait(UserNotification n) {
  std::optional<bool> taken;
  UserNotificationCenter::defaultCenter().scheduleNotification(std::move(n),
                                                               [&](bool t) { taken = t; });
  // Waiting keeps the event loop running, which the answer needs to get through. After ten seconds
  // without one, the empty result stays distinct from a false that was really reported.
  return QTest::qWaitFor([&] { return taken.has_value(); }, 10000) ? taken : std::nullopt;
}

TEST_F(NotificationServerTest, TheServerGetsTitleEscapedBodyTintedIconAndSoundHints) {
  ASSERT_EQ(scheduleAndWait(weather("Rain & <b>wind</b>", true)), true);
  auto got = server_->notified();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].appName, "Welkinary");
  EXPECT_EQ(got[0].summary, "21°");
  // The description is escaped because the body may hold markup: `&` becomes `&amp;` and the tags
  // turn into visible text. The place follows on its own line.
  EXPECT_EQ(got[0].body, "Rain &amp; &lt;b&gt;wind&lt;/b&gt;\nLondon");
  EXPECT_EQ(got[0].replaces, 0u);
  EXPECT_EQ(got[0].hints.value("sound-name").toString(), "message-new-instant");
  EXPECT_EQ(got[0].hints.value("desktop-entry").toString(), "org.welkinary.Welkinary");
  EXPECT_FALSE(got[0].hints.contains("suppress-sound"));
  EXPECT_GT(got[0].imageWidth, 0);
  EXPECT_EQ(got[0].imageWidth, got[0].imageHeight);
  EXPECT_EQ(got[0].channels, 4);
  EXPECT_TRUE(got[0].imageAlpha);
  EXPECT_EQ(center().deliveredNotifications().size(), 1u);

  // The next weather replaces the bubble in place; nothing is closed.
  center().removeAllDeliveredNotifications();
  std::optional<bool> taken;
  center().scheduleNotification(weather("Snow", false), [&](bool t) { taken = t; });
  // Runs the turn on which the removal above would have closed bubble 41. The new notification was
  // scheduled before it, so the bubble is replaced instead.
  scheduler_.runPending();
  ASSERT_TRUE(QTest::qWaitFor([&] { return taken.has_value(); }, 10000));
  got = server_->notified();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[1].replaces, 41u);
  EXPECT_TRUE(got[1].hints.value("suppress-sound").toBool());
  EXPECT_TRUE(server_->closed().empty());
  EXPECT_EQ(center().deliveredNotifications().size(), 1u);

  // Removing without a successor closes the bubble on the next turn.
  center().removeAllDeliveredNotifications();
  // Nothing is closed yet, because the close waits for a turn in case a successor arrives.
  EXPECT_TRUE(server_->closed().empty());
  scheduler_.runPending();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !server_->closed().empty(); }, 10000));
  EXPECT_EQ(server_->closed(), std::vector<uint>{41u});
}

TEST_F(NotificationServerTest, WithoutAServerNothingCountsAsDelivered) {
  // Asking for a connection name already in use returns that same connection, so this gives up the
  // service name the fixture registered. With no owner for it, the call fails and false is
  // reported.
  QDBusConnection::connectToBus(QString::fromStdString(bus_.address()), "fake-notification-server")
      .unregisterService("org.freedesktop.Notifications");
  EXPECT_EQ(scheduleAndWait(weather("Rain", false)), false);
  EXPECT_TRUE(center().deliveredNotifications().empty());
}

// The interface thread keeps turning while the server sits on its answer; the notification
// counts as delivered (and its "announced" mark may be stored) only when the answer comes.
TEST_F(NotificationServerTest, ASlowServerNeverHoldsUpTheInterfaceThread) {
  // Set before anything is scheduled, so the very first Notify already finds its answer held.
  server_->answers.hold(true);
  std::optional<bool> rainTaken, snowTaken;
  center().scheduleNotification(weather("Rain", false), [&](bool t) { rainTaken = t; });
  int turns = 0;
  QTimer ticker;
  QObject::connect(&ticker, &QTimer::timeout, [&] { ++turns; });
  ticker.start(1);
  // One held answer proves the server has received the call, and five timer ticks prove the event
  // loop kept running meanwhile.
  ASSERT_TRUE(QTest::qWaitFor([&] { return server_->answers.count() == 1 && turns >= 5; }, 10000));
  EXPECT_FALSE(rainTaken.has_value());
  EXPECT_TRUE(center().deliveredNotifications().empty());

  // Newer weather meanwhile waits for that answer, then replaces its bubble.
  center().removeAllDeliveredNotifications();
  center().scheduleNotification(weather("Snow", false), [&](bool t) { snowTaken = t; });
  scheduler_.runPending();
  // The second notification cannot be sent yet: the number of the bubble it should replace is in
  // the answer still held.
  EXPECT_EQ(server_->notified().size(), 1u);
  // Answers are still being held after this, so the count drops to zero and comes back to one when
  // the second Notify arrives.
  server_->answers.release();
  ASSERT_TRUE(QTest::qWaitFor([&] { return server_->answers.count() == 1; }, 10000));
  EXPECT_EQ(rainTaken, true);
  // Rain was taken by the server but had been removed in the meantime, so its late answer must not
  // put it back in the list.
  EXPECT_TRUE(center().deliveredNotifications().empty());
  ASSERT_EQ(server_->notified().size(), 2u);
  EXPECT_EQ(server_->notified()[1].replaces, 41u);
  server_->answers.release();
  ASSERT_TRUE(QTest::qWaitFor([&] { return snowTaken.has_value(); }, 10000));
  EXPECT_EQ(snowTaken, true);
  ASSERT_EQ(center().deliveredNotifications().size(), 1u);
  EXPECT_EQ(center().deliveredNotifications()[0].subtitle, "Snow");
  EXPECT_TRUE(server_->closed().empty());
}

// A Secret Service with items named after their "setting" attribute; it can hold its answers.
class FakeKeyring : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Secret.Service")

 public:
  // Clients get this path from SearchItems and then call the item found there, so the item object
  // has to be exported under the same path.
  static QString itemPath(const QString& setting) {
    return "/org/freedesktop/secrets/collection/login/" + setting;
  }
  void setSecret(const QString& setting, const QByteArray& value) {
    std::lock_guard lock(mu_);
    secrets_[setting] = value;
  }
  QByteArray secret(const QString& setting) {
    std::lock_guard lock(mu_);
    return secrets_.value(setting);
  }
  HeldAnswers answers{kConnection};
  // Sends only the signal. The new value must be stored with setSecret() first, or a reader
  // reacting to the signal could fetch the old one.
  void announceChange(const QString& setting) {
    QDBusMessage signal =
        QDBusMessage::createSignal("/org/freedesktop/secrets/collection/login",
                                   "org.freedesktop.Secret.Collection", "ItemChanged");
    signal << QVariant::fromValue(QDBusObjectPath(itemPath(setting)));
    QDBusConnection(kConnection).send(signal);
  }
  static constexpr const char* kConnection = "fake-keyring";

 public slots:
  // OpenSession has two results: the return value, then the `session` output parameter. The held
  // reply has to list both in that order to look like the one Qt would send.
  QDBusVariant OpenSession(const QString&, const QDBusVariant&, const QDBusMessage& message,
                           QDBusObjectPath& session) {
    session = QDBusObjectPath("/org/freedesktop/secrets/session/1");
    answers.answer(message,
                   message.createReply(QVariantList{QVariant::fromValue(QDBusVariant(QString())),
                                                    QVariant::fromValue(session)}));
    return QDBusVariant(QString());
  }
  // Finds an item only if a secret was stored under that setting, and reports nothing as locked.
  // It never goes through `answers`, so holding delays OpenSession alone.
  QList<QDBusObjectPath> SearchItems(const QMap<QString, QString>& attributes,
                                     QList<QDBusObjectPath>& locked) {
    locked.clear();
    const QString setting = attributes.value("setting");
    std::lock_guard lock(mu_);
    if (!secrets_.contains(setting)) return {};
    return {QDBusObjectPath(itemPath(setting))};
  }

 private:
  std::mutex mu_;
  QMap<QString, QByteArray> secrets_;
};

// One keyring item: answers GetSecret with the keyring's current value.
class FakeKeyringItem : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Secret.Item")

 public:
  // The keyring is borrowed, not owned, and must outlive the item.
  FakeKeyringItem(FakeKeyring* keyring, QString setting)
      : keyring_(keyring), setting_(std::move(setting)) {}

 public slots:
  // Asks the keyring anew on each call, so a changed secret shows up in the next read. The
  // structure is written by hand and sent as a delayed reply, since the slot itself returns
  // nothing.
  void GetSecret(const QDBusObjectPath& session, const QDBusMessage& message) {
    QDBusArgument secret;
    secret.beginStructure();
    secret << session << QByteArray() << keyring_->secret(setting_) << QString("text/plain");
    secret.endStructure();
    message.setDelayedReply(true);
    QDBusConnection(FakeKeyring::kConnection)
        .send(message.createReply(QVariant::fromValue(secret)));
  }

 private:
  FakeKeyring* keyring_;
  QString setting_;
};

// The keys are read on a worker thread: while the keyring sits on its answer the interface
// thread turns, requests see the settings store's copy, and a keyring change is read again.
TEST(KeyringRead, ASlowKeyringNeverHoldsUpTheInterfaceThreadAndChangesAreReadAgain) {
  PrivateBus bus;
  if (!bus.running()) GTEST_SKIP() << "dbus-daemon is not available";
  // The fakes' output parameters need their types known before the objects are exported.
  qRegisterMetaType<QDBusObjectPath>();
  qRegisterMetaType<QDBusVariant>();
  qDBusRegisterMetaType<QList<QDBusObjectPath>>();
  qDBusRegisterMetaType<QMap<QString, QString>>();
  QThread thread;
  // Both fakes live on the stack but work on `thread`, so that thread has to be stopped before the
  // test returns and they are destroyed.
  FakeKeyring keyring;
  FakeKeyringItem item(&keyring, "UDFeed1");
  keyring.moveToThread(&thread);
  item.moveToThread(&thread);
  thread.start();
  QDBusConnection c = QDBusConnection::connectToBus(QString::fromStdString(bus.address()),
                                                    FakeKeyring::kConnection);
  ASSERT_TRUE(
      c.registerObject("/org/freedesktop/secrets", &keyring, QDBusConnection::ExportAllSlots));
  ASSERT_TRUE(
      c.registerObject(FakeKeyring::itemPath("UDFeed1"), &item, QDBusConnection::ExportAllSlots));
  ASSERT_TRUE(c.registerService("org.freedesktop.secrets"));
  keyring.setSecret("UDFeed1", "first");
  // Set before the read starts, so the worker gets stuck at opening its session.
  keyring.answers.hold(true);
  DefaultsStore store;
  ScopedStandardDefaults installed(store);
  // UDFeed3 exists only in the settings store and UDFeed1 only in the keyring, which lets the
  // checks below tell the two sources apart.
  store.setString("UDFeed3", "clear copy");

  UserKeys::setBackend(makeSecretServiceBackend(bus.address()));
  UserKeys::readInBackground();
  int turns = 0;
  QTimer ticker;
  QObject::connect(&ticker, &QTimer::timeout, [&] { ++turns; });
  ticker.start(1);
  // A failed EXPECT carries on where an ASSERT would return, so the cleanup at the end still stops
  // the thread.
  EXPECT_TRUE(QTest::qWaitFor([&] { return keyring.answers.count() == 1 && turns >= 5; }, 10000));
  EXPECT_FALSE(UserKeys::cacheReady());
  // Empty because the keyring has not answered and the settings store has no copy either.
  EXPECT_EQ(UserKeys::cached("UDFeed1"), "");
  EXPECT_EQ(UserKeys::cached("UDFeed3"), "clear copy");
  // Holding is switched off before the release, so the later read after the change is answered
  // straight away.
  keyring.answers.hold(false);
  keyring.answers.release();
  EXPECT_TRUE(QTest::qWaitFor([] { return UserKeys::cacheReady(); }, 10000));
  EXPECT_EQ(UserKeys::cached("UDFeed1"), "first");

  keyring.setSecret("UDFeed1", "second");
  keyring.announceChange("UDFeed1");
  // No new read is requested here; the signal alone has to cause it.
  EXPECT_TRUE(QTest::qWaitFor([] { return UserKeys::cached("UDFeed1") == "second"; }, 10000));

  // The backend goes first, while its bus and the fakes are still there, then the connection, then
  // the thread.
  UserKeys::resetBackend();
  QDBusConnection::disconnectFromBus(FakeKeyring::kConnection);
  thread.quit();
  thread.wait();
}

}  // namespace
}  // namespace wk

#include "notifications_dbus_test.moc"
