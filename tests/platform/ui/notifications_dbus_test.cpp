// User notifications against a private D-Bus session with a small notification server running on
// its own thread; skipped where dbus-daemon is missing.
#include <gtest/gtest.h>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMetaType>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <QVariantMap>
#include <mutex>

#include "platform/core/bundle.h"
#include "platform/core/scheduler.h"
#include "platform/ui/user_notifications.h"
#include "test_support.h"

namespace wk {
namespace {

// A dbus-daemon of our own, a child of the test that stops with it. Its configuration names no
// service directories: a notification daemon installed on the machine must not answer on it.
class PrivateBus {
 public:
  PrivateBus() {
    const QString program = QStandardPaths::findExecutable("dbus-daemon");
    if (program.isEmpty()) return;
    const auto config = testing::sourceDir() / "tests/support/private-session-bus.conf";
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
  const std::string& address() const { return address_; }
  bool running() const { return !address_.empty(); }

 private:
  QProcess daemon_;
  std::string address_;
};

struct Received {
  QString appName, icon, summary, body;
  uint replaces = 0;
  QVariantMap hints;
  int imageWidth = 0, imageHeight = 0, channels = 0;
  bool imageAlpha = false;
};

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

 public slots:
  uint Notify(const QString& appName, uint replaces, const QString& icon, const QString& summary,
              const QString& body, const QStringList&, const QVariantMap& hints, int) {
    Received r{appName, icon, summary, body, replaces, hints};
    if (hints.contains("image-data")) {
      const auto arg = hints["image-data"].value<QDBusArgument>();
      int stride = 0, bits = 0;
      QByteArray data;
      arg.beginStructure();
      arg >> r.imageWidth >> r.imageHeight >> stride >> r.imageAlpha >> bits >> r.channels >> data;
      arg.endStructure();
    }
    std::lock_guard lock(mu_);
    notified_.push_back(r);
    return replaces ? replaces : ++lastId_;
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

class NotificationServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!bus_.running()) GTEST_SKIP() << "dbus-daemon is not available";
    server_ = new FakeNotificationServer;
    server_->moveToThread(&thread_);
    thread_.start();
    QDBusConnection c = QDBusConnection::connectToBus(QString::fromStdString(bus_.address()),
                                                      "fake-notification-server");
    ASSERT_TRUE(c.isConnected());
    ASSERT_TRUE(c.registerObject("/org/freedesktop/Notifications", server_,
                                 QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(c.registerService("org.freedesktop.Notifications"));
    notifications_backend::useBus(bus_.address());
    QGuiApplication::setDesktopFileName("org.welkinary.Welkinary");
    center().setBackendEnabled(true);
  }
  void TearDown() override {
    if (!server_) return;
    center().setBackendEnabled(false);
    center().removeAllDeliveredNotifications();
    scheduler_.runPending();
    notifications_backend::useBus("");
    QDBusConnection::disconnectFromBus("fake-notification-server");
    thread_.quit();
    thread_.wait();
    delete server_;
  }
  static UserNotificationCenter& center() { return UserNotificationCenter::defaultCenter(); }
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
  ScopedScheduler installed_{scheduler_};
  ScopedMainBundle bundle_{Bundle(Dictionary{{"CFBundleName", Value("Welkinary")}}, {})};
};

TEST_F(NotificationServerTest, TheServerGetsTitleEscapedBodyTintedIconAndSoundHints) {
  ASSERT_TRUE(center().scheduleNotification(weather("Rain & <b>wind</b>", true)));
  auto got = server_->notified();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].appName, "Welkinary");
  EXPECT_EQ(got[0].summary, "21°");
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
  ASSERT_TRUE(center().scheduleNotification(weather("Snow", false)));
  scheduler_.runPending();
  got = server_->notified();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[1].replaces, 41u);
  EXPECT_TRUE(got[1].hints.value("suppress-sound").toBool());
  EXPECT_TRUE(server_->closed().empty());
  EXPECT_EQ(center().deliveredNotifications().size(), 1u);

  // Removing without a successor closes the bubble on the next turn.
  center().removeAllDeliveredNotifications();
  EXPECT_TRUE(server_->closed().empty());
  scheduler_.runPending();
  EXPECT_EQ(server_->closed(), std::vector<uint>{41u});
}

TEST_F(NotificationServerTest, WithoutAServerNothingCountsAsDelivered) {
  QDBusConnection::connectToBus(QString::fromStdString(bus_.address()), "fake-notification-server")
      .unregisterService("org.freedesktop.Notifications");
  EXPECT_FALSE(center().scheduleNotification(weather("Rain", false)));
  EXPECT_TRUE(center().deliveredNotifications().empty());
}

}  // namespace
}  // namespace wk

#include "notifications_dbus_test.moc"
