// Window: a top-level window as a model (identifier, frame in y-up screen points, style, chrome
// flags, visibility) with a Qt widget that shows it. Ordering a window out hides it without the
// will-close step; closing asks the delegate and then runs it. A window whose title bar is
// transparent over full-size content is drawn frameless, moved by its background and resized
// from its edges; its clear background shows the desktop only while a compositing manager draws
// (followed as it comes and goes, compositor.h), and so do the round corners it may be given
// (rounded_corners.h); without one the window is drawn opaque, square.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/graphics/color.h"
#include "platform/graphics/geometry.h"
#include "platform/ui/compositor.h"
#include "platform/ui/view_controller.h"

namespace wk {

class DefaultsStore;

class Window;

namespace style_mask {
constexpr std::uint64_t Titled = 1;
constexpr std::uint64_t Closable = 2;
constexpr std::uint64_t Miniaturizable = 4;
constexpr std::uint64_t Resizable = 8;
constexpr std::uint64_t FullSizeContentView = 1ULL << 15;
}  // namespace style_mask

class WindowDelegate {
 public:
  virtual ~WindowDelegate() = default;
  virtual bool windowShouldClose(Window*) { return true; }
  virtual void windowWillClose(Window*) {}
};

enum class StandardButton { Close, Miniaturize, Zoom };
enum class WindowLevel { Normal, Floating };

class WindowWidget;

class Window : public QObject {
  Q_OBJECT

 public:
  explicit Window(Rect contentRect = {{0, 0}, {480, 360}},
                  std::uint64_t styleMask = style_mask::Titled | style_mask::Closable |
                                            style_mask::Miniaturizable | style_mask::Resizable);
  ~Window() override;

  std::string identifier() const { return identifier_; }
  void setIdentifier(std::string id) { identifier_ = std::move(id); }
  std::string title() const { return title_; }
  void setTitle(std::string title);
  bool titleVisible() const { return titleVisible_; }
  void setTitleVisible(bool visible);

  std::uint64_t styleMask() const { return styleMask_; }
  void setStyleMask(std::uint64_t mask);
  bool titlebarAppearsTransparent() const { return titlebarTransparent_; }
  void setTitlebarAppearsTransparent(bool transparent);
  bool isMovableByWindowBackground() const { return movableByBackground_; }
  void setMovableByWindowBackground(bool movable) { movableByBackground_ = movable; }
  std::optional<Color> backgroundColor() const { return background_; }
  // A clear colour (alpha 0) makes the window translucent: made with an alpha channel, it shows
  // the desktop through while a compositor draws and paints its palette's window colour there
  // otherwise. X11 fixes a window's visual when the native window is made: set it before the
  // window first shows (the main window's form carries it), or the window stays opaque.
  void setBackgroundColor(Color color);
  // Whether the desktop shows through the window's clear parts now.
  bool showsDesktop() const;
  // The content's corners are cut round (antialiased) while the desktop shows through, over
  // whatever its widgets paint there; otherwise they stay square and opaque. 0: square.
  double cornerRadius() const { return cornerRadius_; }
  void setCornerRadius(double radius);
  bool isOpaque() const { return opaque_; }
  void setOpaque(bool opaque) { opaque_ = opaque; }
  double alphaValue() const { return alpha_; }
  void setAlphaValue(double alpha);
  // Kept as a model value: the desktop draws window shadows itself.
  bool hasShadow() const { return hasShadow_; }
  void setHasShadow(bool shadow) { hasShadow_ = shadow; }
  WindowLevel level() const { return level_; }
  void setLevel(WindowLevel level);
  bool isStandardButtonHidden(StandardButton b) const;
  void setStandardButtonHidden(StandardButton b, bool hidden);
  double bottomBorderThickness() const { return bottomBorder_; }
  void setBottomBorderThickness(double t) { bottomBorder_ = t; }
  // The appearance's name ("" for the desktop's own).
  std::string appearanceName() const { return appearance_; }
  void setAppearanceName(std::string name) { appearance_ = std::move(name); }
  // Where a standard button sits in the title bar (y-up points from the bar's lower left).
  Point standardButtonOrigin(StandardButton b) const { return buttonOrigins_[int(b)]; }
  void setStandardButtonOrigin(StandardButton b, Point p) { buttonOrigins_[int(b)] = p; }
  // Height of an extra title-bar strip (0 for none).
  double titlebarAccessoryHeight() const { return accessoryHeight_; }
  void setTitlebarAccessoryHeight(double h) { accessoryHeight_ = h; }

  // True when the window is drawn without the desktop's frame (see the header comment).
  bool isFrameless() const;
  // A window whose content has no controls to close or move it keeps the desktop's frame even
  // with a transparent title bar over full-size content.
  bool keepsDesktopFrame() const { return keepsDesktopFrame_; }
  void setKeepsDesktopFrame(bool keep);

