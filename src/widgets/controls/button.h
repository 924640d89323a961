// Button: the push button of the forms, styled entirely by properties they set by name: a
// gradient and a shadow, and a hover look (title, background and border colours, an alpha, a
// template switch for its image) shown while the pointer is over the enabled button with the
// pointing-hand cursor. With the accent switch on, the hover and border colours follow the
// desktop's accent colour, lighter or darker by the interface style, at every hover change.
// A disabled button only dims to alpha 0.5. Every button's title colour is its textColor: the
// normal look paints the title in fontColor.
#pragma once

#include <QAbstractButton>
#include <QPushButton>
#include <optional>

#include "platform/graphics/color.h"
#include "platform/graphics/image.h"
#include "widgets/controls/control_support.h"
#include "widgets/views/gradient_properties.h"

namespace wk {

// The title colour of any button: black for an empty title or one without a colour of its own.
// Writing it on an empty title changes nothing; otherwise the whole title takes the colour.
Color textColor(const QAbstractButton* button);
void setTextColor(QAbstractButton* button, const Color& color);
// The background style of the button's title (0 normal, 1 emphasized, 2 raised, 3 lowered),
// kept for the forms that set it.
int buttonFontBackground(const QAbstractButton* button);
void setButtonFontBackground(QAbstractButton* button, int style);

class Button : public QPushButton {
  Q_OBJECT
  Q_PROPERTY(bool iconTemplate READ iconTemplate WRITE setIconTemplate)
  WK_GRADIENT_SHADOW_PROPERTIES
  Q_PROPERTY(QColor fontColor READ fontColorQ WRITE setFontColorQ)
  Q_PROPERTY(QColor fontHover READ fontHoverQ WRITE setFontHoverQ)
  Q_PROPERTY(QColor bgHover READ bgHoverQ WRITE setBgHoverQ)
  Q_PROPERTY(QColor bgForced READ bgForcedQ WRITE setBgForcedQ)
  Q_PROPERTY(QColor borderHover READ borderHoverQ WRITE setBorderHoverQ)
  Q_PROPERTY(double alphaHover MEMBER alphaHover)
  Q_PROPERTY(bool trackingUpdate MEMBER trackingUpdate)
  Q_PROPERTY(bool momentaryChange MEMBER momentaryChange)
  Q_PROPERTY(QColor textColor READ textColorQ WRITE setTextColorQ)
  Q_PROPERTY(int fontBackground READ fontBackground WRITE setFontBackground)
  Q_PROPERTY(QString image WRITE setImageName READ imageName)
  Q_PROPERTY(QString alternateImage WRITE setAlternateImageName READ alternateImageName)

 public:
  explicit Button(QWidget* parent = nullptr);

  Color fontColor{0, 0, 0, 0};
  Color fontHover{0, 0, 0, 0};
  Color bgHover{0, 0, 0, 0};
  Color bgForced{0, 0, 0, 0};
  Color borderHover{0, 0, 0, 0};
  double alphaHover = -1;
  bool trackingUpdate = false;
  Color bgColorBack{0, 0, 0, 0};
  Color borderColorBack{0, 0, 0, 0};
  double alphaBack = -1;
  bool momentaryChange = true;

  bool iconTemplate() const { return iconTemplate_; }
  virtual void setIconTemplate(bool on);
  WK_GRADIENT_SHADOW_ACCESSORS(setUpGradient, setUpShadow)
  virtual void setUpGradient();
  virtual void setUpShadow();
  virtual void updateHoverState(bool hover);
  virtual void applyInterfaceStyle();

  Q_INVOKABLE void awakeFromNib();
  void mouseEntered() { updateHoverState(true); }
  void mouseExited() { updateHoverState(false); }
  void viewDidEndLiveResize() { refreshTrackingRect(); }
  void refreshTrackingRect();
  bool acceptsFirstMouse() const { return true; }
  const TrackingRect& trackingRect() const { return tracking_; }

  const std::optional<Image>& image() const { return image_; }
  void setImage(std::optional<Image> image);
  const std::optional<Image>& alternateImage() const { return alternate_; }
  void setAlternateImage(std::optional<Image> image);
  // Forms name bundle images; an unknown name removes the image.
  QString imageName() const { return imageName_; }
  void setImageName(const QString& name);
  QString alternateImageName() const { return alternateName_; }
  void setAlternateImageName(const QString& name);

  // From wake-up on the button is flat at rest and draws its bevel only while hovered.
  bool showsBorderOnlyWhileMouseInside() const { return showsBorderOnlyWhileMouseInside_; }

  int fontBackground() const { return buttonFontBackground(this); }
  void setFontBackground(int style) { setButtonFontBackground(this, style); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
#define WK_COLOR_PROPERTY(name, Name)  \
  QColor name##Q() const {             \
    return toQColor(name);             \
  }                                    \
  void set##Name##Q(const QColor& c) { \
    name = fromQColor(c);              \
  }
  WK_COLOR_PROPERTY(fontColor, FontColor)
  WK_COLOR_PROPERTY(fontHover, FontHover)
  WK_COLOR_PROPERTY(bgHover, BgHover)
  WK_COLOR_PROPERTY(bgForced, BgForced)
  WK_COLOR_PROPERTY(borderHover, BorderHover)
#undef WK_COLOR_PROPERTY
  QColor textColorQ() const {
    return toQColor(textColor(this));
  }
  void setTextColorQ(const QColor& c) {
    setTextColor(this, fromQColor(c));
  }
  bool isOn() const {
    return isCheckable() && isChecked();
  }

  GradientShadowStyle style_{this};
  bool iconTemplate_ = false;
  bool showsBorderOnlyWhileMouseInside_ = false;
  std::optional<Image> image_, alternate_;
  QString imageName_, alternateName_;
  TrackingRect tracking_;
  LiveResizeWatcher liveResize_;
};

}  // namespace wk
