// The desktop position source against a stand-in location service on a private bus that takes
// the system bus's place: what the service hears from the program.
#include "platform/position/position_source.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QTest>
#include <QThread>
#include <mutex>

#include "private_bus.h"
#include "test_support.h"

namespace wk {
namespace {

// D-Bus writes the properties on the service thread while the test thread polls the desktop id, so
// that one goes through accessors that take the lock.
class FakeClient : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.GeoClue2.Client")
  Q_PROPERTY(QString DesktopId READ desktopId WRITE setDesktopId)
  Q_PROPERTY(uint RequestedAccuracyLevel MEMBER accuracy)
  Q_PROPERTY(uint DistanceThreshold MEMBER distance)
  Q_PROPERTY(uint TimeThreshold MEMBER time)
  Q_PROPERTY(bool Active MEMBER active)
  Q_PROPERTY(QDBusObjectPath Location READ location)

 public:
  QString desktopId() const {
    std::lock_guard lock(mu_);
    return desktopId_;
  }
  void setDesktopId(const QString& id) {
    std::lock_guard lock(mu_);
    desktopId_ = id;
  }
  // D-Bus has no null object path; "/" conventionally says that there is no location yet.
  QDBusObjectPath location() const { return QDBusObjectPath("/"); }
  uint accuracy = 0, distance = 0, time = 0;
  bool active = false;

 public slots:
  void Start() { active = true; }
  void Stop() { active = false; }

 private:
  mutable std::mutex mu_;
  QString desktopId_;
};

class FakeManager : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.GeoClue2.Manager")

 public slots:
  // Both calls give the path at which SetUp registers the one FakeClient, so whichever the source
  // uses, its settings land in the object the test inspects.
  QDBusObjectPath GetClient() { return QDBusObjectPath(kClientPath); }
  QDBusObjectPath CreateClient() { return QDBusObjectPath(kClientPath); }
  void DeleteClient(const QDBusObjectPath&) {}

 public:
  static constexpr const char* kClientPath = "/org/freedesktop/GeoClue2/Client/1";
};

// The service on its own thread: the position source asks it with blocking calls.
class LocationServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!bus_.running()) GTEST_SKIP() << "dbus-daemon is not available";
    // QtDBus runs an object's slots in the thread the object lives in. Left on the test thread,
    // the fakes could not answer while that thread sits in a blocking call.
    manager_->moveToThread(&thread_);
    client_->moveToThread(&thread_);
    thread_.start();
    QDBusConnection c =
        QDBusConnection::connectToBus(QString::fromStdString(bus_.address()), kConnection);
    ASSERT_TRUE(c.isConnected());
    ASSERT_TRUE(c.registerObject("/org/freedesktop/GeoClue2/Manager", manager_.get(),
                                 QDBusConnection::ExportAllSlots));
    // The properties are exported too, since the desktop id arrives as a property write and not as
    // a slot call.
    ASSERT_TRUE(
        c.registerObject(FakeManager::kClientPath, client_.get(),
                         QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties));
    // The name is claimed last, so whoever finds the service on the bus also finds both objects in
    // place.
    ASSERT_TRUE(c.registerService("org.freedesktop.GeoClue2"));
  }
  void TearDown() override {
    QDBusConnection::disconnectFromBus(kConnection);
    // Ends the thread's event loop and waits for it, so the fakes are destroyed with no slot
    // running.
    thread_.quit();
    thread_.wait();
  }

  static constexpr const char* kConnection = "location-service";
  testing::PrivateBus bus_;
  // Before the first use of the system bus in this program.
  testing::ScopedEnv systemBus_{"DBUS_SYSTEM_BUS_ADDRESS", bus_.address()};
  QThread thread_;
  std::unique_ptr<FakeManager> manager_ = std::make_unique<FakeManager>();
  std::unique_ptr<FakeClient> client_ = std::make_unique<FakeClient>();
};

TEST_F(LocationServiceTest, TheServiceIsToldTheProgramsDesktopEntry) {
  std::unique_ptr<PositionSource> source = makeDesktopPositionSource();
  ASSERT_NE(source, nullptr);
  source->startUpdates();
  // Returns as soon as the id arrives; the 20 seconds only bound a failure. Being an EXPECT, a
  // timeout still lets stopUpdates run.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !client_->desktopId().isEmpty(); }, 20000));
  EXPECT_EQ(client_->desktopId().toStdString(), "org.welkinary.Welkinary");
  source->stopUpdates();
}

}  // namespace
}  // namespace wk

#include "position_source_test.moc"
