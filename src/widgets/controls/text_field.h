// Text fields of the forms. TextField shrinks its font in 2-point steps, 0.02 s apart, until its
// text fits (the test comes before each step, so the last step may go below fontMinSize),
// colours its placeholder and shows borderHover as its layer border while the pointer is over
// it; a field being edited keeps that border until the editing ends. TextFieldCell keeps its
// text, editing and drawing inside an inner padding. TextFieldDisabled lets every click through
// to the view behind it.
#pragma once

#include <QLineEdit>
#include <QSizeF>
#include <functional>

#include "platform/graphics/color.h"
#include "platform/graphics/color_qt.h"
#include "widgets/controls/control_support.h"

namespace wk {

class TextField : public QLineEdit {
  Q_OBJECT
  Q_PROPERTY(QColor placeholderColor READ placeholderColorQ WRITE setPlaceholderColorQ)
  Q_PROPERTY(QColor borderHover READ borderHoverQ WRITE setBorderHoverQ)
  Q_PROPERTY(double fontMinSize MEMBER fontMinSize)
  Q_PROPERTY(bool fontAutoSize READ fontAutoSize WRITE setFontAutoSize)
  Q_PROPERTY(QString stringValue READ text WRITE setStringValue)

 public:
  // The width a text takes in a font; the field's own metrics unless a test replaces it.
  using WidthFunction = std::function<double(const QString& text, const QFont& font)>;

  explicit TextField(QWidget* parent = nullptr);

  Color borderHover{0, 0, 0, 0};
  Color borderColorBack{0, 0, 0, 0};
  bool isFocused = false;
  double fontDefaultSize = 0;
  double fontMinSize = 10;

  const Color& placeholderColor() const { return placeholderColor_; }
  void setPlaceholderColor(const Color& color);
  bool fontAutoSize() const { return fontAutoSize_; }
  // Stores the flag and fits the font, whatever the value.
  void setFontAutoSize(bool on);
  // New text starts again from the remembered font size (as the system font), then fits.
  void setStringValue(const QString& text);

  void setWidthFunction(WidthFunction f) { width_ = std::move(f); }
  // True when the text needs more room than the field's text area gives it.
  bool textOverflows() const;
  void fitFontToWidth();
  virtual void updateInsertionPointColor();

  Q_INVOKABLE void awakeFromNib();
  void mouseEntered() { showHoverBorder(); }
  void mouseExited();
  void selectText();
  void textDidEndEditing();
  const TrackingRect& trackingRect() const { return tracking_; }

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QColor placeholderColorQ() const { return toQColor(placeholderColor_); }
  void setPlaceholderColorQ(const QColor& c) { setPlaceholderColor(fromQColor(c)); }
  QColor borderHoverQ() const { return toQColor(borderHover); }
  void setBorderHoverQ(const QColor& c) { borderHover = fromQColor(c); }
  void showHoverBorder();

  Color placeholderColor_;
  bool placeholderColorSet_ = false;
  bool fontAutoSize_ = false;
  WidthFunction width_;
  TrackingRect tracking_;
};

class TextFieldCell : public QLineEdit {
  Q_OBJECT
  Q_PROPERTY(QSizeF padding READ padding WRITE setPadding)

 public:
  explicit TextFieldCell(QWidget* parent = nullptr);

  QSizeF padding() const { return {cell_.padding.width, cell_.padding.height}; }
  void setPadding(QSizeF p);
  const PaddedCell& cell() const { return cell_; }
  // Where the text is drawn and edited: the bounds inset by the padding.
  QRectF titleRect() const { return cell_.titleRectForBounds(boundsOf(this)); }
  QSize sizeHint() const override;

 private:
  PaddedCell cell_;
};

class TextFieldDisabled : public QLineEdit {
  Q_OBJECT

 public:
  explicit TextFieldDisabled(QWidget* parent = nullptr);
};

}  // namespace wk
