// ViewIcon: the view of the weather-list cells that shows one weather icon, or a detail row of
// three small icons with their value and label texts. It finds its parts by position in
// subviews(): 0 holds the icon text, 1 to 9 the detail row (icon views at 1, 4 and 7, text fields
// between), 10 to 12 labels that take the texts of 13 to 15, 16 a box that a detail row hides,
// and the last one the text that replaces an icon text beginning with "http://". A position the
// view lacks, or a view of another kind where a text field or box is expected, skips that step.
// The view draws once, on a later turn of the main queue after its awake step, from the texts
// the subviews hold then; outlines are stroked through shape layers in the palette's text colour
// of that moment, main icons in the view's lower-left 100 x 100 square, detail icons at half
// size in the lower-left 50 x 50 square of their subview.
#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/graphics/color.h"
#include "platform/graphics/path.h"
#include "platform/ui/layer.h"

namespace wk {

class ViewIcon : public QWidget {
  Q_OBJECT

 public:
  static constexpr double kIconLineWidth = 2;
  // The row's icons are drawn at scale 0.5 with line width 3, so their lines show 1.5 wide.
  static constexpr double kDetailScale = 0.5;
  static constexpr double kDetailLineWidth = 3 * kDetailScale;

  explicit ViewIcon(QWidget* parent = nullptr);

  // Form loading calls this once the view and its subviews exist. The first call makes the view
  // layer-backed and schedules the one drawing; later calls do nothing.
  Q_INVOKABLE void awakeFromNib();

  // Draws the view from its subviews' current texts (the detail row first, then the main icon).
  virtual void updateIcon();
  // Lays a "|"-separated row text of ten or more fields over subviews 1 to 9; any other text
  // only hides them and clears their icons. Views with fewer than ten subviews are not touched.
  virtual void updateDetailRow(const std::string& text);

  // The layer of the main icon; it is attached to the view's layer while an icon is shown.
  const std::shared_ptr<ShapeLayer>& iconLayerShape() const { return iconLayerShape_; }
  // The stroke colour of every icon: the palette's text colour, read when it is asked for.
  Color colr() const;
  // The icon style the view draws in, asked each time it draws (the owner's "UDSelectedIcon");
  // without one, the process-wide setting.
  void setIconStyle(std::function<std::int64_t()> style) { iconStyle_ = std::move(style); }
  std::int64_t iconStyle() const;

  // Whether the awake step has scheduled the drawing.
  bool flag() const { return flag_; }

  // Removes every shape layer (and its animations) from the view's layer; layers of other kinds
  // stay. A view without a layer is left alone.
  static void removeShapeLayers(QWidget* view);

 private:
  void applyIconPath(const Path& path);

  std::shared_ptr<ShapeLayer> iconLayerShape_ = std::make_shared<ShapeLayer>();
  std::function<std::int64_t()> iconStyle_;
  bool flag_ = false;
};

}  // namespace wk
