#include "screens/weather_details.h"
#include "platform/core/log.h"
#include "weatherdata/service/weather.h"

#include <QEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <algorithm>

#include "app/container_controllers.h"
#include "icons/icon_view.h"
#include "icons/weather_icons.h"
#include "platform/ui/array_item_model.h"
#include "platform/ui/storyboard.h"
#include "platform/ui/view.h"
#include "screens/form_wiring.h"
#include "screens/label_panel.h"
#include "screens/links.h"
#include "screens/weather_controller.h"
#include "shared/globals.h"
#include "ui_detail_row.h"
#include "ui_weather_details.h"
#include "ui_weather_details_scene.h"
#include "weatherdata/service/weather_report.h"

namespace wk {

namespace {

constexpr const char* kPopoverContainer = "PopWeatherListDetailsView";
const QColor kListBackground(0x1E, 0x20, 0x23);
const QColor kListText(255, 255, 255, 210);

std::string rowText(const Dictionary* row, const char* key) {
  if (!row) return {};
  auto it = row->find(key);
  return it == row->end() ? std::string() : displayText(it->second);
}

QVBoxLayout* rowsLayoutOf(const QScrollArea* scroll) {
  QWidget* rows = scroll ? scroll->widget() : nullptr;
  return rows ? qobject_cast<QVBoxLayout*>(rows->layout()) : nullptr;
}

// Shrinks a wrapping label's font where its longest word is wider than the label (a long tile
// label or a long negative number at a large text size), so that no word is cut off at the
// column's edge; the full size comes back where there is room. The label's width comes from its
// column, not from its words, so the fit never feeds back into the width.
class WordFit : public QObject {
 public:
  explicit WordFit(QLabel* label)
      : QObject(label), label_(label), full_(label->font().pointSizeF()) {
    label->setSizePolicy(QSizePolicy::Ignored, label->sizePolicy().verticalPolicy());
    label->installEventFilter(this);
    // A new text asks the parent for a layout; the label's width may stay as it was.
    if (QWidget* parent = label->parentWidget()) parent->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    QLabel* label = this->label();
    if (fitting_ || !label) return false;
    if (watched == label && event->type() == QEvent::FontChange) {
      full_ = label->font().pointSizeF();  // a new size from outside: the full size
      fit(label);
    } else if ((watched == label && event->type() == QEvent::Resize) ||
               (watched != label && event->type() == QEvent::LayoutRequest)) {
      fit(label);
    }
    return false;
  }

 private:
  // Checked by its meta-object, so a label being destroyed (already only a QWidget) is none.
  QLabel* label() const { return qobject_cast<QLabel*>(label_.data()); }

  void fit(QLabel* label) {
    static const QRegularExpression kBlanks(QStringLiteral("\\s+"));
    const QStringList words = label->text().split(kBlanks, Qt::SkipEmptyParts);
    if (full_ <= 0 || words.isEmpty() || label->width() <= 0) return;
    const int room = label->contentsRect().width() - 2 * label->margin();
    QFont font = label->font();
    const double size = pointSizeToFit(full_, room, [&](double points) {
      font.setPointSizeF(points);
      const QFontMetrics metrics(font);
      int widest = 0;
      for (const QString& word : words) widest = std::max(widest, metrics.horizontalAdvance(word));
      return widest;
    });
    if (label->font().pointSizeF() == size) return;
    fitting_ = true;
    font.setPointSizeF(size);
    label->setFont(font);
    fitting_ = false;
  }

  QPointer<QObject> label_;
  double full_;
  bool fitting_ = false;
};

std::unique_ptr<WeatherDetails> newWeatherDetails(const ScreenServicesPtr& services,
                                                  const char* listIdentifier) {
  auto controller = makeWithServices<WeatherDetails>(services);
  controller->setViewBuilder([listIdentifier](ViewController* owner) {
    auto* view = new QWidget;
    owner->adoptViewScheduler(view);
    Ui::WeatherDetailsForm form;
    form.setupUi(view);
    if (*listIdentifier) setViewIdentifier(view, listIdentifier);
    // The rows are dark in either style, set in the palette of the scroll area's viewport rather
    // than in a style sheet: under a style sheet, or under the rows' colours, the scroll bar
    // would no longer be drawn in the window's palette, which follows the desktop's style.
    QPalette colours;
    colours.setColor(QPalette::Window, kListBackground);
    colours.setColor(QPalette::Base, kListBackground);
    colours.setColor(QPalette::WindowText, kListText);
    colours.setColor(QPalette::Text, kListText);
    form.scrollView->viewport()->setPalette(colours);
    return view;
  });
  return controller;
}

}  // namespace

WeatherDetails::WeatherDetails()
    : arrWeatherController(std::make_shared<ArrayController>(std::make_shared<Array>())) {
  observer_ = arrWeatherController->addObserver([this](const ArrayChange& change) {
    if (!change.prior) followRows(change);
  });
}

WeatherDetails::~WeatherDetails() {
  arrWeatherController->removeObserver(observer_);
  scheduler().cancelPerforms(this);
}

void WeatherDetails::loadView() {
  ViewController::loadView();
  QWidget* root = ViewController::view();
  if (!root) return;
  scrollView = root->findChild<QScrollArea*>("scrollView");
  progressBar = root->findChild<QProgressBar*>("progressBar");
  // An embedded list hears no appearance from its container, so its view's showing counts.
  root->installEventFilter(this);
  followRows({ArrayChange::Kind::Reset});
}

bool WeatherDetails::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show && isViewLoaded() && watched == view()) viewDidAppear();
  return ViewController::eventFilter(watched, event);
}

