#include "demo_controllers.h"

#include "ui_demo.h"
#include "ui_detail.h"

namespace wk::demo {

namespace {

template <class Form>
std::function<QWidget*(ViewController*)> formBuilder() {
  return [](ViewController*) {
    auto* w = new QWidget;
    Form form;
    form.setupUi(w);
    return w;
  };
}

}  // namespace

Storyboard& defineDemoStoryboard() {
  Storyboard& s = Storyboard::define("Demo");
  s.addViewController("Start", [] {
    auto* vc = new DemoController;
    vc->setViewBuilder(formBuilder<Ui::DemoForm>());
    return vc;
  });
  s.addViewController("Detail", [] {
    auto* vc = new DetailController;
    vc->setViewBuilder(formBuilder<Ui::DetailForm>());
    return vc;
  });
  s.setInitialController("Start");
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
