/*
 * Checks the views that show images from code, from the bundle by name and from the web. Most
 * tests give a view its image and then read the size and gravity of its contents layer, which
 * shows both whether an image arrived and how it was fitted. Web images come from a local fixture
 * server through a shared session, and the virtual clock decides when queued work and delayed
 * fitting run.
 */
#include "widgets/images/image_views.h"

#include <QBuffer>

#include "controls/control_fixture.h"
#include "fixture_server.h"
#include "platform/net/url_session.h"
#include "widgets/images/contents_layer.h"

namespace wk::testing {
namespace {

using ImageViewsTest = ControlTest;

// The scale divides the pixels into points: 200 pixels at scale 2 make an image of 100 x 100
// points.
Image bitmapImage(int pixels, double scale = 1.0) {
  QImage bitmap(pixels, pixels, QImage::Format_ARGB32);
  bitmap.fill(Qt::green);
  return Image::fromBitmap(bitmap, scale);
}

// The picture is 6 x 4, a size no other image in these tests has, so finding it in a layer shows
// that it came from the server.
std::string pngBytes(const QColor& colour) {
  QImage bitmap(6, 4, QImage::Format_ARGB32);
  bitmap.fill(colour);
  QByteArray out;
  QBuffer buffer(&out);
  buffer.open(QIODevice::WriteOnly);
  bitmap.save(&buffer, "PNG");
  return out.toStdString();
}

// Gives nothing both for a view without a contents layer and for a layer without contents.
std::optional<Size> contentsSize(const QWidget* view) {
  const ContentsLayer* layer = existingContentsLayer(view);
  if (!layer || !layer->contents()) return std::nullopt;
  return layer->contents()->size();
}

TEST_F(ImageViewsTest, FillResizedCoversTheViewInOneDimension) {
  struct Case {
    int width, height;
    std::optional<Image> image;
    std::optional<Size> fitted;
  };
  // The image is scaled by the larger of the two ratios of view to image. For a 200 x 100 view and
  // 100 x 100 pixels these are 2 and 1, so the result is 200 x 200 and overflows the height. In
  // 101 x 33 with 3 x 3 pixels the width decides and gives 101 x 101.
  const std::vector<Case> cases = {
      {200, 100, bitmapImage(100), Size{200, 200}},
      {150, 150, bitmapImage(100), Size{150, 150}},
      {150, 100, bitmapImage(200, 2.0), Size{150, 150}},  // pixels count, not points
      {101, 33, bitmapImage(3), Size{101, 101}},
      {0, 50, bitmapImage(10), Size{10, 10}},  // nothing to cover: the image as it is
      {200, 100, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    ViewImage view(&root);
    view.resize(c.width, c.height);
    // Gives the view contents beforehand, so that the case without an image shows that the old
    // contents are removed.
    view.setImageFill(bitmapImage(5));
    view.setImageFillResized(c.image);
    EXPECT_EQ(contentsSize(&view), c.fitted) << c.width << "x" << c.height;
    EXPECT_EQ(existingContentsLayer(&view)->contentsGravity(), "resizeAspectFill");
  }
}

TEST_F(ImageViewsTest, LiveViewFitsAgainWhenAResizeEnds) {
  root.show();
  ViewImageLive view(&root);
  view.resize(100, 50);
  view.show();
  view.setImageFillResized(bitmapImage(10));
  EXPECT_EQ(contentsSize(&view), (Size{100, 100}));
  view.resize(300, 50);
  // During the resize the old fit stays; the new one is made only once kLiveResizeSettle has
  // passed without another resize.
  EXPECT_EQ(contentsSize(&view), (Size{100, 100}));
  clock.advanceSeconds(kLiveResizeSettle);
  EXPECT_EQ(contentsSize(&view), (Size{300, 300}));
}

TEST_F(ImageViewsTest, BundleImageByNameAndGravity) {
  loadForm();
  const ContentsLayer* layer = existingContentsLayer(form.imageView);
  ASSERT_TRUE(layer);
  EXPECT_EQ(layer->contentsGravity(), "center");
  EXPECT_EQ(contentsSize(form.imageView), (Size{10, 10}));
  // Centred at its own size in the 160 x 80 view: red on the left half, blue on the right.
  const QImage shot = form.imageView->grab().toImage();
  // The 10 pixel picture centred in 160 covers columns 75 to 84, red up to 79 and blue from 80, so
  // 77 and 83 lie well inside their halves.
  EXPECT_EQ(shot.pixelColor(77, 40), QColor(Qt::red));
  EXPECT_EQ(shot.pixelColor(83, 40), QColor(Qt::blue));

  // The part after the first bar is the gravity; without it resizeAspectFill is used. A name that
  // is not found, as in the next call, empties the contents.
  form.imageView->setImagePos("tile");
  EXPECT_EQ(layer->contentsGravity(), "resizeAspectFill");
  form.imageView->setImagePos("no such image|center|ignored");
  EXPECT_FALSE(contentsSize(form.imageView));
}

TEST_F(ImageViewsTest, ImagesFromTheWebArriveOnTheMainQueueOrNotAtAll) {
  FixtureServer server;
  server.answer("GET", "/a.png", {200, pngBytes(Qt::green), "image/png"});
  server.answer("GET", "/text", {200, "not an image", "text/plain"});
  server.answer("GET", "/page",
                {200, "<html><head><meta property=\"og:image\" content=\"/a.png\"></head></html>",
                 "text/html"});
  const std::string base = server.baseUrl();
  auto session = std::make_shared<UrlSession>();
  ViewImage view(&root);
  view.resize(60, 40);
  view.setSession(session);

  view.setImageUrl(base + "/a.png|bottomLeft");
  // The image is set 0.1 seconds after the address: at 0.09 the layer is still empty, and the last
  // 0.01 brings it. It keeps its own 6 x 4 size in the 60 x 40 view.
  clock.advanceSeconds(0.09);
  EXPECT_FALSE(contentsSize(&view));
  clock.advanceSeconds(0.01);
  EXPECT_EQ(contentsSize(&view), (Size{6, 4}));
  EXPECT_EQ(existingContentsLayer(&view)->contentsGravity(), "bottomLeft");

  // Failures leave the view as it was.
  for (std::string bad : {base + "/missing.png", base + "/text", std::string("file:///etc/hosts"),
                          std::string("not an address")}) {
    view.setImageUrl(bad);
    clock.advanceSeconds(0.2);
    EXPECT_EQ(contentsSize(&view), (Size{6, 4})) << bad;
    EXPECT_EQ(existingContentsLayer(&view)->contentsGravity(), "bottomLeft") << bad;
  }

  // The page's preview image, glued to the page address ("/page" + "/a.png" is not served).
  server.answer("GET", "/page/a.png", {200, pngBytes(Qt::red), "image/png"});
  ViewImage web(&root);
  web.setSession(session);
  web.setImageWeb(base + "/page");
  // The clock is not advanced here, so unlike setImageUrl this path has no delay. It takes two
  // rounds of pending work, because the page must be read before the address of its image is
  // known.
  clock.runPending();
  clock.runPending();
  ASSERT_EQ(contentsSize(&web), (Size{6, 4}));
  EXPECT_EQ(existingContentsLayer(&web)->contentsGravity(), "resizeAspectFill");

  // A view gone before its image arrives is left alone.
  auto* doomed = new ViewImage(&root);
  doomed->setSession(session);
  doomed->setImageWeb(base + "/page");
  delete doomed;
  clock.advanceSeconds(1);

  // Nor is one whose session has gone: nothing is read.
  ViewImage late(&root);
  late.setSession(session);
  const std::size_t asked = server.requests().size();
  // This drops the last owner only because the views do not keep the session alive; view, web and
  // late were all given it and still exist. The unchanged request count then shows that nothing
  // was asked for.
  session.reset();
  late.setImageUrl(base + "/a.png");
  clock.advanceSeconds(1);
  EXPECT_FALSE(contentsSize(&late));
  EXPECT_EQ(server.requests().size(), asked);
}

TEST_F(ImageViewsTest, ImageKitViewShowsBlankOverItsFill) {
  IKImage view(&root);
  view.setImageSet(bitmapImage(8));
  EXPECT_EQ(view.shownImage()->size(), (Size{8, 8}));
  view.setImageFill(std::nullopt);
  ASSERT_TRUE(view.shownImage());
  // Clearing the fill shows the 1 x 1 blank in place of the earlier image and also leaves the
  // layer without contents or background colour.
  EXPECT_EQ(view.shownImage()->size(), (Size{1, 1}));  // the bundle's "blank"
  EXPECT_FALSE(contentsSize(&view));
  EXPECT_EQ(layerBackground(&view), (Color{0, 0, 0, 0}));
  view.setImageFill(bitmapImage(8));
  EXPECT_EQ(contentsSize(&view), (Size{8, 8}));
}

TEST_F(ImageViewsTest, TemplateAppliesToTheImageOfTheMoment) {
  ImageView view(&root);
  view.setTemplate(true);
  EXPECT_TRUE(view.template_());
  view.setImage(bitmapImage(4));
  // The flag belongs to the image present at the time of the call. Setting it on an empty view is
  // remembered by the view but not passed on to an image set later, so it has to be set again.
  EXPECT_FALSE(view.image()->isTemplate());
  view.setTemplate(true);
  EXPECT_TRUE(view.image()->isTemplate());
}

}  // namespace
}  // namespace wk::testing
