// SceneViewBinding: joins a SceneView model to the widget that shows it. Each change the model
// reports is copied into the widget (the scene, hidden as the widget's visibility, playing, the
// layer's border as a drawn frame), and the pointer entering and leaving the widget goes to the
// model. The model's delayed steps and the scene it shows run on the widget's tree scheduler
// (viewScheduler), so each window's scene keeps that window's time; a scene the widget no
// longer shows stands still. The binding shares the model and only watches the widget, which
// usually belongs to its parent; both sides' handlers are cleared when the binding goes.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QPointer>

#include "platform/render/scene_view_widget.h"
#include "scene/scene_view.h"

namespace wk {

class SceneViewBinding {
 public:
  // Sets the model's identifier and runs its awake step, as the interface file does.
  SceneViewBinding(std::shared_ptr<SceneView> model, render::SceneViewWidget* widget,
                   std::string identifier);
  ~SceneViewBinding();
  SceneViewBinding(const SceneViewBinding&) = delete;
  SceneViewBinding& operator=(const SceneViewBinding&) = delete;

  const std::shared_ptr<SceneView>& model() const { return model_; }
  render::SceneViewWidget* widget() const { return widget_.data(); }

  // The sky behind the scene, from the weather panel's colours; none leaves the view clear.
  void setSkyGradient(std::optional<render::SkyGradient> sky);

  // The two views a "SelfLoad" scene shows while it plays (second-to-last, then last); their
  // visibility follows the model's overlays. Either may be nullptr.
  void setOverlayWidgets(QWidget* secondToLast, QWidget* last);
  // Pointer hover over `area` (a view that lies over the scene, or holds it) counts as hover
  // over the scene, since the widget itself never sees the pointer under its neighbours.
  void setHoverArea(QWidget* area);

 private:
  void mirror();
  std::function<double()> widgetClock() const;

  std::shared_ptr<SceneView> model_;
  QPointer<render::SceneViewWidget> widget_;
  std::shared_ptr<OverlayView> overlayModels_[2];
  QPointer<QWidget> overlayWidgets_[2];
};

}  // namespace wk
