/*
 * Checks the functions that give a plain QWidget a corner radius, border, background, accent and
 * size, and the same members set by property name as forms do. Reading a colour or border width
 * creates no layer, while setting a border colour does, even to none. The accent switch is shared
 * by all views, so its test turns it off again at the end.
 */
#include "widgets/views/view_categories.h"

#include <gtest/gtest.h>

#include <QScrollArea>
#include <QScrollBar>
#include <cmath>

#include "platform/ui/layer.h"
#include "platform/ui/view.h"

namespace wk {
namespace {

// The sign is dropped and the rest cut, not rounded, after two decimals. In binary 2.3 * 100 is
// slightly below 230, so it is cut to 229 and gives 2.29; 0.29 becomes 0.28 the same way.
TEST(ViewCategories, CornerRadiusKeepsTwoTruncatedDecimals) {
  struct Case {
    double assigned, kept;
  } cases[] = {{10.567, 10.56}, {7.259, 7.25}, {-4, 4}, {-3.5, 3.5}, {2.3, 2.29}, {0.29, 0.28}};
  for (const auto& c : cases) {
    QWidget view;
    setCornerRadius(&view, c.assigned);
    EXPECT_DOUBLE_EQ(cornerRadius(&view), c.kept) << c.assigned;
    EXPECT_TRUE(existingViewLayer(&view)->masksToBounds());
  }
  QWidget view;
  setCornerRadius(&view, 5);
  // Values that cannot be cut this way leave the old radius. 1e17 * 100 is 1e19, more than a
  // signed 64-bit integer holds.
  for (double broken : {double(NAN), double(INFINITY), 1e17}) {
    setCornerRadius(&view, broken);
    EXPECT_EQ(cornerRadius(&view), 5) << broken;
  }
}

TEST(ViewCategories, BackgroundReadsClearWhereBackgroundColorReadsNone) {
  QWidget view;
  EXPECT_EQ(background(&view), (Color{0, 0, 0, 0}));
  EXPECT_EQ(backgroundColor(&view), std::nullopt);
  EXPECT_EQ(borderWidth(&view), 0);
  EXPECT_EQ(existingViewLayer(&view), nullptr);
  setBorderColor(&view, std::nullopt);  // still makes the view layer-backed
  ASSERT_NE(existingViewLayer(&view), nullptr);
  setBackground(&view, Color{1, 0, 0, 1});
  // Both names reach one colour: what setBackground stores, backgroundColor returns.
  EXPECT_EQ(backgroundColor(&view), (Color{1, 0, 0, 1}));
}

TEST(ViewCategories, AccentIsOneSwitchAndPaintsOnlyOnAssignment) {
  QWidget plain, layered, other;
  viewLayer(&layered);
  setColorAccent(&plain, true);
  EXPECT_TRUE(colorAccent());
  // The switch is on, but a view without a layer is not given one.
  EXPECT_EQ(existingViewLayer(&plain), nullptr);
  // The accent was already on, so it is the assignment that paints, not a change of value.
  setColorAccent(&layered, true);
  const auto painted = backgroundColor(&layered);
  EXPECT_TRUE(painted);
  setColorAccent(&other, false);
  EXPECT_FALSE(colorAccent());
  EXPECT_EQ(backgroundColor(&layered), painted);
}

TEST(ViewCategories, FormsSetMembersByName) {
  // Must come first: without it setProperty would only store a dynamic property, and 10.567 would
  // read back uncut.
  installViewCategories();
  QWidget view;
  view.setProperty("cornerRadius", 10.567);
  view.setProperty("borderColor", QColor(Qt::red));
  view.setProperty("borderWidth", 2);
  view.setProperty("alpha", 0.5);
  EXPECT_DOUBLE_EQ(view.property("cornerRadius").toDouble(), 10.56);
  EXPECT_DOUBLE_EQ(cornerRadius(&view), 10.56);
  EXPECT_EQ(borderColor(&view), (Color{1, 0, 0, 1}));
  EXPECT_EQ(borderWidth(&view), 2);
  EXPECT_EQ(viewAlpha(&view), 0.5);

  QScrollArea area;
  area.setProperty("hideScroll", true);
  EXPECT_EQ(area.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(area.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  // Reading does not return what was assigned: hideScroll gives false after true, and topScroll
  // below gives true after false.
  EXPECT_FALSE(area.property("hideScroll").toBool());
  area.setProperty("topScroll", false);
  EXPECT_TRUE(area.property("topScroll").toBool());
}

TEST(ViewCategories, SizeMembersAndSubviewLists) {
  QWidget parent;
  parent.resize(100, 100);
  auto* view = new QWidget(&parent);
  setViewFrame(view, {10, 10, 20, 20});
  setViewSize(view, {30, 40});
  // Only the size changes; the origin stays at 10, 10. Setting the width likewise keeps the height
  // of 40.
  EXPECT_EQ(viewFrame(view), (Rect{10, 10, 30, 40}));
  setViewWidth(view, 5);
  EXPECT_EQ(viewSize(view), (Size{5, 40}));
  // An empty list and a view without subviews are both accepted.
  addSubviews(view, {});
  removeSubviews(view);
  addSubviews(view, {new QWidget, new QWidget});
  EXPECT_EQ(subviews(view).size(), 2u);
  removeSubviews(view);
  EXPECT_TRUE(subviews(view).empty());
}

}  // namespace
}  // namespace wk
