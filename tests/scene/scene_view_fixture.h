// A scene view on the virtual clock with the small scenes of tests/fixtures/scene-view.
#pragma once

#include <gtest/gtest.h>

#include "platform/core/bundle.h"
#include "platform/core/scheduler.h"
#include "platform/scene/loader.h"
#include "scene/scene_view.h"
#include "test_support.h"

namespace wk {

// Gives a test one view that runs on a hand-driven clock. Nothing scheduled runs until the test
// advances the clock or runs pending work, so delays can be checked to the hundredth of a second.
class SceneViewFixture : public ::testing::Test {
 protected:
  // Members are built from top to bottom and destroyed in reverse. The scheduler guard and the
  // bundle are therefore in place before the view is made, and the view goes before the clock
  // does.
  ManualScheduler clock;
  ScopedScheduler guard{clock};
  ScopedMainBundle bundle{Bundle::load(wk::testing::fixture("scene-view"))};
  std::shared_ptr<SceneView> view = SceneView::make();

  void SetUp() override { scene::clearSceneCache(); }
  // Null without a scene or without a match. Tests that use the result unchecked rely on the
  // loaded theme having that node.
  std::shared_ptr<scene::Node> node(std::string_view name) const {
    return view->scene() ? view->scene()->rootNode()->childNodeNamed(name) : nullptr;
  }
  scene::Material& material(std::string_view nodeName, std::string_view name) {
    return *node(nodeName)->geometry()->materialNamed(name);
  }
  // The animation loaded into "aniChar": the generator's "hat" node carries its name.
  std::string characterAnimation() const {
    // Exactly one child is accepted, so an animation added beside an old one reads as "?".
    auto holder = node("aniChar");
    if (!holder || holder->childNodes().size() != 1) return "?";
    const auto& c = holder->childNodes()[0];
    if (c->childNodes().empty()) return c->name().empty() ? "(empty)" : "?";
    auto hat = c->childNodeNamed("hat_rain")     ? "rain"
               : c->childNodeNamed("hat_green")  ? "green"
               : c->childNodeNamed("hat_fade")   ? "fade"
               : c->childNodeNamed("hat_normal") ? "normal"
               : c->childNodeNamed("hat_snow")   ? "snow"
               : c->childNodeNamed("hat_sunny")  ? "sunny"
                                                 : "?";
    return hat;
  }
  std::vector<std::string> shownClothes() const {
    std::vector<std::string> out;
    // The result keeps this order, and expected lists must too.
    for (auto name : {"char1", "char2", "char3", "charBoot3", "charHead3"})
      if (!node(name)->isHidden()) out.push_back(name);
    return out;
  }
};

}  // namespace wk
