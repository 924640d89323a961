/*
 * Checks a view that reads texts from its own subviews and strokes the icons they name as shape
 * layers. A plain name gives one main icon on the view itself; a detail row gives three half-size
 * icons on subviews 1, 4 and 7 and fills the labels between them. awakeFromNib() only queues the
 * drawing, so a test builds the layout, wakes the view and then runs the manual clock. The fixture
 * sets the icon style and text colour that the comparisons rely on.
 */
#include "icons/icon_view.h"

#include <gtest/gtest.h>

#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "icons/weather_icons.h"
#include "platform/core/defaults.h"
#include "platform/core/scheduler.h"
#include "platform/graphics/color_qt.h"
#include "platform/ui/view.h"
#include "platform/ui/view_controller.h"
#include "widgets/views/gradient_view.h"

namespace wk {
namespace {

// Ten fields: the marker, then three groups of icon name, value and label. A field's position is
// also the index of the subview that shows it, so field 2, "80%", goes to subview 2.
constexpr const char* kRow = "-1|humidity|80%|Humidity|rain|12°|Dew Point|sunglass|3|UV";

// Counts drawings; the layout is built by the tests.
class CountingViewIcon : public ViewIcon {
 public:
  using ViewIcon::ViewIcon;
  // Counts the call before passing it on, so a drawing that produces no icon is counted too.
  void updateIcon() override {
    ++drawings;
    ViewIcon::updateIcon();
  }
  int drawings = 0;
};

// Lists direct sublayers only, in their order; a view that has no layer yet gives an empty list.
std::vector<ShapeLayer*> shapeLayersOf(const QWidget* view) {
  std::vector<ShapeLayer*> out;
  if (const Layer* layer = existingViewLayer(view))
    for (const auto& sub : layer->sublayers())
      if (auto* shape = dynamic_cast<ShapeLayer*>(sub.get())) out.push_back(shape);
  return out;
}

class IconViewTest : public ::testing::Test {
 protected:
  // The member initialisers have run by now, so the view exists and the store is already in place
  // as the standard defaults.
  IconViewTest() {
    store.setInteger("UDSelectedIcon", 2);
    QPalette palette = view->palette();
    palette.setColor(QPalette::WindowText, QColor(200, 30, 40));
    view->setPalette(palette);
    view->resize(300, 150);
  }

  // The cell layout: a label at 0, icon views at 1, 4 and 7, labels up to 15, a box at 16 and
  // labels after it, `count` subviews in all.
  void buildLayout(std::size_t count, const std::string& text) {
    for (std::size_t i = 0; i < count; ++i) {
      QWidget* w;
      if (i == 1 || i == 4 || i == 7)
        w = new QWidget;
      else if (i == 16)
        w = new QFrame;
      else
        w = new QLabel(QString::fromStdString(i == 0 ? text : "text " + std::to_string(i)));
      w->resize(60, 60);
      // The order of adding fixes the index by which the view finds each part.
      addSubview(view.get(), w);
    }
  }
  QWidget* at(std::size_t i) const { return subviews(view.get()).at(i); }
  std::string textAt(std::size_t i) const {
    // The cast is unchecked, so the index must be that of a QLabel.
    return static_cast<QLabel*>(at(i))->text().toStdString();
  }
  // Subviews are added at the end, so everything from i on is detached, the new widget is added
  // and the rest follows in the old order. For i = 2 of 17, subviews 2 to 16 come off and 3 to 16
  // go back on. The old widget has no parent any more and must be deleted here.
  void replace(std::size_t i, QWidget* with) {
    std::vector<QWidget*> views = subviews(view.get());
    for (std::size_t k = i; k < views.size(); ++k) views[k]->setParent(nullptr);
    addSubview(view.get(), with);
    for (std::size_t k = i + 1; k < views.size(); ++k) addSubview(view.get(), views[k]);
    delete views[i];
  }
  // Works once per view, because waking it again queues no second drawing; tests that redraw call
  // updateIcon() themselves.
  void draw() {
    view->awakeFromNib();
    clock.runPending();
  }

