// NyActivityIndicatorView: a spinner of two concentric ring segments that shrink and grow and turn
// in opposite directions while it animates; hidden otherwise. It carries a catalogue of 32
// indicator types for the forms, but every type draws the same two rings. The rings are shape
// layers on the view's root layer whose scale and turn follow the shared scheduler's clock, so a
// frame can be read at any virtual time. Changes of colour, padding or frame take effect at the
// next startAnimating.
#pragma once

#include <QFont>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/graphics/color.h"
#include "platform/graphics/geometry.h"
#include "platform/graphics/path.h"
#include "platform/ui/layer.h"

namespace wk {

enum class NyActivityIndicatorType {
  blank,
  ballPulse,
  ballGridPulse,
  ballClipRotate,
  squareSpin,
  ballClipRotatePulse,
  ballClipRotateMultiple,
  ballPulseRise,
  ballRotate,
  cubeTransition,
  ballZigZag,
  ballZigZagDeflect,
  ballTrianglePath,
  ballScale,
  lineScale,
  lineScaleParty,
  ballScaleMultiple,
  ballPulseSync,
  ballBeat,
  lineScalePulseOut,
  lineScalePulseOutRapid,
  ballScaleRipple,
  ballScaleRippleMultiple,
  ballSpinFadeLoader,
  lineSpinFadeLoader,
  triangleSkewSpin,
  pacman,
  ballGridBeat,
  semiCircleSpin,
  ballRotateChase,
  orbit,
  audioEqualizer,
};

// Every type in raw-value order.
const std::array<NyActivityIndicatorType, 32>& allActivityIndicatorTypes();
// Accepts 0 to 31.
std::optional<NyActivityIndicatorType> activityIndicatorTypeFromRaw(int raw);
std::string_view activityIndicatorTypeName(NyActivityIndicatorType type);
// The first type whose name matches, ignoring letter case.
std::optional<NyActivityIndicatorType> activityIndicatorTypeNamed(std::string_view name);

// Appends a circular arc in y-up coordinates, angles in degrees; an empty path starts at the
// arc's first point, otherwise a line joins the current point to it.
void appendArc(Path& path, Point center, double radius, double startDegrees, double endDegrees,
               bool clockwise);

// The ten ring shapes (0-9; any other number is a filled circle), w by h, in colour.
std::shared_ptr<ShapeLayer> makeShapeLayer(int shape, Size size, const Color& color);

// A ring of the spinner: its shape plus the endlessly repeating scale and turn keyframes.
class IndicatorRingLayer : public ShapeLayer {
 public:
  // Keyframes at 0, 0.5 and 1 of the duration, eased in and out per interval.
  LayerAnimation scale, rotation;
  double addedAt = 0;  // scheduler seconds
  // The scale and turn (radians, counter-clockwise) shown at the scheduler's time.
  double presentedScale() const;
  double presentedRotation() const;

 protected:
  void paintContent(QPainter& painter, const QRectF& target) const override;
};

class NyActivityIndicatorView : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString typeName READ typeNameQ WRITE setTypeNameQ)
  Q_PROPERTY(QColor color READ colorQ WRITE setColorQ)
  Q_PROPERTY(double padding MEMBER padding)

 public:
  // Absent arguments take the class settings as they are now. The view starts hidden.
  explicit NyActivityIndicatorView(Rect frame = {},
                                   std::optional<NyActivityIndicatorType> type = std::nullopt,
                                   std::optional<Color> color = std::nullopt,
                                   std::optional<double> padding = std::nullopt,
                                   QWidget* parent = nullptr);
  // The forms' constructor: the class settings and an empty frame.
  Q_INVOKABLE explicit NyActivityIndicatorView(QWidget* parent);
  ~NyActivityIndicatorView() override;

  // Class settings, shared by every view created afterwards.
  static NyActivityIndicatorType& DEFAULT_TYPE();
  static Color& DEFAULT_COLOR();
  static double DEFAULT_PADDING;
  static Size& DEFAULT_BLOCKER_SIZE();
  static int DEFAULT_BLOCKER_DISPLAY_TIME_THRESHOLD;
  static int DEFAULT_BLOCKER_MINIMUM_DISPLAY_TIME;
  static std::optional<std::string>& DEFAULT_BLOCKER_MESSAGE();
  static QFont& DEFAULT_BLOCKER_MESSAGE_FONT();
  static Color& DEFAULT_BLOCKER_BACKGROUND_COLOR();

  NyActivityIndicatorType type = NyActivityIndicatorType::blank;
  Color color{1, 1, 1, 1};
  double padding = 0;

  bool isAnimating() const { return animating_; }
  std::string typeName() const { return std::string(activityIndicatorTypeName(type)); }
  // A name that matches no type leaves the type unchanged.
  void setTypeName(std::string_view name);
  QSize sizeHint() const override { return size(); }

  void startAnimating();
  void stopAnimating();

 private:
  QString typeNameQ() const { return QString::fromStdString(typeName()); }
  void setTypeNameQ(const QString& name) { setTypeName(name.toStdString()); }
  QColor colorQ() const;
  void setColorQ(const QColor& c);
  void installRingLayers();
  void setUpIndicatorAnimation(double duration, double s, int shape, Layer& host, bool reverse);
  void scheduleRepaint();

  bool animating_ = false;
};

}  // namespace wk
