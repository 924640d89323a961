/*
 * Exercises helpers layered over DefaultsStore: subscript access, typed getters, JSON-coded
 * values, images, launch counters and erasing an application's domain. The tests write through a
 * helper, then read through the matching getter or through raw objectForKey, so the stored form
 * and the decoded form are both pinned down. Stores built over a file in a TempDir are opened a
 * second time to see what reached the disk. ScopedStandardDefaults and ScopedMainBundle put a
 * shared store or main bundle in place for a scope, so they have to be alive when the helper under
 * test runs.
 */
#include "foundation/defaults/defaults_members.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <vector>

#include "platform/core/bundle.h"
#include "test_support.h"

namespace wk {

struct Place {
  std::string name;
  std::vector<double> position;
  friend bool operator==(const Place&, const Place&) = default;
};

// Lets set and object<Place> handle a user-defined type. It stands outside the anonymous namespace
// because a specialisation must be declared in a namespace that encloses the primary template.
template <>
struct json::Coding<Place> {
  static std::optional<Value> encode(const Place& p) {
    auto position = Coding<std::vector<double>>::encode(p.position);
    // One coordinate that cannot be encoded, such as NaN, fails the whole Place; the removal test
    // below depends on this.
    if (!position) return std::nullopt;
    return Value(Dictionary{{"name", Value(p.name)}, {"position", *position}});
  }
  static std::optional<Place> decode(const Value& v) {
    auto name = Coding<std::string>::decode(v["name"]);
    auto position = Coding<std::vector<double>>::decode(v["position"]);
    // Both members are required, so data of another shape gives nothing instead of a half-filled
    // Place.
    if (!name || !position) return std::nullopt;
    return Place{*name, *position};
  }
};

namespace {

TEST(DefaultsSubscript, WritesThroughAndAnAbsentValueRemovesTheKey) {
  DefaultsStore store;
  store.registerDefaults({{"scale", Value(2.5)}});
  subscript(store, "n") = Value(42);
  EXPECT_EQ(Value(subscript(store, "n")), Value(42));
  // modify hands over the current value and writes the result back: 42 + 1 is stored as 43.
  subscript(store, "n").modify([](Value& v) { v = Value(v.toInteger() + 1); });
  EXPECT_EQ(store.objectForKey("n"), Value(43));
  // Both sides are subscript results, so the assignment has to copy the value under "n" to "copy",
  // not make one stand for the other.
  subscript(store, "copy") = subscript(store, "n");
  EXPECT_EQ(store.objectForKey("copy"), Value(43));
  subscript(store, "n") = Value();
  EXPECT_TRUE(store.objectForKey("n").isAbsent());
  EXPECT_EQ(float_(store, "n"), std::nullopt);

  // A registered default shows through again once the stored value is gone.
  subscript(store, "scale") = Value(7);
  EXPECT_EQ(float_(store, "scale"), 7.0f);
  // Leaving the value absent inside modify removes the key just as assignment does, so the getter
  // falls from 7 back to the registered 2.5.
  subscript(store, "scale").modify([](Value& v) { v = Value(); });
  EXPECT_EQ(float_(store, "scale"), 2.5f);
}

TEST(DefaultsTypedGetters, GiveNothingRatherThanACoercedValue) {
  DefaultsStore store;
  store.setObject("text", Value("1.5"));
  store.setObject("int", Value(3));
  store.setObject("double", Value(-0.25));
  store.setObject("bool", Value(true));
  // Far above the largest float, about 3.4e38, so the getter must give nothing and not infinity.
  store.setObject("huge", Value(1e300));
  store.setObject("date", Value(DateValue{86400}));
  // Numbers and booleans convert, with true read as 1, but the text "1.5" is not parsed and a date
  // is not taken for a number.
  const std::pair<const char*, std::optional<float>> floats[] = {
      {"text", std::nullopt}, {"int", 3.0f},          {"double", -0.25f},       {"bool", 1.0f},
      {"huge", std::nullopt}, {"date", std::nullopt}, {"missing", std::nullopt}};
  for (auto [key, expected] : floats) {
    SCOPED_TRACE(key);
    EXPECT_EQ(float_(store, key), expected);
  }
  EXPECT_EQ(date(store, "date"), (DateValue{86400}));
  // The reverse holds too: a plain number is not read as a date.
  EXPECT_EQ(date(store, "double"), std::nullopt);
  EXPECT_EQ(date(store, "missing"), std::nullopt);
}

TEST(DefaultsCodedValues, RoundTripAndGiveNothingForAnotherShape) {
  DefaultsStore store;
  Place home{"Lyon", {45.76, 4.84}};
  set(store, home, "place");
  ASSERT_NE(store.objectForKey("place").asBytes(), nullptr);  // stored as JSON data
  EXPECT_EQ(object<Place>(store, "place"), home);

  set(store, std::vector<std::string>{"a", "b"}, "list");
  EXPECT_EQ(object<std::vector<std::string>>(store, "list"), (std::vector<std::string>{"a", "b"}));
  // The outer shape matches, but the elements are strings, and an element of the wrong type fails
  // the whole array.
  EXPECT_EQ(object<std::vector<int>>(store, "list"), std::nullopt);
  EXPECT_EQ(object<Place>(store, "list"), std::nullopt);
  set(store, 7, "seven");
  EXPECT_EQ(object<int>(store, "seven"), 7);
  EXPECT_EQ(object<std::string>(store, "seven"), std::nullopt);
  // The stored JSON does not tie the number to int: 7 fits std::int8_t and is returned, while 300
  // below exceeds its maximum of 127 and gives nothing.
  EXPECT_EQ(object<std::int8_t>(store, "seven"), 7);
  set(store, 300, "big");
  EXPECT_EQ(object<std::int8_t>(store, "big"), std::nullopt);

  // Only data decodes: a text holding JSON, or bytes that are no JSON, give nothing.
  store.setObject("text", Value("[1,2]"));
  EXPECT_EQ(object<std::vector<int>>(store, "text"), std::nullopt);
  store.setObject("junk", Value(Bytes{{'{', 'x'}}));
  // The extra parentheses keep the preprocessor from splitting the macro argument at the comma
  // between the template arguments.
  EXPECT_EQ((object<std::map<std::string, int>>(store, "junk")), std::nullopt);
  EXPECT_EQ(object<int>(store, "missing"), std::nullopt);
}

TEST(DefaultsCodedValues, AValueThatCannotBeEncodedRemovesThePreviousData) {
  DefaultsStore store;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  set(store, Place{"x", {1, 2}}, "place");
  set(store, Place{"x", {1, nan}}, "place");
  // JSON has no NaN or infinity, so encoding fails. The key must then be empty, or a reader would
  // take the earlier {1, 2} for the latest value.
  EXPECT_TRUE(store.objectForKey("place").isAbsent());
  set(store, 1.5, "n");
  set(store, std::numeric_limits<double>::infinity(), "n");
  EXPECT_TRUE(store.objectForKey("n").isAbsent());
}

// Four different pixels, one half transparent and one fully so, make swapped axes, swapped
// channels or lost alpha visible after a round trip.
QImage testImage() {
  QImage image(2, 2, QImage::Format_ARGB32);
  image.setPixel(0, 0, qRgba(255, 0, 0, 255));
  image.setPixel(1, 0, qRgba(0, 255, 0, 255));
  image.setPixel(0, 1, qRgba(0, 0, 255, 128));
  image.setPixel(1, 1, qRgba(0, 0, 0, 0));
  return image;
}

TEST(DefaultsImages, RoundTripAreSavedAndAnAbsentImageKeepsTheStoredOne) {
  wk::testing::TempDir dir;
  auto file = dir.path() / "images.json";
  {
    DefaultsStore store(file);
    setImage(store, testImage(), "icon");
    setImage(store, std::nullopt, "icon");
    auto image = imageForKey(store, "icon");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), QSize(2, 2));
    EXPECT_EQ(image->pixel(1, 0), qRgba(0, 255, 0, 255));
    EXPECT_EQ(qAlpha(image->pixel(0, 1)), 128);