  // Declared before the view, so the clock and the defaults are ready when it is built and still
  // there when it is destroyed.
  ManualScheduler clock;
  ScopedScheduler scheduler{clock};
  DefaultsStore store;
  ScopedStandardDefaults defaults{store};
  std::unique_ptr<CountingViewIcon> view = std::make_unique<CountingViewIcon>();
  const Color red = fromQColor(QColor(200, 30, 40));
};

TEST_F(IconViewTest, StrokesTheMainIconInTheTextColourAtScaleOne) {
  buildLayout(1, "rain");
  draw();
  const auto shapes = shapeLayersOf(view.get());
  ASSERT_EQ(shapes.size(), 1u);
  const ShapeLayer& icon = *shapes[0];
  // The layer found among the sublayers is the very one the view hands out, not a copy.
  EXPECT_EQ(&icon, view->iconLayerShape().get());
  EXPECT_EQ(icon.path(), WeatherIcons::iconPath("rain"));
  EXPECT_FALSE(icon.path().isEmpty());
  EXPECT_EQ(icon.strokeColor(), red);
  EXPECT_EQ(icon.fillColor(), std::nullopt);
  EXPECT_EQ(icon.lineWidth(), 2);
  EXPECT_EQ(icon.lineCap(), Layer::LineCap::Round);
  EXPECT_EQ(icon.lineJoin(), Layer::LineJoin::Bevel);
  EXPECT_EQ(icon.frame(), Rect{});

  // The colour was taken when drawn; a later palette leaves the drawn icon as it is.
  view->setPalette(QPalette(Qt::green));
  EXPECT_EQ(icon.strokeColor(), red);
}

TEST_F(IconViewTest, IconTextComesFromTheFirstAndLastSubviews) {
  enum Kind { label, edit, plain };
  struct Case {
    const char* description;
    Kind first;
    std::string text;
    std::optional<Kind> last;  // a second subview, the last one
    std::string lastText;
    std::optional<std::string> drawn;  // the name whose outline is drawn; none: no main icon
  } cases[] = {
      {"a label's name", label, "rain", {}, "", "rain"},
      {"a line edit's name", edit, "snow", {}, "", "snow"},
      {"an empty text", label, "", {}, "", ""},
      {"no text field first", plain, "rain", {}, "", ""},
      {"redirected to the last text field", label, "http://x/rain", label, "snow", "snow"},
      {"redirected to an empty text", label, "http://x", label, "", ""},
      {"last subview no text field", label, "http://x", plain, "", "http://x"},
      {"only subview is the last", label, "http://x", {}, "", "http://x"},
      {"capitals are not redirected", label, "HTTP://x", label, "snow", "HTTP://x"},
      {"a leading blank is not redirected", label, " http://x", label, "snow", " http://x"},
      {"a detail row", label, kRow, {}, "", std::nullopt},
      {"a redirected detail row", label, "http://x", label, kRow, std::nullopt},
      {"the marker alone is a name", label, "-1", {}, "", "-1"},
      {"a blank before the bar", label, "-1 |a|b|c|d|e|f|g|h|i", {}, "", "-1 |a|b|c|d|e|f|g|h|i"},
  };
  const auto make = [](Kind kind, const std::string& text) -> QWidget* {
    const QString t = QString::fromStdString(text);
    if (kind == label) return new QLabel(t);
    if (kind == edit) return new QLineEdit(t);
    return new QWidget;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    view = std::make_unique<CountingViewIcon>();
    addSubview(view.get(), make(c.first, c.text));
    if (c.last) addSubview(view.get(), make(*c.last, c.lastText));
    draw();
    const auto shapes = shapeLayersOf(view.get());
    if (!c.drawn) {
      // A detail row leaves the view without a main icon, even when there are no subviews to take
      // its details.
      EXPECT_TRUE(shapes.empty());
      continue;
    }
    // A name without an outline still leaves one layer, whose path is empty.
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0]->path(), WeatherIcons::iconPath(*c.drawn));
  }
  // The outlines these cases compare are told apart.
  EXPECT_NE(WeatherIcons::iconPath("snow"), WeatherIcons::iconPath("rain"));
  EXPECT_TRUE(WeatherIcons::iconPath("http://x").isEmpty());
  EXPECT_FALSE(WeatherIcons::iconPath("").isEmpty());
}

