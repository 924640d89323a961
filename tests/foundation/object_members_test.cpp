/*
 * Checks three independent helpers: emptying an array controller, reading the temperature scale a
 * measurement formatter would use, and copying a path through cgPath.
 */
#include "foundation/object_members.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>

#include "platform/time/date.h"

namespace wk {
namespace {

TEST(CleanAll, EmptiesTheSameContentArrayAndTheArrangedObjects) {
  auto content = std::make_shared<Array>(Array{Value(1), Value("two"), Value(3.0)});
  ArrayController controller(content);
  // The arranged objects are filled and counted first, so that finding them empty after cleanAll
  // means something.
  controller.rearrangeObjects();
  ASSERT_EQ(controller.arrangedObjects().size(), 3u);
  cleanAll(controller);
  // This compares the shared pointers, not the elements: the array is emptied in place, so other
  // holders of it see the change.
  EXPECT_EQ(controller.content(), content);
  EXPECT_TRUE(content->empty());
  EXPECT_TRUE(controller.arrangedObjects().empty());

  // A controller built without a content array must get through cleanAll as well.
  ArrayController withoutContent;
  cleanAll(withoutContent);
  EXPECT_TRUE(withoutContent.arrangedObjects().empty());
}

TEST(TemperatureScale, FollowsTheLocaleUnlessTheUnitIsKept) {
  const std::tuple<const char*, bool, const char*> cases[] = {
      {"en_US", false, "F"}, {"en_GB", true, "C"}, {"fr_FR", true, "C"}};
  for (auto [locale, celsius, letter] : cases) {
    SCOPED_TRACE(locale);
    ScopedTimeContext pinned(TimeSettings{locale, {}, {}, "gregorian", {}});
    MeasurementFormatter f;  // default settings, the user's locale
    EXPECT_EQ(boolCF(f), celsius);
    EXPECT_EQ(scaleCF(f), letter);
    // With ProvidedUnit the locale no longer decides, so en_US changes from F to C. The same
    // formatter is used again, so the option has to take effect on later calls.
    f.setUnitOptions(MeasurementFormatter::UnitOptions::ProvidedUnit);
    EXPECT_TRUE(boolCF(f));
    EXPECT_EQ(scaleCF(f), "C");
  }
}

TEST(CgPath, KeepsEveryElementInOrder) {
  EXPECT_TRUE(cgPath(Path{}).isEmpty());
  Path p;
  p.moveTo({1, 2});
  p.lineTo({3, 4});
  // The first argument is stored last: {9, 9} comes back as points[2], after {5, 6} and {7, 8}.
  p.curveTo({9, 9}, {5, 6}, {7, 8});
  p.lineTo({0, 1});
  p.closePath();
  Path out = cgPath(p);
  EXPECT_EQ(out, p);
  ASSERT_EQ(out.elementCount(), 5u);
  EXPECT_EQ(out.element(2).kind, PathElement::Kind::CurveTo);
  EXPECT_EQ(out.element(2).points[0], (Point{5, 6}));
  EXPECT_EQ(out.element(2).points[1], (Point{7, 8}));
  EXPECT_EQ(out.element(2).points[2], (Point{9, 9}));
}

}  // namespace
}  // namespace wk
