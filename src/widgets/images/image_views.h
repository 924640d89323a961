// Views that show a picture through their layer, set up by the properties forms give them:
// ViewImage (an image filling the view, one redrawn to cover it, a bundle image by name, an image
// from a web address, or a web page's preview image), ViewImageLive (an image redrawn to cover
// the view again after every live resize), IKImage (an image view whose own picture is the
// bundle's "blank" image while the filling image lies in its layer) and ImageView (an image
// view with a template switch). Images from the web are read through the session the view is
// given, else the one its tree was given (setViewSession: the screens' session for every view of
// their forms); a view without one, or whose session has gone, loads nothing. Over http and https
// only, off the interface thread, and shown on the main queue while the view still exists; a
// failure leaves the view as it was.
#pragma once

#include "platform/ui/image_view.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/graphics/image.h"

namespace wk {

class UrlSession;

// Reads the image at a web address (or, throughPage, the preview image of the page there)
// through the session off the interface thread and passes it to show() on the main queue while
// view lives.
void loadWebImage(QWidget* view, std::weak_ptr<UrlSession> session, std::string address,
                  bool throughPage, std::function<void(Image)> show);

// The session the web images of root's tree are read through; viewSession reads the nearest one
// among object and its ancestors (none: an empty pointer).
void setViewSession(QObject* root, std::weak_ptr<UrlSession> session);
std::weak_ptr<UrlSession> viewSession(const QObject* object);

// The layer's new contents for an image fitted to the view: redrawn at
// (floor(pw * s), floor(ph * s)) with s = max(fw / pw, fh / ph), pw x ph its pixel size; the
// image unscaled when either size has a zero side. Sets the contents when the view has a layer.
void applyFillResized(QWidget* view, const std::optional<Image>& image);

class ViewImage : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString imageFill WRITE setImageFillNamed READ emptyName)
  Q_PROPERTY(QString imageFillResized WRITE setImageFillResizedNamed READ emptyName)
  Q_PROPERTY(QString imagePos READ imagePosQ WRITE setImagePosQ)
  Q_PROPERTY(QString imageUrl READ imageUrlQ WRITE setImageUrlQ)
  Q_PROPERTY(QString imageWeb READ imageWebQ WRITE setImageWebQ)

 public:
  explicit ViewImage(QWidget* parent = nullptr);

  const std::optional<Image>& imageFill() const { return imageFill_; }
  void setImageFill(std::optional<Image> image);
  const std::optional<Image>& imageFillResized() const { return imageFillResized_; }
  void setImageFillResized(std::optional<Image> image);
  // "name" or "name|gravity": the bundle image (none clears the layer).
  const std::optional<std::string>& imagePos() const { return imagePos_; }
  void setImagePos(std::optional<std::string> text);
  // "address" or "address|gravity", loaded 0.1 s after it is set, reading the value then.
  const std::optional<std::string>& imageUrl() const { return imageUrl_; }
  void setImageUrl(std::optional<std::string> text);
  // A web page whose preview image the view shows, loaded on a later turn.
  const std::optional<std::string>& imageWeb() const { return imageWeb_; }
  void setImageWeb(std::optional<std::string> text);
  // What the web addresses are read through, over the tree's (viewSession).
  void setSession(std::weak_ptr<UrlSession> session) { session_ = std::move(session); }
  std::weak_ptr<UrlSession> session() const;

 private:
  QString emptyName() const { return {}; }
  void setImageFillNamed(const QString& name) { setImageFill(Image::named(name.toStdString())); }
  void setImageFillResizedNamed(const QString& name) {
    setImageFillResized(Image::named(name.toStdString()));
  }
  static QString textQ(const std::optional<std::string>& t) {
    return t ? QString::fromStdString(*t) : QString();
  }
  QString imagePosQ() const { return textQ(imagePos_); }
  void setImagePosQ(const QString& t) { setImagePos(t.toStdString()); }
  QString imageUrlQ() const { return textQ(imageUrl_); }
  void setImageUrlQ(const QString& t) { setImageUrl(t.toStdString()); }
  QString imageWebQ() const { return textQ(imageWeb_); }
  void setImageWebQ(const QString& t) { setImageWeb(t.toStdString()); }

  std::optional<Image> imageFill_, imageFillResized_;
  std::optional<std::string> imagePos_, imageUrl_, imageWeb_;
  std::weak_ptr<UrlSession> session_;
};

class ViewImageLive : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString imageFillResized WRITE setImageFillResizedNamed READ emptyName)

 public:
  explicit ViewImageLive(QWidget* parent = nullptr);

  const std::optional<Image>& imageFillResized() const { return imageFillResized_; }
  void setImageFillResized(std::optional<Image> image);
  void viewDidEndLiveResize();

 private:
  QString emptyName() const { return {}; }
  void setImageFillResizedNamed(const QString& name) {
    setImageFillResized(Image::named(name.toStdString()));
  }

  std::optional<Image> imageFillResized_;
};

// An image view: draws its own image scaled to fit, centred, above its layer.
class IKImage : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString imageFill WRITE setImageFillNamed READ emptyName)
  Q_PROPERTY(QString imageSet WRITE setImageSetNamed READ emptyName)

 public:
  explicit IKImage(QWidget* parent = nullptr);

  const std::optional<Image>& imageFill() const { return imageFill_; }
  // The blank image becomes the view's own picture, then the image fills the layer.
  void setImageFill(std::optional<Image> image);
  const std::optional<Image>& imageSet() const { return imageSet_; }
  void setImageSet(std::optional<Image> image);
  // What the image view itself shows.
  const std::optional<Image>& shownImage() const { return shown_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString emptyName() const { return {}; }
  void setImageFillNamed(const QString& name) { setImageFill(Image::named(name.toStdString())); }
  void setImageSetNamed(const QString& name) { setImageSet(Image::named(name.toStdString())); }
  void setShownImage(const Image& image);

  std::optional<Image> imageFill_, imageSet_, shown_;
};

class ImageView : public BaseImageView {
  Q_OBJECT
  Q_PROPERTY(bool template READ template_ WRITE setTemplate)
  Q_PROPERTY(QString image WRITE setImageNamed READ emptyName)

 public:
  explicit ImageView(QWidget* parent = nullptr);

  bool template_() const { return isTemplate_; }
  // Applies to the image the view has now; a later image keeps its own flag.
  virtual void setTemplate(bool on);

 private:
  QString emptyName() const { return {}; }
  void setImageNamed(const QString& name) { setImage(Image::named(name.toStdString())); }

  bool isTemplate_ = false;
};

}  // namespace wk