TEST_F(IconViewTest, LayoutsOfEverySizeTakeOnlyThePartsTheyHave) {
  // The sizes step through each threshold: detail rows need ten subviews, the label pairs need 14
  // to 16, and the box needs 17.
  for (std::size_t count : {1u, 9u, 10u, 11u, 12u, 13u, 14u, 15u, 16u, 17u, 18u}) {
    for (bool detail : {true, false}) {
      SCOPED_TRACE(std::to_string(count) + (detail ? " subviews, detail row" : " subviews, name"));
      view = std::make_unique<CountingViewIcon>();
      buildLayout(count, detail ? kRow : "cloudy");
      draw();
      EXPECT_EQ(shapeLayersOf(view.get()).size(), detail ? 0u : 1u);
      for (std::size_t i = 1; i < std::min<std::size_t>(count, 10); ++i) {
        // Fewer than ten subviews: no detail row, nothing hidden.
        EXPECT_EQ(at(i)->isHidden(), count >= 10 && !detail) << i;
      }
      for (std::size_t label = 10; label <= 12 && label < count; ++label) {
        // Labels 10 to 12 take their text from the label three places on. With 14 subviews, 10 + 3
        // = 13 exists and label 10 is paired, but 11 + 3 = 14 does not, so label 11 keeps its text
        // and stays visible whichever kind of text is drawn.
        const bool paired = label + 3 < count;
        EXPECT_EQ(textAt(label), "text " + std::to_string(paired ? label + 3 : label)) << label;
        EXPECT_EQ(at(label)->isHidden(), paired && detail) << label;
      }
      if (count > 16) {
        EXPECT_EQ(at(16)->isHidden(), detail);
      }
    }
  }
}

TEST_F(IconViewTest, SubviewsOfAnotherKindAreSkipped) {
  buildLayout(17, kRow);
  replace(2, new QWidget);         // a value that is no text field
  replace(13, new QWidget);        // a label source that is no text field
  replace(16, new QLabel("box"));  // a label where the box belongs
  draw();
  // A subview that cannot show its value stays hidden and does not shift the others, so "Humidity"
  // still lands in subview 3.
  EXPECT_TRUE(at(2)->isHidden());
  EXPECT_FALSE(at(3)->isHidden());
  EXPECT_EQ(textAt(3), "Humidity");
  // The source at 13 is no text field, so label 10 is treated as unpaired; the pair of 11 and 14
  // is not affected.
  EXPECT_EQ(textAt(10), "text 10");
  EXPECT_FALSE(at(10)->isHidden());
  EXPECT_EQ(textAt(11), "text 14");
  // Only a box is hidden at this position; another kind of widget there is left as it is.
  EXPECT_FALSE(at(16)->isHidden());
}

TEST_F(IconViewTest, TheFormsPatternBoxIsTheBoxADetailRowHides) {
  buildLayout(17, kRow);
  replace(16, new Box);
  draw();
  EXPECT_TRUE(at(16)->isHidden());
}

