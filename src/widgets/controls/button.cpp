/*
 * Runs a push button's resting and hover looks and paints them. awakeFromNib() saves the resting
 * background, border and alpha, shows the first state and installs the tracking rectangle, whose
 * callback leads to updateHoverState(). That method writes colours to the view's layer, the
 * palette and the image's template flag, then asks for a repaint. paintEvent() reads those back
 * and either leaves the drawing to the style or draws the title and image itself over the layers.
 * A clear colour in the hover settings stands for "not set".
 */
#include "widgets/controls/button.h"

#include <QPainter>
#include <QPointer>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "platform/ui/layer.h"
#include "shared/globals.h"
#include "widgets/controls/button_alpha.h"
#include "widgets/views/view_categories.h"

namespace wk {
namespace {

// Dynamic properties let these functions serve any QAbstractButton, not just Button.
constexpr const char* kTitleColor = "wk.titleColor";
constexpr const char* kFontBackground = "wk.fontBackground";

std::optional<Color> ownTitleColor(const QAbstractButton* button) {
  const QVariant v = button->property(kTitleColor);
  // An unset dynamic property reads as an invalid variant, which tells "no colour of its own" from
  // a chosen black.
  if (!v.isValid()) return std::nullopt;
  return fromQColor(v.value<QColor>());
}

// The same picture: equal point sizes and representations, bitmaps by their pixels and drawn ones
// by their drawing routine's type. The template flag is not part of the picture.
bool samePicture(const Image& a, const Image& b) {
  if (!(a.size() == b.size())) return false;
  const auto& ra = a.representations();
  const auto& rb = b.representations();
  if (ra.size() != rb.size()) return false;
  for (size_t i = 0; i < ra.size(); ++i) {
    if (!(ra[i].size == rb[i].size) || ra[i].bitmap != rb[i].bitmap) return false;
    if (bool(ra[i].handler) != bool(rb[i].handler)) return false;
    // std::function has no equality between two callables, so their types stand in: closures of
    // one lambda count as equal whatever they captured.
    if (ra[i].handler && ra[i].handler.target_type() != rb[i].handler.target_type()) return false;
  }
  return true;
}

}  // namespace

Color textColor(const QAbstractButton* button) {
  if (button->text().isEmpty()) return Color{0, 0, 0, 1};
  return ownTitleColor(button).value_or(Color{0, 0, 0, 1});
}

void setTextColor(QAbstractButton* button, const Color& color) {
  if (button->text().isEmpty()) return;
  // Stored twice on purpose: textColor() reads the property, while painting reads the palette.
  button->setProperty(kTitleColor, toQColor(color));
  QPalette palette = button->palette();
  palette.setColor(QPalette::ButtonText, toQColor(color));
  button->setPalette(palette);
  button->update();
}

int buttonFontBackground(const QAbstractButton* button) {
  return button->property(kFontBackground).toInt();
}

void setButtonFontBackground(QAbstractButton* button, int style) {
  button->setProperty(kFontBackground, style);
}

Button::Button(QWidget* parent)
    : QPushButton(parent),
      tracking_(this, [this](bool inside) { updateHoverState(inside); }),
      liveResize_(this, [this] { viewDidEndLiveResize(); }) {}

void Button::setIconTemplate(bool on) {
  iconTemplate_ = on;
  if (image_) {
    image_->setTemplate(on);
    update();
  }
}

void Button::setUpGradient() {
  style_.applyGradient(cornerRadius(this));
}

void Button::setUpShadow() {
  style_.applyShadow();
}

void Button::awakeFromNib() {
  viewLayer(this);
  showsBorderOnlyWhileMouseInside_ = true;
  // The resting values must be saved before updateHoverState() below, which can overwrite the
  // border colour and alpha; saved later, the hover look could become the resting one. A forced
  // background takes the place of the saved one.
  if (!isClear(bgForced)) bgColorBack = bgForced;
  if (auto border = borderColor(this)) borderColorBack = *border;
  alphaBack = viewAlpha(this);
  // Without momentaryChange neither a first state is applied nor tracking installed.
  if (!momentaryChange) return;
  // A button that wakes up checked starts in its hover look.
  updateHoverState(isOn());
  installButtonTracking(this, tracking_, trackingUpdate);
}

void Button::refreshTrackingRect() {
  if (momentaryChange && trackingUpdate) tracking_.install(boundsOf(this), false);
}

void Button::updateHoverState(bool hover) {
  if (!isEnabled()) {
    setViewAlpha(this, 0.5);
    return;
  }
  // Has to come first: with the accent on it resets the border to its resting colour and
  // recomputes the hover colours, which the branches below then apply.
  applyInterfaceStyle();
  Layer* layer = existingViewLayer(this);
  if (hover) {
    if (layer && !isClear(bgHover)) layer->setBackgroundColor(bgHover);
    if (layer && !isClear(borderHover)) layer->setBorderColor(borderHover);
    // Remembers the current title colour before fontHover replaces it, so that leaving can restore
    // it.
    if (isClear(fontColor)) fontColor = textColor(this);
    if (!isClear(fontHover)) setTextColor(this, fontHover);
    setCursor(Qt::PointingHandCursor);
    if (alphaHover != -1) setViewAlpha(this, alphaHover);
    // When the alternate shows the same picture as the image, hovering is marked by dropping the
    // template flag; the leave branch sets it again.
    if (iconTemplate_ && image_ && alternate_ && samePicture(*image_, *alternate_))
      image_->setTemplate(false);
  } else {
    setCursor(Qt::ArrowCursor);
    // A checked button with momentaryChange off keeps its hover colours after the pointer leaves;
    // its cursor, alpha and template flag still go back.
    if (!(isOn() && !momentaryChange)) {
      if (layer) {
        layer->setBackgroundColor(bgColorBack);
        layer->setBorderColor(borderColorBack);
      }
      setTextColor(this, fontColor);
    }
    setViewAlpha(this, alphaBack);
    if (iconTemplate_ && image_) image_->setTemplate(true);
  }
  update();
}

void Button::applyInterfaceStyle() {
  if (!colorAccent()) return;
  const Color accent = controlAccentColor();
  const bool dark = currentInterfaceStyle() == InterfaceStyle::Dark;
  if (!isClear(bgHover)) bgHover = accent;
  // A forced background wins over the accent.
  if (!isClear(bgColorBack) && isClear(bgForced)) bgColorBack = accent;
  const auto readBorder = [this] { return borderColor(this).value_or(Color{0, 0, 0, 0}); };
  // With no background the title and border carry the accent. Otherwise the border takes a shifted
  // accent, and the hover background shifts too when no title hover colour is set: by 0.1 in dark
  // style, -0.1 in light.
  if (isClear(background(this))) {
    fontHover = accent;
    borderHover = shiftedColor(accent, dark ? 0.4 : -0.1);
    setBorderColor(this, accent);
    borderColorBack = readBorder();
  } else {
    setBorderColor(this, shiftedColor(accent, dark ? 0.6 : -0.1));
    borderColorBack = readBorder();
    borderHover = shiftedColor(accent, dark ? 0.4 : -0.3);
    if (isClear(fontHover)) bgHover = shiftedColor(accent, dark ? 0.1 : -0.1);
  }
}

void Button::setImage(std::optional<Image> image) {
  image_ = std::move(image);
  update();
}

void Button::setAlternateImage(std::optional<Image> image) {
  // Needs no repaint: paintEvent() draws image_ alone, and the alternate serves only the
  // comparison in updateHoverState().
  alternate_ = std::move(image);
}

void Button::setImageName(const QString& name) {
  imageName_ = name;
  setImage(Image::named(name.toStdString()));
}

void Button::setAlternateImageName(const QString& name) {
  alternateName_ = name;
  setAlternateImage(Image::named(name.toStdString()));
}

void Button::enterEvent(QEnterEvent* event) {
  QPushButton::enterEvent(event);
  // The bevel depends on underMouse(), not on the tracking rectangle, so entering and leaving each
  // need a repaint.
  if (showsBorderOnlyWhileMouseInside_) update();
}

void Button::leaveEvent(QEvent* event) {
  QPushButton::leaveEvent(event);
  if (showsBorderOnlyWhileMouseInside_) update();
}

void Button::paintEvent(QPaintEvent*) {
  QStyleOptionButton option;
  initStyleOption(&option);
  // An awakened button is flat at rest and shows its bevel while the pointer is over it.
  if (showsBorderOnlyWhileMouseInside_) {
    if (underMouse() && isEnabled())
      option.features &= ~QStyleOptionButton::Flat;
    else
      option.features |= QStyleOptionButton::Flat;
  }
  const Layer* layer = existingViewLayer(this);
  // An image, a visible layer background or any sublayer is enough to bypass the style's own
  // drawing.
  const bool layered =
      image_ || (layer && ((layer->backgroundColor() && !isClear(*layer->backgroundColor())) ||
                           !layer->sublayers().empty()));
  if (!layered) {
    QStylePainter(this).drawControl(QStyle::CE_PushButton, option);
    return;
  }
  // A styled button: the layers paint the background, gradient and border; the title and image
  // go on top. A style's bevel would cover the layers, so the hover border is an outline, unless
  // the layer draws a border of its own.
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const bool layerBorder = layer && layer->borderColor() && layer->borderWidth() > 0;
  if (!(option.features & QStyleOptionButton::Flat) && !layerBorder) {
    const double radius = std::max(3.0, layer ? layer->cornerRadius() : 0.0);
    painter.setPen(QPen(palette().color(QPalette::Dark), 1));
    painter.setBrush(Qt::NoBrush);
    // The half-pixel inset keeps a one-pixel pen inside the widget and on whole pixels.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
  }
  const QColor title = palette().color(QPalette::ButtonText);
  QRectF area = boundsOf(this);
  if (image_ && image_->isValid()) {
    // Images shrink to the button's height but never grow. A 48 by 32 image in a 24 high button
    // gets side 24 and w = 48 * 24 / 32 = 36. With a title 40 wide, textWidth is 44, so in an area
    // 100 wide starting at 0, left is 50 - 80 / 2 = 10.
    const double side = std::min(area.height(), image_->size().height);
    const double w = image_->size().width * side / image_->size().height;
    const double textWidth = text().isEmpty() ? 0 : fontMetrics().horizontalAdvance(text()) + 4;
    const double left = area.center().x() - (w + textWidth) / 2;
    image_->draw(painter, QRectF(left, area.center().y() - side / 2, w, side), title);
    // setLeft() moves the edge and changes the width, so the width must be set after it.
    area.setLeft(left + w + 4);
    area.setWidth(textWidth);
  }
  painter.setPen(title);
  painter.drawText(area, Qt::AlignCenter, text());
}

}  // namespace wk