    // Undecodable bytes, a text and a missing key end alike, with no image and no error.
    store.setObject("notImage", Value(Bytes{{1, 2, 3}}));
    EXPECT_EQ(imageForKey(store, "notImage"), std::nullopt);
    store.setObject("text", Value("png"));
    EXPECT_EQ(imageForKey(store, "text"), std::nullopt);
    EXPECT_EQ(imageForKey(store, "missing"), std::nullopt);
  }
  // The image was written out at once (setImage synchronises).
  DefaultsStore reread(file);
  EXPECT_TRUE(imageForKey(reread, "icon"));
}

TEST(SetAppLaunch, CountsLaunchesInTheSharedStoreAndResetsTheOthers) {
  // Two stores show where a key goes: the launch count belongs to the shared store, the other keys
  // to the store passed in.
  DefaultsStore shared, store;
  ScopedStandardDefaults standard(shared);
  {
    ScopedMainBundle bundle(Bundle(Dictionary{{"CFBundleShortVersionString", Value("3.11")}}, {}));
    // Starts above zero so that the reset to 0 can be seen.
    store.setObject("UD_AppCrashed", Value(4));
    setAppLaunch(store);
    setAppLaunch(store);
  }
  EXPECT_EQ(shared.objectForKey("UD_AppOpens"), Value(2));
  EXPECT_TRUE(store.objectForKey("UD_AppOpens").isAbsent());
  for (const char* key : {"UD_AppCloses", "UD_AppCrashed", "UD_AppCrashedPast"}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(store.objectForKey(key), Value(0));
  }
  EXPECT_EQ(store.objectForKey("UD_Relaunch"), Value(true));
  EXPECT_EQ(store.objectForKey("UD_AppVersion"), Value("3.11"));

  // Launching the same store as the shared one counts there; no version removes the key.
  ScopedMainBundle noVersion(Bundle(Dictionary{}, {}));
  // The count continues from the two launches above, giving 3.
  setAppLaunch(shared);
  EXPECT_EQ(shared.objectForKey("UD_AppOpens"), Value(3));
  setAppLaunch(store);
  EXPECT_TRUE(store.objectForKey("UD_AppVersion").isAbsent());
}