TEST_F(IconViewTest, DetailRowsNeedTenFields) {
  // Read at i - 1; the empty strings hold the places of icon subviews, whose text is not compared.
  const std::vector<std::string> shown = {"",          "80%", "Humidity", "",  "12°",
                                          "Dew Point", "",    "3",        "UV"};
  struct Case {
    const char* description;
    std::string text;
    bool drawn;
  } cases[] = {
      {"one field", "cloudy", false},
      {"nine fields", "-1|humidity|80%|Humidity|rain|12°|Dew Point|sunglass|3", false},
      {"ten fields", kRow, true},
      {"twelve fields", std::string(kRow) + "|extra|more", true},
      {"another marker", "x|humidity|80%|Humidity|rain|12°|Dew Point|sunglass|3|UV", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    view = std::make_unique<CountingViewIcon>();
    buildLayout(10, "");
    view->updateDetailRow(kRow);  // an earlier row whose icons must go
    // Called directly, the method goes by the number of fields and not by the first one, so "x"
    // draws as well as "-1". Fields after the tenth have no effect.
    view->updateDetailRow(c.text);
    for (std::size_t i = 1; i <= 9; ++i) {
      EXPECT_EQ(at(i)->isHidden(), !c.drawn) << i;
      if (i % 3 == 1) {
        EXPECT_EQ(shapeLayersOf(at(i)).size(), c.drawn ? 1u : 0u) << i;
      } else {
        // Holds for the rejected rows too: they remove the icons and hide the subviews but leave
        // the earlier texts in place.
        EXPECT_EQ(textAt(i), shown[i - 1]) << i;
      }
    }
  }
}

TEST_F(IconViewTest, DetailIconsAreHalfSizeInTheTextColour) {
  // Still ten fields, since the empty one after the last bar counts. The empty icon name at 4 is
  // drawn as the icon for an empty name, not skipped.
  buildLayout(10, "-1|humidity||Humidity||12°||sunglass|3|");
  draw();
  const char* names[] = {"humidity", "", "sunglass"};
  for (std::size_t k = 0; k < 3; ++k) {
    SCOPED_TRACE(names[k]);
    const auto shapes = shapeLayersOf(at(1 + 3 * k));
    ASSERT_EQ(shapes.size(), 1u);
    const ShapeLayer& icon = *shapes[0];
    const Path full = WeatherIcons::iconPath(names[k]);
    ASSERT_FALSE(full.isEmpty());
    EXPECT_EQ(icon.path().elementCount(), full.elementCount());
    const Rect b = full.controlPointBounds();
    // The origin is halved along with the size, so the outline is scaled about the point (0, 0)
    // and not about its own centre.
    EXPECT_EQ(icon.path().controlPointBounds(),
              (Rect{b.origin.x / 2, b.origin.y / 2, b.size.width / 2, b.size.height / 2}));
    EXPECT_EQ(icon.lineWidth(), 1.5);
    EXPECT_EQ(icon.strokeColor(), red);
    EXPECT_EQ(icon.fillColor(), std::nullopt);
    EXPECT_EQ(icon.lineCap(), Layer::LineCap::Round);
    EXPECT_EQ(icon.lineJoin(), Layer::LineJoin::Bevel);
  }
  // Empty value and label fields are shown empty.
  EXPECT_EQ(textAt(2), "");
  EXPECT_FALSE(at(2)->isHidden());
  EXPECT_EQ(textAt(9), "");
  EXPECT_FALSE(at(9)->isHidden());
}

TEST_F(IconViewTest, DrawsOnceOnALaterTurnFromTheTextsThenHeld) {
  buildLayout(1, "rain");
  view->awakeFromNib();
  view->awakeFromNib();
  EXPECT_TRUE(view->flag());
  // Waking creates the view's layer at once; only the icon waits for the later turn.
  EXPECT_NE(existingViewLayer(view.get()), nullptr);
  EXPECT_EQ(view->drawings, 0);
  EXPECT_TRUE(shapeLayersOf(view.get()).empty());
  // Changed between waking and drawing: the text that counts is the one found when the turn comes.
  static_cast<QLabel*>(at(0))->setText("snow");
  clock.runPending();
  EXPECT_EQ(view->drawings, 1);
  ASSERT_EQ(shapeLayersOf(view.get()).size(), 1u);
  EXPECT_EQ(shapeLayersOf(view.get())[0]->path(), WeatherIcons::iconPath("snow"));
  view->awakeFromNib();
  clock.runPending();
  EXPECT_EQ(view->drawings, 1);
}

TEST_F(IconViewTest, AViewGoneBeforeItsTurnIsNotDrawn) {
  buildLayout(1, "rain");
  view->awakeFromNib();
  // Held here, the icon layer outlives the view: a drawing after the view went would stroke it.
  const std::shared_ptr<ShapeLayer> icon = view->iconLayerShape();
  CountingViewIcon stays;
  addSubview(&stays, new QLabel("rain"));
  stays.awakeFromNib();
  // The drawing is already queued here, so it must find out at its turn that its view has gone.
  view.reset();
  clock.runPending();
  EXPECT_EQ(stays.drawings, 1) << "the turn of the drawings came";
  EXPECT_TRUE(icon->path().isEmpty()) << "the view that went was drawn";
}

TEST_F(IconViewTest, RedrawingReplacesOnlyShapeLayers) {
  buildLayout(10, "rain");
  auto plain = std::make_shared<Layer>();
  viewLayer(view.get()).addSublayer(plain);
  auto iconPlain = std::make_shared<Layer>();
  viewLayer(at(4)).addSublayer(iconPlain);
  draw();
  view->updateIcon();
  ASSERT_EQ(shapeLayersOf(view.get()).size(), 1u);
  // The plain layer and one icon: a second drawing that failed to remove the first would make
  // three.
  EXPECT_EQ(viewLayer(view.get()).sublayers().size(), 2u);
  EXPECT_EQ(plain->superlayer(), existingViewLayer(view.get()));

  static_cast<QLabel*>(at(0))->setText(kRow);
  // Run twice so that icons left over from the first pass would show up in the counts below.
  view->updateIcon();
  view->updateIcon();
  EXPECT_TRUE(shapeLayersOf(view.get()).empty());
  EXPECT_EQ(plain->superlayer(), existingViewLayer(view.get()));
  for (std::size_t i : {1u, 4u, 7u}) EXPECT_EQ(shapeLayersOf(at(i)).size(), 1u) << i;
  EXPECT_EQ(iconPlain->superlayer(), existingViewLayer(at(4)));

  // Going back to a name must clear the three detail icons as well as draw the main one.
  static_cast<QLabel*>(at(0))->setText("rain");
  view->updateIcon();
  EXPECT_EQ(shapeLayersOf(view.get()).size(), 1u);
  for (std::size_t i : {1u, 4u, 7u}) EXPECT_TRUE(shapeLayersOf(at(i)).empty()) << i;
}

TEST_F(IconViewTest, LoadingAFormAwakesItsIconViews) {
  ViewController controller;
  // Turns null if the widget is destroyed, so the assertion below also covers a form that did not
  // survive loading.
  QPointer<ViewIcon> nested;
  controller.setViewBuilder([&](ViewController*) {
    auto* root = new QWidget;
    auto* box = new QWidget(root);
    nested = new ViewIcon(box);
    new QLabel("rain", nested);
    return root;
  });
  // Asking for the view runs the builder, which sets nested; waking must reach an icon view that
  // sits inside another widget.
  controller.view();
  ASSERT_TRUE(nested);
  EXPECT_TRUE(nested->flag());
  clock.runPending();
  EXPECT_EQ(shapeLayersOf(nested).size(), 1u);
}

// Painted pixels in the stroke colour, and whether all of them lie inside `square` (y-down).
struct Ink {
  int count = 0;
  bool inside = true;
};
Ink inkOf(const QImage& image, QRect square) {
  Ink ink;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      // The full stroke colour is (200, 30, 40). An edge pixel half covered over white has a green
      // value near 142 and is skipped, so faint edges do not count as ink.
      if (c.red() < 120 || c.green() > 110) continue;  // not the red stroke
      ++ink.count;
      ink.inside = ink.inside && square.contains(x, y);
    }
  return ink;
}