void WeatherDetails::viewDidAppear() {
  ViewController::viewDidAppear();
  scheduleReloadDetails();
}

void WeatherDetails::scheduleReloadDetails() {
  delay(0, this, [this] { reloadDetails(); });
}

std::size_t WeatherDetails::partIndex() const {
  QWidget* own = isViewLoaded() ? const_cast<WeatherDetails*>(this)->view() : nullptr;
  const std::string id = own ? identifierOf(own) : std::string();
  if (id == "Hourly") return 3;
  if (id == "Weekly") return 4;
  return 2;
}

Array WeatherDetails::sourceReport() const {
  ViewController* parent = parentViewController();
  if (parent && parent->isViewLoaded() && identifierOf(parent->view()) == kPopoverContainer) {
    const Value code = settings().objectForKey("UVUveraraListPopDetails");
    if (const std::string* text = code.asString(); text && !text->empty()) {
      return weatherStore().storedWeatherReport(*text).value_or(Array{});
    }
  }
  ApplicationActions* app = application();
  auto* main = app ? dynamic_cast<WeatherController*>(app->weatherController()) : nullptr;
  if (!main || !main->arrWeatherController) {
    qCWarning(wkAppLog, "The weather details have no main weather view to read from.");
    return {};
  }
  return main->arrWeatherController->arrangedObjects();
}

void WeatherDetails::reloadDetails() {
  arrWeatherController->content()->clear();
  arrWeatherController->rearrangeObjects();
  const Array source = sourceReport();
  const auto home = settings().stringForKey("UVUveraraHome");
  const bool noPlace = source.empty() && (!home || home->empty());
  showNoPlaceNote(noPlace);
  // Nothing is on its way either.
  if (noPlace && progressBar) progressBar->hide();
  const std::size_t part = partIndex();
  const Array* rows = part < source.size() ? source[part].asArray() : nullptr;
  if (!rows) return;
  for (const Value& row : *rows) arrWeatherController->addObject(row);
  arrWeatherController->rearrangeObjects();
  if (progressBar) {
    progressBar->setRange(0, 1);
    progressBar->setValue(1);
    progressBar->hide();
  }
}

void WeatherDetails::followRows(const ArrayChange& change) {
  QVBoxLayout* layout = rowsLayoutOf(scrollView);
  const Array& rows = arrWeatherController->arrangedObjects();
  auto removeCells = [this](std::size_t from, std::size_t count) {
    from = std::min(from, cells_.size());
    count = std::min(count, cells_.size() - from);
    for (std::size_t i = from; i < from + count; ++i) delete cells_[i].data();
    cells_.erase(cells_.begin() + long(from), cells_.begin() + long(from + count));
  };
  // Every row gets a new cell, also an updated one: a cell's icon view draws once, from the row
  // it was made for.
  auto insertCells = [&](std::size_t from, std::size_t count) {
    if (!layout) return;
    for (std::size_t i = from; i < from + count && i < rows.size(); ++i) {
      QWidget* cell = makeCell(rows[i]);
      layout->insertWidget(static_cast<int>(i), cell);
      cells_.insert(cells_.begin() + long(i), QPointer<QWidget>(cell));
    }
  };
  switch (change.kind) {
    case ArrayChange::Kind::Reset:
      removeCells(0, cells_.size());
      insertCells(0, rows.size());
      break;
    case ArrayChange::Kind::Inserted:
      insertCells(change.row, change.count);
      break;
    case ArrayChange::Kind::Removed:
      removeCells(change.row, change.count);
      break;
    case ArrayChange::Kind::Updated:
      removeCells(change.row, change.count);
      insertCells(change.row, change.count);
      break;
    case ArrayChange::Kind::Selection:
    case ArrayChange::Kind::Destroyed:
      break;
  }
}

