// The links menu: the link set chosen by the bundle identifier, the addresses of each
// operation, the senders that name an operation and the items that handle their own click.
#include <gmock/gmock.h>

#include <QPushButton>

#include "platform/core/bundle.h"
#include "platform/core/scheduler.h"
#include "platform/ui/view.h"
#include "platform/workspace/workspace.h"
#include "screens/links.h"
#include "test_support.h"

namespace wk {
namespace {

// Five identifier prefixes share four link sets: the third, fourth and fifth all lead to set 3,
// and an unlisted identifier to set 4. Set 3 takes its site from SocialPageA, which is why there
// is no Site3 entry.
Value configuration() {
  return Value(Dictionary{
      {"IdentifierPrefixes", Value(Array{Value("org.one."), Value("org.two."), Value("org.three."),
                                         Value("org.four."), Value("org.five.")})},
      {"ReviewPrefix", Value("appstream://")},
      {"ReviewSuffix", Value("?review")},
      {"AppsPages", Value(Array{Value("https://a1.test"), Value("https://a2.test"),
                                Value("https://a3.test"), Value("https://a4.test")})},
      {"SocialPageA", Value("https://social.test/a")},
      {"SocialPageB", Value("https://social.test/b")},
      {"SocialPageC", Value("https://social.test/c")},
      {"MicroblogPage", Value("https://micro.test/m")},
      {"Site1", Value("https://one.test")},
      {"Site2", Value("https://two.test")},
      {"Site4", Value("https://four.test/apps/")},
      {"Mail", Value("hello@maker.test")},
      {"Mail4", Value("apps@maker.test")},
  });
}

Bundle bundleWith(const std::string& identifier, Dictionary extra = {}) {
  Dictionary info{{"CFBundleName", Value("Welkinary")},
                  {"CFBundleIdentifier", Value(identifier)},
                  {"Links", configuration()}};
  // Assigned after the defaults, so an entry in extra replaces a default with the same key.
  for (auto& [k, v] : extra) info[k] = v;
  return Bundle(std::move(info), {});
}

class LinksTest : public ::testing::Test {
 protected:
  // The workspace is shared by the whole process and its request list can already hold entries
  // from earlier tests. Tests that count openings therefore compare with a number taken at their
  // start.
  LinksTest() { Workspace::shared().setBackendEnabled(false); }
  std::size_t opened() const { return Workspace::shared().requests().size(); }
  // Call it only after something was opened: back() on an empty list is undefined.
  std::string lastOpened() const { return Workspace::shared().requests().back().targets.at(0); }