TEST_F(IconViewTest, RendersIconsInTheLowerLeftSquares) {
  buildLayout(1, "rain");
  at(0)->hide();  // its text would be painted in the same colour
  view->resize(160, 130);
  draw();
  const QImage icon = view->grab().toImage();
  // Image rows count downward, so the lower left square starts at row 130 - 101 = 29 and reaches
  // the bottom; its columns run from 0 to 101.
  const Ink main = inkOf(icon, QRect(0, 130 - 101, 102, 102));
  EXPECT_GT(main.count, 100);
  EXPECT_TRUE(main.inside);

  // The fixture coloured only the view it built itself, so a new view needs the palette again
  // before it is drawn.
  view = std::make_unique<CountingViewIcon>();
  QPalette palette = view->palette();
  palette.setColor(QPalette::WindowText, QColor(200, 30, 40));
  view->setPalette(palette);
  buildLayout(10, kRow);
  draw();
  QWidget* first = at(1);
  first->resize(80, 70);
  // Half the size of the main icon: rows from 70 - 51 = 19 downward and columns 0 to 51.
  const Ink detail = inkOf(first->grab().toImage(), QRect(0, 70 - 51, 52, 52));
  EXPECT_GT(detail.count, 30);
  EXPECT_TRUE(detail.inside);
}

}  // namespace
}  // namespace wk