void WeatherDetails::showNoPlaceNote(bool show) {
  QVBoxLayout* layout = rowsLayoutOf(scrollView);
  if (show && !noPlaceNote_ && layout) {
    noPlaceNote_ = new QLabel(QString::fromUtf8(kNoPlaceText));
    noPlaceNote_->setObjectName("noPlaceNote");
    noPlaceNote_->setWordWrap(true);
    noPlaceNote_->setAlignment(Qt::AlignCenter);
    noPlaceNote_->setMargin(16);
    layout->insertWidget(0, noPlaceNote_);
  }
  if (noPlaceNote_) noPlaceNote_->setVisible(show);
}

QWidget* WeatherDetails::makeCell(const Value& row) {
  auto* cell = new QWidget;
  adoptViewScheduler(cell);  // before its views set themselves up
  Ui::DetailRowForm form;
  form.setupUi(cell);
  recordSubviewOrder(cell);
  const Dictionary* fields = row.asDictionary();
  form.lblTitle->setText(QString::fromStdString(rowText(fields, "title")));
  std::string info = rowText(fields, "info");
  std::string note = rowText(fields, "note");
  // A note that ends in a blank introduces the info ("Last Updated on " and the time): the two
  // read as one line, or the lead-in would stand under its value with nothing after it.
  if (note.ends_with(' ')) {
    info = note + info;
    note.clear();
  }
  form.lblInfo->setText(QString::fromStdString(info));
  form.lblNote->setText(QString::fromStdString(note));
  // The icon view draws outlines, not pictures: a row that names a picture (the World Weather
  // Online rows) shows the glyph of its condition code.
  std::string icon = rowText(fields, "icon");
  const std::string code = rowText(fields, "weatherCode");
  if ((icon.starts_with("http://") || icon.starts_with("https://")) && !code.empty()) icon = code;
  form.iconName->setText(QString::fromStdString(icon));
  for (QLabel* text : cell->findChildren<QLabel*>())
    if (text->wordWrap()) new WordFit(text);
  for (ViewIcon* view : cell->findChildren<ViewIcon*>()) {
    view->setIconStyle([services = sharedServices()] {
      return WeatherIcons::selectedStyle(settingsOf(services.get()));
    });
  }
  awakeViewsFromNib(cell);
  return cell;
}

ViewIcon* WeatherDetails::iconViewOf(QWidget* cell) {
  return cell ? cell->findChild<ViewIcon*>("viewIcon") : nullptr;
}

void WeatherDetails::upgradeApp(QObject*) {
  Links::perform("getPage");
}

void registerWeatherDetails(const ScreenServicesPtr& services) {
  Storyboard& details = Storyboard::define("Details");
  details.addViewController("StoryWeatherDetails",
                            [services] { return newWeatherDetails(services, ""); });

  // The main window's details: the tiles through the details container, the hourly and the
  // daily list, one tab each, in a window of their own.
  Storyboard& main = Storyboard::define("Main");
  main.addViewController("WeatherDetailsScene", [services] {
    auto scene = std::make_unique<ViewController>();
    scene->setViewBuilder([build = formViewBuilder<Ui::WeatherDetailsSceneForm>(),
                           services](ViewController* controller) {
      QWidget* view = build(controller);
      followInterfaceStyle(view, settingsOf(services.get()));
      return view;
    });
    return scene;
  });
  main.addViewController("WeatherDetailsTiles",
                         [] { return std::make_unique<DetailsContainer>(); });
  main.addViewController("WeatherDetailsHourly",
                         [services] { return newWeatherDetails(services, "Hourly"); });
  main.addViewController("WeatherDetailsWeekly",
                         [services] { return newWeatherDetails(services, "Weekly"); });
  main.removeSegue("WeatherDetailsScene", "");
  for (const auto& [list, container] : {std::pair{"WeatherDetailsTiles", "tilesContainer"},
                                        std::pair{"WeatherDetailsHourly", "hourlyContainer"},
                                        std::pair{"WeatherDetailsWeekly", "weeklyContainer"}}) {
    main.addSegue({"WeatherDetailsScene", "", list, SegueKind::Embed, "", container});
  }
  main.removeSegue("WeatherController", "ShowWeatherDetails");
  main.addSegue({"WeatherController", "ShowWeatherDetails", "WeatherDetailsScene",
                 SegueKind::Window, "", ""});
}

}  // namespace wk
