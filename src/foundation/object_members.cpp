/*
 * Empties array controllers, reads the temperature scale off a formatter's output and copies paths
 * element by element.
 */
#include "foundation/object_members.h"

#include "platform/text/text.h"

namespace wk {

void cleanAll(ArrayController& controller) {
  // Clearing the content alone does not update the arrangement, so rearrangeObjects follows, and
  // runs without content too.
  if (const auto& content = controller.content()) content->clear();
  controller.rearrangeObjects();
}

std::string scaleCF(const MeasurementFormatter& formatter) {
  std::string text = formatter.string({0.0, TemperatureUnit::Celsius});
  std::string last;
  // Characters are split off the front until none is left; the last one taken is the unit letter,
  // or "" if the text was empty.
  while (!text.empty()) {
    auto [first, rest] = text::splitFirstGrapheme(text);
    last = std::move(first);
    text = std::move(rest);
  }
  return last;
}

bool boolCF(const MeasurementFormatter& formatter) {
  return scaleCF(formatter) != "F";
}

Path cgPath(const Path& path) {
  Path out;
  for (const PathElement& e : path.elements()) {
    switch (e.kind) {
      case PathElement::Kind::MoveTo:
        out.moveTo(e.points[0]);
        break;
      case PathElement::Kind::LineTo:
        out.lineTo(e.points[0]);
        break;
      case PathElement::Kind::CurveTo:
        // The end point is stored last in the element but passed first, ahead of the two control
        // points.
        out.curveTo(e.points[2], e.points[0], e.points[1]);
        break;
      case PathElement::Kind::Close:
        out.closePath();
        break;
    }
  }
  return out;
}

}  // namespace wk
