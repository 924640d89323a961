// Path: a vector outline as a list of elements (move, line, cubic curve, close), filled with the
// non-zero winding rule. The model only; Qt painting converts it at the drawing boundary.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "platform/graphics/geometry.h"

namespace wk {

struct PathElement {
  enum class Kind { MoveTo, LineTo, CurveTo, Close };
  Kind kind;
  // MoveTo/LineTo: points[0]. CurveTo: control 1, control 2, end point. Close: none.
  std::array<Point, 3> points{};
  friend bool operator==(const PathElement&, const PathElement&) = default;
};

class Path {
 public:
  void moveTo(Point p) { elements_.push_back({PathElement::Kind::MoveTo, {p, {}, {}}}); }
  void lineTo(Point p) { elements_.push_back({PathElement::Kind::LineTo, {p, {}, {}}}); }
  void curveTo(Point end, Point control1, Point control2) {
    elements_.push_back({PathElement::Kind::CurveTo, {control1, control2, end}});
  }
  void closePath() { elements_.push_back({PathElement::Kind::Close, {}}); }
  void append(const Path& other) {
    elements_.insert(elements_.end(), other.elements_.begin(), other.elements_.end());
  }

  std::size_t elementCount() const { return elements_.size(); }
  const PathElement& element(std::size_t i) const { return elements_[i]; }
  const std::vector<PathElement>& elements() const { return elements_; }
  bool isEmpty() const { return elements_.empty(); }
  // The smallest rectangle holding every point the elements name, control points included; a
  // zero rectangle for an empty path.
  Rect controlPointBounds() const;

  // The width a stroke of the path draws with.
  double lineWidth() const { return lineWidth_; }
  void setLineWidth(double width) { lineWidth_ = width; }

  friend bool operator==(const Path&, const Path&) = default;

 private:
  std::vector<PathElement> elements_;
  double lineWidth_ = 1.0;
};

}  // namespace wk