  Rect frame() const { return frame_; }
  void setFrame(Rect frame);
  void setFrameOrigin(Point origin);
  // Centres the window on the primary screen's available area (the screen less its panels),
  // shrunk to it where it is larger.
  void center();
  // Places the window beside another top-level window, so that neither covers the other: on the
  // side of it with room, top edges level, on that window's screen and within its available
  // area (a window larger than the area shrinks to it). With room on neither side it takes the
  // side with more and overlaps as little as it must. Centres it on the screen when `beside`
  // is not shown.
  void placeBeside(const QWidget* beside);
  // Places the window over another top-level window, centred across it a little below its top
  // edge (where a sheet hangs), kept within that window's screen's available area; centres it
  // on the screen when `over` is not shown.
  void centerOver(const QWidget* over);
  // The frame (Qt pixels) moved, and shrunk where it is larger, into the area.
  static QRect fittedInto(QRect frame, QRect area);
  // Moves the window, and shrinks it where it is larger, into the available area of its screen,
  // the desktop's frame around it (title bar, borders) included once the desktop has told it.
  // A window shown with the desktop's frame does so again when that frame becomes known.
  void keepWithinAvailableArea();

  // The smallest size the user can resize the window to ({0, 0}: no limit), bounded by the
  // available area of the window's screen. A larger frame keeps its size; a smaller one grows
  // to it.
  Size contentMinSize() const { return minSize_; }
  void setContentMinSize(Size size);

  // Restores the frame saved under this name in settings (when one is stored) and saves every
  // later move or resize there. A saved frame smaller than the minimum size, or on no screen,
  // is ignored: the window keeps its frame; one reaching beyond its screen's available area is
  // moved and shrunk into it. settings must outlive the window's autosaving.
  void setFrameAutosaveName(const std::string& name, DefaultsStore& settings);
  std::string frameAutosaveName() const { return autosaveName_; }

  QWidget* contentView() const { return content_; }
  // The window takes the view (and deletes it with itself).
  void setContentView(QWidget* view);
  ViewController* contentViewController() const { return contentController_; }
  // The window shows the controller's view; it does not own the controller.
  void setContentViewController(ViewController* controller);
  BaseWindowController* windowController() const { return windowController_; }
  void setWindowController(BaseWindowController* c) { windowController_ = c; }

  WindowDelegate* delegate() const { return delegate_; }
  void setDelegate(WindowDelegate* d) { delegate_ = d; }

  bool isVisible() const { return visible_; }
  bool isKeyWindow() const;
  bool isMiniaturized() const;
  void makeKeyAndOrderFront();
  void orderFront();
  void orderOut();
  // Minimises the window to the task bar (it stays visible in the model's sense).
  void miniaturize();
  void deminiaturize();
  // Asks the delegate, then closes (will-close, hidden). A refused close changes nothing.
  void performClose();
  // Closes without asking the delegate.
  void close();

  // The Qt window showing this model.
  QWidget* widget() const;

  // Screen conversions between y-up points and Qt's y-down pixels on the primary screen.
  static QRect toQt(Rect r);
  static Rect fromQt(QRect r);

 signals:
  void willClose();
  void frameChanged();

 private:
  friend class WindowWidget;
  void applyChrome();
  // Follows the compositor: whether the clear parts show the desktop, and the corners with them.
  void applyTranslucency();
  void frameChangedByDesktop(QRect geometry);

  std::string identifier_, title_, autosaveName_, appearance_;
  DefaultsStore* frameSettings_ = nullptr;
  bool titleVisible_ = true, titlebarTransparent_ = false, movableByBackground_ = false;
  bool opaque_ = true, hasShadow_ = true, visible_ = false, keepsDesktopFrame_ = false;
  bool fitWhenFramed_ = false;  // shown; the desktop's frame is not known yet
  bool closeHidden_ = false, miniaturizeHidden_ = false, zoomHidden_ = false;
  std::uint64_t styleMask_;
  std::optional<Color> background_;
  double alpha_ = 1.0, bottomBorder_ = 0, accessoryHeight_ = 0, cornerRadius_ = 0;
  WindowLevel level_ = WindowLevel::Normal;
  Point buttonOrigins_[3] = {{7, 3}, {27, 3}, {47, 3}};
  Rect frame_;
  Size minSize_{0, 0};
  QPointer<QWidget> content_;
  QPointer<ViewController> contentController_;
  QPointer<BaseWindowController> windowController_;
  WindowDelegate* delegate_ = nullptr;
  WindowWidget* widget_;
};

}  // namespace wk
