/*
 * Widgets that show images, and the loading of web images for them. Fills go to the view's
 * contents layer, while IKImage also paints a picture of its own. Web addresses go through
 * loadWebImage, which reads on the global queue and returns to the main queue to show the result.
 * The session it reads with is the view's own or comes from the nearest parent given one by
 * setViewSession.
 */
#include "widgets/images/image_views.h"

#include <QImage>
#include <QPainter>
#include <QPointer>
#include <cmath>
#include <cstdlib>

#include "foundation/net/meta_tag.h"
#include "platform/core/log.h"
#include "platform/core/scheduler.h"
#include "platform/net/url.h"
#include "platform/net/url_session.h"
#include "platform/ui/view.h"
#include "widgets/controls/control_support.h"
#include "widgets/images/contents_layer.h"
#include "widgets/images/image_drawing.h"
#include "widgets/views/view_categories.h"

namespace wk {
namespace {

constexpr const char* kSessionHolder = "wk.urlSession";

// The session a view tree's web images are read through, held by its root.
class SessionHolder : public QObject {
 public:
  SessionHolder(QObject* root, std::weak_ptr<UrlSession> session)
      : QObject(root), session(std::move(session)) {
    // The class has no Q_OBJECT, so findChild cannot tell it from other QObjects by type; the name
    // is what picks it out.
    setObjectName(kSessionHolder);
  }
  std::weak_ptr<UrlSession> session;
};

constexpr double kImageTimeout = 30;
constexpr std::size_t kImageMaxBytes = 20 * 1024 * 1024;

// "first|second|..." as the first part and, when there is one, the second.
std::pair<std::string, std::optional<std::string>> nameAndGravity(const std::string& text) {
  // "cat|top|x" gives "cat" and "top", dropping the rest; "cat" gives no second part, and the
  // callers then use their default gravity.
  const auto bar = text.find('|');
  if (bar == std::string::npos) return {text, std::nullopt};
  const auto next = text.find('|', bar + 1);
  return {text.substr(0, bar),
          text.substr(bar + 1, next == std::string::npos ? std::string::npos : next - bar - 1)};
}

// Returns only when the whole body has been read, so it belongs on a background queue. A bad
// address, a failed read and undecodable data all end in none.
std::optional<Image> readWebImage(UrlSession& session, const std::string& address) {
  std::optional<QUrl> url = urlFromText(address);
  if (!url) return std::nullopt;
  UrlRequest request;
  request.url = *url;
  request.timeoutInterval = kImageTimeout;
  request.maxBytes = kImageMaxBytes;
  request.webOnly = true;
  std::optional<Bytes> bytes = session.contentsOfUrl(request);
  if (!bytes) return std::nullopt;
  QImage bitmap = QImage::fromData(bytes->data.data(), static_cast<int>(bytes->data.size()));
  if (bitmap.isNull()) return std::nullopt;
  return Image::fromBitmap(std::move(bitmap));
}

// The bundle's "blank" picture; the program cannot run without it.
const Image& blankImage() {
  // Looked up on the first call only, so a missing picture stops the program when an IKImage is
  // first given a fill, not at launch.
  static const Image blank = [] {
    std::optional<Image> image = Image::named("blank");
    if (!image) {
      qCCritical(wkAppLog, "The application bundle lacks the required image \"blank\".");
      std::abort();
    }
    return *image;
  }();
  return blank;
}

void drawFitted(QWidget* view, const std::optional<Image>& image) {
  if (!image || !image->isValid()) return;
  QPainter painter(view);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const QRectF bounds = boundsOf(view);
  // The smaller scale keeps the whole image in view, and it enlarges too: 50 x 50 in a 200 x 100
  // view is drawn at 100 x 100, starting at x = 50.
  const double s =
      std::min(bounds.width() / image->size().width, bounds.height() / image->size().height);
  QRectF target(0, 0, image->size().width * s, image->size().height * s);
  target.moveCenter(bounds.center());
  image->draw(painter, target, view->palette().color(QPalette::WindowText));
}

}  // namespace

// Runs show on the main queue once the image is read; on any failure show is not called, so the
// view keeps what it has. The scheduler is fetched here, before the work leaves the calling
// thread, and is held by plain pointer, so it must outlive the read.
void loadWebImage(QWidget* view, std::weak_ptr<UrlSession> session, std::string address,
                  bool throughPage, std::function<void(Image)> show) {
  QPointer<QWidget> weak(view);
  Scheduler* scheduler = &viewScheduler(view);
  scheduler->schedule(
      Queue::global(), Nanos(0),
      [weak, scheduler, session = std::move(session), address = std::move(address), throughPage,
       show = std::move(show)]() mutable {
        // Held while it reads: its owner's going cancels the read, not the object under it.
        std::shared_ptr<UrlSession> reader = session.lock();
        if (!reader) return;
        // Through a page, the address names a web page and getMetaTag supplies the image's
        // address, reading with the same session.
        const std::string imageAddress =
            throughPage
                ? getMetaTag(address,
                             [&reader](const QUrl& url) { return readWebPage(*reader, url); })
                : address;
        std::optional<Image> image = readWebImage(*reader, imageAddress);
        if (!image) return;
        scheduler->schedule(Queue::main(), Nanos(0),
                            [weak, image = std::move(*image), show = std::move(show)]() mutable {
                              // Tested here and not in the worker: widgets live on the main
                              // thread, so the view cannot go between the test and the call.
                              if (weak) show(std::move(image));
                            });
      });
}

void applyFillResized(QWidget* view, const std::optional<Image>& image) {
  std::optional<Image> contents;
  if (image) {
    const double fw = view->width(), fh = view->height();
    const Size pixels = pixelSize(*image);
    // A view not laid out yet or an image without pixels gives no usable scale, so the image goes
    // in as it is.
    if (fw <= 0 || fh <= 0 || pixels.width <= 0 || pixels.height <= 0) {
      contents = image;
    } else {
      // The larger scale covers the view: 250 x 100 pixels in a 300 x 200 view give max(1.2, 2) =
      // 2, so 500 x 200. This holds for the view's present size only; after a resize it has to be
      // worked out again.
      const double s = std::max(fw / pixels.width, fh / pixels.height);
      contents = redrawnImage(*image, std::floor(pixels.width * s), std::floor(pixels.height * s));
    }
  }
  // A view without a layer is left alone, so callers make the contents layer first. With no image
  // this clears the contents.
  if (existingViewLayer(view)) contentsLayer(view).setContents(std::move(contents));
}

void setViewSession(QObject* root, std::weak_ptr<UrlSession> session) {
  // Removes the earlier holder so that a root has one at most and lookups cannot find the old
  // session. Deleting null on the first call does nothing.
  delete root->findChild<SessionHolder*>(kSessionHolder, Qt::FindDirectChildrenOnly);
  new SessionHolder(root, std::move(session));
}

std::weak_ptr<UrlSession> viewSession(const QObject* object) {
  // Starts at the object itself and stops at the nearest holder, even if its session has expired,
  // so a subtree can have a session that differs from its parents'.
  for (const QObject* o = object; o; o = o->parent()) {
    if (auto* holder = o->findChild<SessionHolder*>(kSessionHolder, Qt::FindDirectChildrenOnly))
      return holder->session;
  }
  return {};
}

ViewImage::ViewImage(QWidget* parent) : QWidget(parent) {}

std::weak_ptr<UrlSession> ViewImage::session() const {
  // A session_ that was never set counts as expired too, so both cases fall back to the view tree.
  return session_.expired() ? viewSession(this) : session_;
}

void ViewImage::setImageFill(std::optional<Image> image) {
  imageFill_ = std::move(image);
  showImageContents(this, imageFill_);
}

void ViewImage::setImageFillResized(std::optional<Image> image) {
  imageFillResized_ = std::move(image);
  // This call also makes the layer that applyFillResized needs to find.
  contentsLayer(this).setContentsGravity(kGravityResizeAspectFill);
  applyFillResized(this, imageFillResized_);
}

void ViewImage::setImagePos(std::optional<std::string> text) {
  imagePos_ = std::move(text);
  // None leaves the present picture standing, whereas a name without an image clears it below.
  if (!imagePos_) return;
  auto [name, gravity] = nameAndGravity(*imagePos_);
  showImageContents(this, Image::named(name), gravity.value_or(kGravityResizeAspectFill));
}

void ViewImage::setImageUrl(std::optional<std::string> text) {
  imageUrl_ = std::move(text);
  viewDelay(this, 0.1, [self = QPointer<ViewImage>(this)] {
    // Read when the delay ends, not when it was set: of two addresses set within 0.1 s the second
    // is used, and none set in time cancels the load.
    if (!self->imageUrl_) return;
    auto [address, gravity] = nameAndGravity(*self->imageUrl_);
    loadWebImage(self, self->session(), address, false,
                 [self, gravity = gravity.value_or(kGravityResizeAspectFill)](Image image) {
                   showImageContents(self, std::move(image), gravity);
                 });
  });
}

void ViewImage::setImageWeb(std::optional<std::string> text) {
  imageWeb_ = std::move(text);
  // None starts no read, but does not stop one already scheduled, since the address is captured by
  // value below.
  if (!imageWeb_) return;
  // A later turn: a form sets the address before its tree is given the session.
  viewDelay(this, 0, [self = QPointer<ViewImage>(this), address = *imageWeb_] {
    loadWebImage(self, self->session(), address, true,
                 [self](Image image) { showImageContents(self, std::move(image)); });
  });
}

ViewImageLive::ViewImageLive(QWidget* parent) : QWidget(parent) {
  // The watcher becomes a child of this view, which deletes it.
  new LiveResizeWatcher(this, [this] { viewDidEndLiveResize(); });
}

void ViewImageLive::setImageFillResized(std::optional<Image> image) {
  imageFillResized_ = std::move(image);
  contentsLayer(this).setContentsGravity(kGravityResizeAspectFill);
  applyFillResized(this, imageFillResized_);
}

// Redraws the fill for the final size. Until then the layer scales the earlier drawing by its
// gravity.
void ViewImageLive::viewDidEndLiveResize() {
  contentsLayer(this).setContentsGravity(kGravityResizeAspectFill);
  applyFillResized(this, imageFillResized_);
}

IKImage::IKImage(QWidget* parent) : QWidget(parent) {}

void IKImage::setShownImage(const Image& image) {
  shown_ = image;
  update();
}

void IKImage::setImageFill(std::optional<Image> image) {
  imageFill_ = std::move(image);
  // The view has two pictures, the one paintEvent draws and the one in the layer. The blank
  // picture takes the place of an earlier set image; a later setImageSet replaces it again and
  // leaves the fill in the layer.
  setShownImage(blankImage());
  setBackground(this, Color{0, 0, 0, 0});
  showImageContents(this, imageFill_);
}

void IKImage::setImageSet(std::optional<Image> image) {
  imageSet_ = std::move(image);
  // None is remembered, but the picture on show stays.
  if (imageSet_) setShownImage(*imageSet_);
}

void IKImage::paintEvent(QPaintEvent*) {
  drawFitted(this, shown_);
}

ImageView::ImageView(QWidget* parent) : BaseImageView(parent) {}

void ImageView::setTemplate(bool on) {
  isTemplate_ = on;
  // Without an image there is nothing to mark or repaint, and just the flag is kept.
  if (mutableImage()) {
    mutableImage()->setTemplate(on);
    update();
  }
}

}  // namespace wk
