// Two small controllers made from forms, shared by the UI tests and the demo.
#pragma once

#include <QString>
#include <string>
#include <vector>

#include "platform/ui/storyboard.h"
#include "platform/ui/view_controller.h"

namespace wk::demo {

class DemoController : public ViewController {
  Q_OBJECT
  Q_PROPERTY(QString greeting MEMBER greeting)

 public:
  QString greeting;
  std::vector<std::string> steps;
  std::vector<std::string> prepared;
  void awakeFromNib() override { steps.push_back("awake:" + greeting.toStdString()); }
  void viewDidLoad() override { steps.push_back("load"); }
  void viewWillAppear() override { steps.push_back("willAppear"); }
  void viewDidDisappear() override { steps.push_back("didDisappear"); }
  void prepareForSegue(Segue& segue, QObject*) override { prepared.push_back(segue.identifier()); }
};

class DetailController : public ViewController {
  Q_OBJECT
};

// Defines the storyboard "Demo": "Start" (demo form, embeds "Detail" in its container view),
// "Detail", and one segue from "Start" of every kind: "ShowWindow", "ShowModal", "ShowSheet",
// "ShowPopover", "ShowCustom" (class "Recorder").
Storyboard& defineDemoStoryboard();

}  // namespace wk::demo
