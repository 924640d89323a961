#include "scene/scene_view_binding.h"

#include "platform/ui/view.h"

namespace wk {

SceneViewBinding::SceneViewBinding(std::shared_ptr<SceneView> model,
                                   render::SceneViewWidget* widget, std::string identifier)
    : model_(std::move(model)), widget_(widget) {
  model_->setScheduler([widget = widget_]() -> Scheduler& { return viewScheduler(widget.data()); });
  model_->setChangeHandler([this] { mirror(); });
  // Pointer events arrive later from the event loop; the model may have gone by then.
  std::weak_ptr<SceneView> weak = model_;
  widget_->setPointerHandlers(
      [weak] {
        if (auto m = weak.lock()) m->mouseEntered();
      },
      [weak] {
        if (auto m = weak.lock()) m->mouseExited();
      });
  model_->setIdentifier(std::move(identifier));
  model_->awake();  // reports a change, which mirrors the whole state once
}

SceneViewBinding::~SceneViewBinding() {
  model_->setChangeHandler({});
  if (widget_) widget_->setPointerHandlers({}, {});
}

void SceneViewBinding::setSkyGradient(std::optional<render::SkyGradient> sky) {
  if (widget_) widget_->setSkyGradient(std::move(sky));
}

void SceneViewBinding::setOverlayWidgets(QWidget* secondToLast, QWidget* last) {
  QWidget* widgets[2] = {secondToLast, last};
  for (int i = 0; i < 2; ++i) {
    overlayWidgets_[i] = widgets[i];
    overlayModels_[i] = widgets[i] ? std::make_shared<OverlayView>() : nullptr;
    if (widgets[i]) overlayModels_[i]->hidden = widgets[i]->isHidden();
  }
  model_->setOverlayViews(overlayModels_[0], overlayModels_[1]);
}

void SceneViewBinding::setHoverArea(QWidget* area) {
  std::weak_ptr<SceneView> weak = model_;
  trackHover(area, [weak](bool inside) {
    auto m = weak.lock();
    if (!m) return;
    if (inside) {
      m->mouseEntered();
    } else {
      m->mouseExited();
    }
  });
}

// The time of the widget's tree; once the widget has gone, the scene stands where it was.
std::function<double()> SceneViewBinding::widgetClock() const {
  return [widget = widget_, last = std::make_shared<double>(scene::kStandingTime)] {
    if (widget) *last = scene::secondsOf(viewScheduler(widget.data()));
    return *last;
  };
}

void SceneViewBinding::mirror() {
  for (int i = 0; i < 2; ++i) {
    if (overlayModels_[i] && overlayWidgets_[i]) {
      setHiddenKeepingSpace(overlayWidgets_[i], overlayModels_[i]->hidden);
    }
  }
  auto* w = widget_.data();
  if (!w) return;
  // A new scene restarts the widget's particle clock, so only a different one is passed on.
  if (w->scene() != model_->scene()) {
    if (w->scene()) w->scene()->setClock(nullptr);
    if (model_->scene()) model_->scene()->setClock(widgetClock());
    w->setScene(model_->scene());
  }
  const LayerStyle& layer = model_->layer();
  // Without a layer there is nothing to draw the border on.
  w->setBorder(layer.wantsLayer
                   ? render::ViewBorder{layer.borderWidth, layer.borderColor, layer.cornerRadius}
                   : render::ViewBorder{});
  // Also redraws, and draws on while an animation the change started runs.
  w->setPlaying(model_->isPlaying());
  w->setHidden(model_->isHidden());
  if (model_->isRevealDue()) w->prepareFirstFrame();
}

}  // namespace wk
