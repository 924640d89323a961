// The signature of a glyph as the glyph tables state it: subpaths (closed and open), element
// counts and the bounds over every point the elements name. One row per glyph drives a table
// test of a whole style; matchesSignature says what differs.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "platform/graphics/path.h"

namespace wk::testing {

struct GlyphSignature {
  const char* name;
  int closedSubpaths, openSubpaths;
  int moves, lines, curves, closes;
  double minX, maxX, minY, maxY;
};

// One row of a style's table: the glyph function and what its outline must show.
struct GlyphRow {
  Path (*glyph)();
  GlyphSignature signature;
};

struct GlyphCounts {
  int closedSubpaths = 0, openSubpaths = 0;
  int moves = 0, lines = 0, curves = 0, closes = 0;
};

// A subpath is closed when a close element ends it.
inline GlyphCounts countsOf(const Path& path) {
  GlyphCounts c;
  bool open = false, closed = false;
  const auto finish = [&] {
    if (open) ++(closed ? c.closedSubpaths : c.openSubpaths);
    open = closed = false;
  };
  for (const PathElement& e : path.elements()) {
    switch (e.kind) {
      case PathElement::Kind::MoveTo:
        finish();
        ++c.moves;
        open = true;
        break;
      case PathElement::Kind::LineTo:
        ++c.lines;
        break;
      case PathElement::Kind::CurveTo:
        ++c.curves;
        break;
      case PathElement::Kind::Close:
        ++c.closes;
        closed = true;
        break;
    }
  }
  finish();
  return c;
}

// Coordinates are written with two decimals, so bounds agree within half a hundredth.
inline ::testing::AssertionResult matchesSignature(const Path& path, const GlyphSignature& row,
                                                   double tolerance = 0.005) {
  const GlyphCounts c = countsOf(path);
  const Rect b = path.controlPointBounds();
  std::ostringstream why;
  const auto count = [&](const char* what, int actual, int expected) {
    if (actual != expected) why << " " << what << " " << actual << " (expected " << expected << ")";
  };
  const auto bound = [&](const char* what, double actual, double expected) {
    if (std::abs(actual - expected) > tolerance)
      why << " " << what << " " << actual << " (expected " << expected << ")";
  };
  count("closed subpaths", c.closedSubpaths, row.closedSubpaths);
  count("open subpaths", c.openSubpaths, row.openSubpaths);
  count("moves", c.moves, row.moves);
  count("lines", c.lines, row.lines);
  count("curves", c.curves, row.curves);
  count("closes", c.closes, row.closes);
  bound("min x", b.minX(), row.minX);
  bound("max x", b.maxX(), row.maxX);
  bound("min y", b.minY(), row.minY);
  bound("max y", b.maxY(), row.maxY);
  const std::string text = why.str();
  if (text.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << row.name << ":" << text;
}

}  // namespace wk::testing