  // Queued work waits here until a test calls runPending(), which lets a test look at the state
  // before and after that turn.
  ManualScheduler scheduler;
};

TEST_F(LinksTest, BundleIdentifierChoosesTheSetAndItsPages) {
  struct Case {
    const char* identifier;
    int set;
    const char* fb;
    const char* twitter;
    const char* site;
    const char* named;
  } cases[] = {
      {"org.one.app", 1, "https://social.test/c", "https://social.test/c", "https://one.test",
       "https://one.test"},
      {"ORG.TWO.App", 2, "https://social.test/b", "https://social.test/c", "https://two.test",
       "https://two.test"},
      {"org.three.x", 3, "https://social.test/a", "https://micro.test/m", "https://social.test/a",
       "https://social.test/a"},
      {"org.four.x", 3, "https://social.test/a", "https://micro.test/m", "https://social.test/a",
       "https://social.test/a"},
      {"org.five.x", 3, "https://social.test/a", "https://micro.test/m", "https://social.test/a",
       "https://social.test/a"},
      {"net.other.x", 4, "https://social.test/c", "https://social.test/c",
       "https://four.test/apps/", "https://four.test/apps/Nimbus"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.identifier);
    // Lives for one pass of the loop, so each case reads its own main bundle. "ORG.TWO.App" still
    // matches "org.two.", so the prefix test ignores case.
    ScopedMainBundle bundle(bundleWith(k.identifier, {{"AppID", Value("app.id")}}));
    EXPECT_EQ(Links::linkSetIndex(), k.set);
    EXPECT_EQ(Links::addressForOperation("getFB"), k.fb);
    EXPECT_EQ(Links::addressForOperation("getTwitter"), k.twitter);
    EXPECT_EQ(Links::addressForOperation("getSite"), k.site);
    EXPECT_EQ(Links::addressForOperation("getSiteWithAppNameWithName:", "Nimbus"), k.named);
    EXPECT_EQ(Links::addressForOperation("getApps"), "https://a" + std::to_string(k.set) + ".test");
    EXPECT_EQ(Links::addressForOperation("getReview"), "appstream://app.id?review");
  }
  ScopedMainBundle four(bundleWith("net.other.x"));
  EXPECT_EQ(Links::addressForOperation("getSiteWithAppNameWithName:"), "https://four.test/apps/");
  // Set 4 has its own mail address, Mail4, and the subject is the bundle's CFBundleName.
  EXPECT_EQ(Links::addressForOperation("getEmail"), "mailto:apps@maker.test?Subject=Welkinary");
  // An unknown operation gives no value rather than an empty address.
  EXPECT_EQ(Links::addressForOperation("getNothing"), std::nullopt);
}

TEST_F(LinksTest, ProductPageFallsBackFromPageToApplicationIdentifier) {
  {
    // With both identifiers present PageID wins; the result is the set's site, a slash and the
    // identifier.
    ScopedMainBundle b(bundleWith("org.one.app", {{"AppID", Value("a1")}, {"PageID", Value("p")}}));
    EXPECT_EQ(Links::addressForOperation("getPage"), "https://one.test/p");
  }
  {
    ScopedMainBundle b(bundleWith("org.one.app", {{"AppID", Value("a1")}}));
    EXPECT_EQ(Links::addressForOperation("getPage"), "https://one.test/a1");
  }
  // PageID is a number here, not a string, and there is no AppID to fall back on, so nothing
  // follows the slash.
  ScopedMainBundle b(bundleWith("org.one.app", {{"PageID", Value(7)}}));
  EXPECT_EQ(Links::addressForOperation("getPage"), "https://one.test/");
}

TEST_F(LinksTest, SendersNameTheOperationWhichRunsOnALaterTurn) {
  ScopedMainBundle bundle(bundleWith("org.one.app"));
  const std::size_t before = opened();
  MenuItem item("Site");
  item.setIdentifier("getSite");
  openLinkForSender(&item, scheduler);
  // Sending only queues the operation; the count moves once the scheduler runs.
  EXPECT_EQ(opened(), before);
  scheduler.runPending();
  ASSERT_EQ(opened(), before + 1);
  EXPECT_EQ(lastOpened(), "https://one.test");

  QPushButton button;
  // A button has its identifier attached from outside, whereas the menu item above stores its own;
  // both routes must reach the same lookup.
  setViewIdentifier(&button, "getTwitter");
  openLinkForSender(&button, scheduler);
  scheduler.runPending();
  EXPECT_EQ(lastOpened(), "https://social.test/c");

  // A styled item, an object that is no control, an empty identifier: nothing.
  MenuItemStyle styled("Styled");
  // The styled item and the plain object carry a valid operation name, so it is the kind of sender
  // that rules them out, not the identifier.
  styled.setIdentifier("getSite");
  QObject plain;
  setViewIdentifier(&plain, "getSite");
  MenuItem unnamed("Unnamed");
  // The casts give the braced list a single element type, which the loop needs because the three
  // pointers differ.
  for (QObject* sender : {static_cast<QObject*>(&styled), &plain, static_cast<QObject*>(&unnamed)})
    openLinkForSender(sender, scheduler);
  scheduler.runPending();
  // The two openings are those of the menu item and the button; the three senders in the loop
  // added none.
  EXPECT_EQ(opened(), before + 2);
}

TEST_F(LinksTest, StyledItemsRunOperationsOrOpenAddresses) {
  ScopedMainBundle bundle(bundleWith("org.one.app"));
  const std::size_t before = opened();
  // The action given here does not survive: awakeFromNib() replaces it with "openLink:" and makes
  // the item its own target.
  MenuItemStyle item("Link", "somethingElse:");
  // Makes the item queue its work on the test's scheduler, so runPending() below can run it.
  setViewScheduler(&item, [this]() -> Scheduler& { return scheduler; });
  item.awakeFromNib();
  EXPECT_EQ(item.action(), "openLink:");
  EXPECT_EQ(item.target(), &item);
  ASSERT_TRUE(sendAction(item.target(), item.action(), &item));  // the default: the site
  scheduler.runPending();
  ASSERT_EQ(opened(), before + 1);
  EXPECT_EQ(lastOpened(), "https://one.test");

  item.LinkName = "https://example.test/page";
  item.openLink(nullptr);
  // A full address opens within the call, with no runPending() in between, unlike the site
  // operation above.
  EXPECT_EQ(lastOpened(), "https://example.test/page");

  // "Get" is no operation (the test is case-sensitive) and no address with a scheme either.
  item.LinkName = "GetSite";
  item.openLink(nullptr);
  scheduler.runPending();
  // Still the site and the example page. Running the scheduler first shows that "GetSite" queued
  // nothing either.
  EXPECT_EQ(opened(), before + 2);
}

// The subject is taken from the bundle name, and "My App" puts a space into the mail address,
// which "Welkinary" does not.
TEST_F(LinksTest, AnEmailAddressThatMakesNoUrlOpensNothing) {
  ScopedMainBundle bundle(
      Bundle(Dictionary{{"CFBundleName", Value("My App")}, {"Links", configuration()}}, {}));
  const std::size_t before = opened();
  // Called directly, without a sender or scheduler, so the count can be checked at once.
  Links::perform("getEmail");
  EXPECT_EQ(opened(), before);
}

}  // namespace
}  // namespace wk