TEST(CleanAllReleaseMode, ErasesOnlyTheApplicationsOwnDomain) {
  wk::testing::TempDir dir;
  // The identifier matches the file name of the first store only, which is what tells its own
  // domain from the foreign one.
  ScopedMainBundle bundle(Bundle(Dictionary{{"CFBundleIdentifier", Value("org.test.App")}}, {}));
  auto own = dir.path() / "org.test.App.json";
  auto other = dir.path() / "org.test.Other.json";
  {
    DefaultsStore store(own), foreign(other);
    store.registerDefaults({{"UDScaleCF", Value(true)}});
    store.setObject("UDScaleCF", Value(false));
    store.setObject("UD_AppOpens", Value(9));
    foreign.setObject("UD_AppOpens", Value(5));
    cleanAllUD_ReleaseMode(store);
    cleanAllUD_ReleaseMode(foreign);
    EXPECT_TRUE(store.persistentDomain().empty());
    // The stored false is erased but registration survives, so true shows through.
    EXPECT_EQ(store.objectForKey("UDScaleCF"), Value(true));  // the registered default
    EXPECT_EQ(foreign.objectForKey("UD_AppOpens"), Value(5));
  }
  EXPECT_TRUE(DefaultsStore(own).persistentDomain().empty());
  EXPECT_EQ(DefaultsStore(other).objectForKey("UD_AppOpens"), Value(5));
}

}  // namespace
}  // namespace wk
