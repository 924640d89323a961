// SceneViewBinding: joins a SceneView model to the widget that shows it. Each change the model
// reports is copied into the widget (the scene, hidden as the widget's visibility, playing, the
// layer's border as a drawn frame), and the pointer entering and leaving the widget goes to the
// model. The binding shares the model and only watches the widget, which usually belongs to its
// parent; both sides' handlers are cleared when the binding goes.
#pragma once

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

 private:
  void mirror();

  std::shared_ptr<SceneView> model_;
  QPointer<render::SceneViewWidget> widget_;
};

}  // namespace wk
