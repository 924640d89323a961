/*
 * Checks three path operations on small hand-made paths: conversion to a QPainterPath with the y
 * axis turned over, the box around all points including curve controls, and scaling about the
 * origin.
 */
#include <gtest/gtest.h>

#include "platform/graphics/path_qt.h"

namespace wk {
namespace {

TEST(PathToQt, KeepsElementsAndFlipsTheBox) {
  Path path;
  path.moveTo({10, 20});
  path.lineTo({30, 20});
  path.curveTo({50, 90}, {35, 40}, {45, 80});
  path.closePath();
  // With a height of 100 each y becomes 100 - y, so 20 turns into 80 and the curve end's 90 into
  // 10.
  const QPainterPath qt = toQPainterPath(path, 100);
  EXPECT_EQ(qt.fillRule(), Qt::WindingFill);
  ASSERT_EQ(qt.elementCount(), 6);  // the close adds a line back to the start
  EXPECT_TRUE(qt.elementAt(0).isMoveTo());
  EXPECT_EQ(QPointF(qt.elementAt(0)), QPointF(10, 80));
  EXPECT_TRUE(qt.elementAt(1).isLineTo());
  EXPECT_EQ(QPointF(qt.elementAt(1)), QPointF(30, 80));
  EXPECT_TRUE(qt.elementAt(2).isCurveTo());
  EXPECT_EQ(QPointF(qt.elementAt(2)), QPointF(35, 60));
  EXPECT_EQ(QPointF(qt.elementAt(3)), QPointF(45, 20));
  EXPECT_EQ(QPointF(qt.elementAt(4)), QPointF(50, 10));
  EXPECT_EQ(QPointF(qt.elementAt(5)), QPointF(10, 80));
  EXPECT_TRUE(toQPainterPath(Path{}, 100).isEmpty());
}

TEST(PathBounds, CoverControlPoints) {
  Path path;
  EXPECT_EQ(path.controlPointBounds(), Rect{});
  path.moveTo({10, 20});
  path.curveTo({30, 20}, {15, -5}, {40, 25});
  // The controls stretch the box: -5 and 40 come from them, giving a width of 40 - 10 = 30 and a
  // height of 25 + 5 = 30.
  EXPECT_EQ(path.controlPointBounds(), (Rect{{10, -5}, {30, 30}}));
}

TEST(PathScaled, ScalesEveryPointAboutTheOrigin) {
  Path path;
  path.moveTo({10, 20});
  path.curveTo({30, 20}, {15, -5}, {40, 25});
  path.closePath();
  Path half;
  half.moveTo({5, 10});
  half.curveTo({15, 10}, {7.5, -2.5}, {20, 12.5});
  half.closePath();
  EXPECT_EQ(path.scaled(0.5), half);
  EXPECT_EQ(Path{}.scaled(2), Path{});
}

}  // namespace
}  // namespace wk
