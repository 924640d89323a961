/*
 * Builds the shared storyboard from two scene factories, each making a controller with a
 * form-based view builder, and joins them with segues from the start scene. Repeated calls are
 * allowed.
 */
#include "demo_controllers.h"

#include "ui_demo.h"
#include "ui_detail.h"

namespace wk::demo {

Storyboard& defineDemoStoryboard() {
  Storyboard& s = Storyboard::define("Demo");
  s.addViewController("Start", [] {
    auto vc = std::make_unique<DemoController>();
    vc->setViewBuilder(formViewBuilder<Ui::DemoForm>());
    return vc;
  });
  s.addViewController("Detail", [] {
    auto vc = std::make_unique<DetailController>();
    vc->setViewBuilder(formViewBuilder<Ui::DetailForm>());
    return vc;
  });
  s.setInitialController("Start");
  // The embed segue marks that the segues are already there; without this check a second call
  // would add all six again. It has to stay inside this block for the check to work.
  if (s.embedSegues("Start").empty()) {
    s.addSegue({"Start", "", "Detail", SegueKind::Embed, "", "containerView"});
    s.addSegue({"Start", "ShowWindow", "Detail", SegueKind::Window, "", ""});
    s.addSegue({"Start", "ShowModal", "Detail", SegueKind::Modal, "", ""});
    s.addSegue({"Start", "ShowSheet", "Detail", SegueKind::Sheet, "", ""});
    s.addSegue({"Start", "ShowPopover", "Detail", SegueKind::Popover, "", ""});
    s.addSegue({"Start", "ShowCustom", "Detail", SegueKind::Custom, "Recorder", ""});
  }
  return s;
}

}  // namespace wk::demo
