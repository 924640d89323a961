// What a screen's form is given through the screens' wiring: its image views read the web
// through the screens' URL session.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include "fixture_server.h"
#include "main_view_fixture.h"
#include "ui_web_image.h"
#include "widgets/images/contents_layer.h"
#include "widgets/images/image_views.h"

namespace wk::testing {
namespace {

using FormWiringTest = MainViewTest;

// Has no members of its own: what the test sees comes from the two bases and the services handed
// in when it is made.
class WebImageController : public ViewController, public UsesScreenServices {};

std::string pngBytes() {
  QImage bitmap(6, 4, QImage::Format_ARGB32);
  // A new QImage holds uninitialised pixels, so the fill is what makes the encoded picture
  // defined.
  bitmap.fill(Qt::green);
  QByteArray out;
  QBuffer buffer(&out);
  buffer.open(QIODevice::WriteOnly);
  bitmap.save(&buffer, "PNG");
  return out.toStdString();
}

// False while the view has no layer or the layer is still empty, so it can be polled from before
// the download starts.
bool showsImage(const QWidget* view) {
  const ContentsLayer* layer = existingContentsLayer(view);
  return layer && layer->contents();
}

TEST_F(FormWiringTest, ImageViewsOfAFormReadTheWebThroughTheScreensSession) {
  FixtureServer server;
  server.answer("GET", "/a.png", {200, pngBytes(), "image/png"});
  server.answer("GET", "/page",
                {200, R"(<html><head><meta property="og:image" content="/a.png"></head></html>)",
                 "text/html"});
  // The page names its image as "/a.png". The same picture is also served below "/page", so the
  // preview fills whether that address is resolved against the host or appended to the page's own.
  server.answer("GET", "/page/a.png", {200, pngBytes(), "image/png"});
  auto controller = makeWithServices<WebImageController>(screenServices.get());
  controller->setViewBuilder(formViewBuilder<Ui::WebImageForm>());
  QWidget* root = controller->view();
  auto* picture = root->findChild<ViewImage*>("pictureView");
  auto* preview = root->findChild<ViewImage*>("previewView");
  // findChild gives null when no child has that name and type; stopping here keeps the calls below
  // off a null pointer.
  ASSERT_TRUE(picture && preview);
  // As a form sets them.
  picture->setProperty("imageUrl", QString::fromStdString(server.baseUrl() + "/a.png"));
  // This view gets the address of a page, not of a picture, so the page has to be read before its
  // image can be. setProperty takes the name as a string: a misspelt one still compiles and shows
  // up only as a timeout below.
  preview->setProperty("imageWeb", QString::fromStdString(server.baseUrl() + "/page"));
  EXPECT_TRUE(pumpUntil([&] { return showsImage(picture) && showsImage(preview); }))
      << "asked: " << server.requests().size();
}

}  // namespace
}  // namespace wk::testing
