#include "screens/weather_list_controller.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "app/container_controllers.h"
#include "app/label_colors.h"
#include "foundation/text/string_members.h"
#include "platform/core/log.h"
#include "platform/render/scene_view_widget.h"
#include "platform/text/text.h"
#include "platform/ui/actions.h"
#include "platform/ui/storyboard.h"
#include "platform/ui/view.h"
#include "platform/ui/window.h"
#include "scene/scene_view_binding.h"
#include "screens/form_wiring.h"
#include "screens/label_panel.h"
#include "screens/links.h"
#include "screens/record_text.h"
#include "screens/saved_list_editor.h"
#include "screens/weather_panel.h"
#include "shared/globals.h"
#include "ui_weather_list.h"
#include "ui_weather_list_row.h"
#include "weatherdata/service/fetch_road.h"
#include "weatherdata/service/weather.h"
#include "weatherdata/service/weather_report.h"
#include "widgets/controls/focus_ring.h"

namespace wk {

namespace {

QLabel* labelWithTag(QWidget* root, int tag) {
  return root ? qobject_cast<QLabel*>(viewWithTag(root, tag)) : nullptr;
}

void setLabel(QWidget* cell, int tag, const std::string& text) {
  if (QLabel* label = labelWithTag(cell, tag)) label->setText(QString::fromStdString(text));
}

// Keeps a label's text cut to its width with an ellipsis, the whole text as its tool tip, so a
// long place name neither stops mid-word nor widens the row.
class ElidedText : public QObject {
 public:
  static void set(QLabel* label, const QString& text) {
    if (!label) return;
    auto* elided = label->findChild<ElidedText*>(QString(), Qt::FindDirectChildrenOnly);
    if (!elided) elided = new ElidedText(label);
    elided->text_ = text;
    label->setToolTip(text);
    elided->apply();
  }

 private:
  explicit ElidedText(QLabel* label) : QObject(label), label_(label) {
    label->setSizePolicy(QSizePolicy::Ignored, label->sizePolicy().verticalPolicy());
    label->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Resize) apply();
    return false;
  }
  void apply() {
    label_->setText(label_->fontMetrics().elidedText(text_, Qt::ElideRight, label_->width()));
  }

  QLabel* label_;
  QString text_;
};

// Theme of a place's row; 1 while none was chosen.
long rowTheme(DefaultsStore& settings, const std::string& code) {
  return WeatherPanel::themeSetting(settings, locationThemeKey(code));
}

// Shrinks a row's temperature where the row is too narrow for it at its full size (a long
// negative number at a large text size), so that it never runs under the unit letter and the
// feels-like value beside it; the full size comes back where there is room.
class RowNumberFit : public QObject {
 public:
  RowNumberFit(QWidget* panel, QLabel* number)
      : QObject(panel), panel_(panel), numberObject_(number), full_(number->font().pointSizeF()) {
    panel->installEventFilter(this);
    number->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    QLabel* number = this->number();
    if (fitting_ || !panel_ || !number) return false;
    if (watched == number && event->type() == QEvent::FontChange) {
      full_ = number->font().pointSizeF();  // a new size from outside: the full size
      fit();
    } else if (watched == panel_ &&
               (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)) {
      fit();
    }
    return false;
  }

 private:
  // Checked by its meta-object, so a label being destroyed (already only a QWidget) is none.
  QLabel* number() const { return qobject_cast<QLabel*>(numberObject_.data()); }

  void fit() {
    QLabel* label = number();
    QLayout* grid = panel_->layout();
    if (!grid || full_ <= 0) return;
    // The room the other columns of the number's row leave it.
    const int room = panel_->width() - (grid->minimumSize().width() - numberWidth(label->font()));
    QFont font = label->font();
    const double size = pointSizeToFit(full_, room, [&](double points) {
      font.setPointSizeF(points);
      return numberWidth(font);
    });
    if (label->font().pointSizeF() == size) return;
    fitting_ = true;
    font.setPointSizeF(size);
    label->setFont(font);
    fitting_ = false;
  }

  int numberWidth(const QFont& font) const {
    QLabel* label = number();
    const QMargins m = label->contentsMargins();
    return QFontMetrics(font).horizontalAdvance(label->text()) + 2 * label->margin() + m.left() +
           m.right();
  }

  QPointer<QWidget> panel_;
  QPointer<QObject> numberObject_;
  double full_;
  bool fitting_ = false;
};

}  // namespace

void reloadSharedListLater(ScreenServices* services) {
  if (!services) return;
  delayOn(services, 0, Queue::main(), [list = services->sharedListController] {
    if (list) list->reloadLocations();
  });
}

WeatherControllerHBN::WeatherControllerHBN()
    : arrWeatherController(std::make_shared<ArrayController>(std::make_shared<Array>())),
      arrWeatherListController(std::make_shared<ArrayController>(std::make_shared<Array>())) {}

WeatherControllerHBN::~WeatherControllerHBN() {
  // Bindings first: they detach from widgets the view still holds.
  rows_.clear();
}

void WeatherControllerHBN::loadView() {
  ViewController::loadView();
  QWidget* root = ViewController::view();
  if (!root) return;
  // The list stands on the field's colour (white, or dark in the dark style).
  root->setBackgroundRole(QPalette::Base);
  root->setAutoFillBackground(true);
  followInterfaceStyle(root, settings());
  tblList = root->findChild<QScrollArea*>("tblList");
  searchField = root->findChild<QLineEdit*>("searchField");
  if (tblList) rowsContent_ = tblList->widget();
  QPointer<WeatherControllerHBN> self(this);
  if (searchField) {
    connect(searchField, &QLineEdit::returnPressed, this, [self] {
      if (self) sendAction(self, "searchLocationWithSender:", self->searchField);
    });
  }
  menuOptions = std::make_unique<Menu>();
  menuOptions->addItemWithTitle("Edit saved places…", "openListEditor:")->setTarget(this);
  if (auto* options = root->findChild<QPushButton*>("btnOptions")) {
    options->setMenu(menuOptions->toQMenu(options));
    // As narrow as its glyph and menu arrow allow, at any text size.
    options->setFixedWidth(options->fontMetrics().horizontalAdvance(options->text()) + 24);
  }
  connectFormActions(this, root);
}

void WeatherControllerHBN::viewDidLoad() {
  ViewController::viewDidLoad();
  if (ScreenServices* shared = services()) shared->sharedListController = this;
  if (!tblList) return;
  if (ApplicationActions* app = application()) app->registerController(this);
  reloadLocations();
}

void WeatherControllerHBN::viewDidAppear() {
  ViewController::viewDidAppear();
  styleListWindow();
  // The rows' buttons stand on their scenes, where the platform's focus tint is lost.
  if (view()) FocusRing::install(view()->window());
}

void WeatherControllerHBN::styleListWindow() {
  Window* w = window();
  if (!w) return;
  w->setMovableByWindowBackground(true);
  w->setTitleVisible(false);
  w->setTitlebarAppearsTransparent(true);
  w->setStyleMask(w->styleMask() | style_mask::FullSizeContentView);
  w->setStandardButtonHidden(StandardButton::Miniaturize, true);
  w->setStandardButtonHidden(StandardButton::Zoom, true);
  w->setStandardButtonHidden(StandardButton::Close, false);
  w->setBackgroundColor(Color{1, 1, 1, 1});
  w->setAlphaValue(1.0);
  w->setOpaque(false);
}

// ---- The list ------------------------------------------------------------------------------

Array WeatherControllerHBN::loadSavedLocations(DefaultsStore& settings) {
  return SavedPlaces::read(settings);
}

void WeatherControllerHBN::reloadLocations() {
  totalRow = 0;
  sceneViews.clear();
  const int generation = ++generation_;
  // The shared list keeps its places until the new reading replaces them in one step: an add or
  // remove meanwhile (a search finishing while the list reloads) works on the whole list.
  SavedPlaces* saved = savedPlaces();
  const std::uint64_t revision = saved ? saved->revision() : 0;
  mArrLists.clear();
  rebuildRows();
  QPointer<WeatherControllerHBN> self(this);
  // The settings store is read off the main thread; the records join the saved places, which other
  // screens use on the main thread, only there.
  delay(0, Queue::global(), [self, generation, revision, services = sharedServices()] {
    Array records = loadSavedLocations(settingsOf(services.get()));
    delayOn(services.get(), 0, Queue::main(),
            [self, generation, revision, records = std::move(records)]() mutable {
              if (self && self->generation_ == generation)
                self->applySavedLocations(std::move(records), revision);
            });
  });
}

void WeatherControllerHBN::applySavedLocations(Array records, std::uint64_t readAt) {
  if (SavedPlaces* saved = savedPlaces()) {
    // A reading older than the list's last change gives way to the list, which is stored.
    saved->replaceUnlessChangedSince(readAt, std::move(records));
    mArrLists = saved->places();
  } else {
    mArrLists = std::move(records);
  }
  rebuildRows();
  if (tblList && !mArrLists.empty()) tblList->ensureVisible(0, 0);
  showEmptyNote(mArrLists.empty());
}

void WeatherControllerHBN::showEmptyNote(bool show) {
  if (!rowsContent_) return;
  if (show && !emptyNote_) {
    emptyNote_ = new QLabel(
        QObject::tr("Your saved places appear here, each over its own scene. Type a town in the "
                    "field above and press Enter to add one."),
        rowsContent_);
    emptyNote_->setObjectName("emptyNote");
    emptyNote_->setWordWrap(true);
    emptyNote_->setAlignment(Qt::AlignCenter);
    emptyNote_->setMargin(16);
    if (auto* layout = qobject_cast<QVBoxLayout*>(rowsContent_->layout()))
      layout->insertWidget(0, emptyNote_);
  }
  if (emptyNote_) emptyNote_->setVisible(show);
}

void WeatherControllerHBN::rebuildRows() {
  for (auto& [row, entry] : rows_) {
    entry.panel.reset();
    if (entry.cell) {
      entry.cell->hide();
      entry.cell->deleteLater();
    }
  }
  rows_.clear();
  sceneViews.clear();
  showEmptyNote(false);
  for (int row = 0; row < numberOfRows(); ++row) viewForRow(row);
}

QWidget* WeatherControllerHBN::cellForRow(int row) const {
  auto it = rows_.find(row);
  return it == rows_.end() ? nullptr : it->second.cell.data();
}

QWidget* WeatherControllerHBN::viewForRow(int row) {
  if (row < 0 || row >= numberOfRows() || !rowsContent_) return nullptr;
  if (QWidget* made = cellForRow(row)) return made;
  auto* cell = new QWidget(rowsContent_);
  Ui::WeatherListRowForm form;
  form.setupUi(cell);
  recordSubviewOrder(cell);
  awakeViewsFromNib(cell);
  const std::vector<QWidget*> parts = subviews(cell);
  auto* sceneWidget =
      parts.size() >= 3 ? qobject_cast<render::SceneViewWidget*>(parts[2]) : nullptr;
  if (!sceneWidget) interfaceFatal("A saved places row lacks its scene view.");
  // The scene is drawn under the label panel and its controls.
  parts[1]->raise();
  if (auto* number = qobject_cast<QLabel*>(viewWithTag(parts[1], 3)))
    new RowNumberFit(parts[1], number);

  // Every row has a scene view of its own, whether or not a report is stored for it.
  RowView& entry = rows_[row];
  entry.cell = cell;
  entry.panel = std::make_shared<WeatherPanel>(WeatherPanelSettings::row());
  entry.panel->bind(sceneWidget, sharedServices());
  entry.panel->setViews(parts[0], parts[1], viewWithTag(parts[1], 13));
  SceneViewBinding* binding = entry.panel->binding();
  const std::vector<QWidget*> controls = subviews(parts[1]);
  if (controls.size() >= 2) {
    binding->setOverlayWidgets(controls[controls.size() - 2], controls.back());
  }
  binding->setHoverArea(cell);
  sceneViews[row] = entry.panel->scene();
  connectFormActions(this, cell);
  if (auto* layout = qobject_cast<QVBoxLayout*>(rowsContent_->layout())) {
    layout->insertWidget(row, cell);
  }
  cell->show();
  if (totalRow < numberOfRows()) {
    configureLocationRow(row, cell);
    ++totalRow;
  }
  return cell;
}

// ---- Rows ----------------------------------------------------------------------------------

void WeatherControllerHBN::configureLocationRow(int row, QWidget* cell, bool mayRequest) {
  if (!cell || row < 0 || row >= numberOfRows()) return;
  const Dictionary* place = mArrLists[std::size_t(row)].asDictionary();
  if (!place) return;
  auto it = place->find("LocationCode");
  const std::string* code = it == place->end() ? nullptr : it->second.asString();
  if (!code) return;
  if (const auto report = weatherStore().storedWeatherReport(*code))
    fillLocationRow(*report->front().asDictionary(), row, cell);
  if (mayRequest && !weatherStore().isWeatherFresh(*code)) fetchLocationWeather(*code, row, cell);
}

void WeatherControllerHBN::fillLocationRow(const Dictionary& record, int row, QWidget* cell) {
  const std::string condition = text::lower(recordText(record, "Weather"));
  const std::string unit = Weather::isCelsiusScale(settings()) ? "C" : "F";
  setLabel(cell, 13, unit);
  ElidedText::set(labelWithTag(cell, 5),
                  QString::fromStdString(recordText(record, "LocationDisplay")));
  setLabel(cell, 10, recordText(record, "Feelslike" + unit));
  const std::string number = temperatureText(floatValue(recordText(record, "Temp" + unit)));
  const std::string temperature = number + "\u00B0";
  setLabel(cell, 3, temperature);
  // Read as one phrase: the unit letter beside it is left out for assistive tools.
  if (QLabel* label = labelWithTag(cell, 3))
    label->setAccessibleName(QString::fromStdString(spokenTemperature(number, unit)));
  setLabel(cell, 4, "it's " + condition);
  // A screen reader names the row by its place and reads the weather as its description.
  cell->setAccessibleName(QString::fromStdString(recordText(record, "LocationDisplay")));
  cell->setAccessibleDescription(QString::fromStdString(temperature + unit + ", " + condition));
  const bool isNight = Weather::isNightInTimeZone(recordText(record, "LocalTZShort"));
  const float temperatureC = sceneCelsius(record);

  const std::vector<QWidget*> parts = subviews(cell);
  if (parts.size() < 3) return;
  QWidget* labels = parts[1];
  const std::string code = recordText(record, "LocationCode");
  setLabel(labels, 14, code);
  setLabel(labels, 12, std::to_string(row));
  const long theme = rowTheme(settings(), code);
  auto it = rows_.find(row);
  if (it == rows_.end() || !it->second.panel) return;
  it->second.panel->setUpLayers();
  std::weak_ptr<WeatherPanel> panel = it->second.panel;
  QPointer<WeatherControllerHBN> self(this);
  const int generation = generation_;
  delay(0, [self, generation, panel, theme, condition, isNight, temperatureC] {
    auto p = panel.lock();
    if (!self || self->generation_ != generation || !p || !p->labels()) return;
    self->setUpRowScene(*p, theme, condition, isNight, temperatureC);
  });
}

void WeatherControllerHBN::setUpRowScene(WeatherPanel& panel, long theme,
                                         const std::string& condition, bool isNight,
                                         float temperatureC) {
  panel.loadTheme(theme);
  // The row's colours follow the main view's sky when there is one.
  ApplicationActions* app = application();
  panel.refresh({temperatureC, isNight, condition, false},
                app ? app->weatherController() : nullptr);
}

void WeatherControllerHBN::fetchLocationWeather(const std::string& code, int row, QWidget* cell) {
  // Answers of an earlier load, or for a row that has gone, are dropped.
  QPointer<QWidget> cellRef(cell);
  const int generation = generation_;
  FetchRoad::Owner owner{
      this, [this, generation, cellRef] { return generation_ == generation && cellRef; }};
  fetchPlaceWeather(std::move(owner), code, AttemptPolicy{3, {}, 0},
                    [this, row, cellRef](const Array& answer) {
                      if (!answer.empty()) {
                        *arrWeatherController->content() = answer;
                        arrWeatherController->rearrangeObjects();
                      }
                      // The new report is shown; this starts no further chain.
                      configureLocationRow(row, cellRef, false);
                    });
}

void WeatherControllerHBN::changeRowTheme(QObject* sender) {
  auto* button = qobject_cast<QWidget*>(sender);
  QWidget* panel = button ? button->parentWidget() : nullptr;
  QLabel* rowLabel = labelWithTag(panel, 12);
  if (!rowLabel) return;
  bool ok = false;
  const int row = rowLabel->text().toInt(&ok, 10);
  if (!ok) return;
  if (auto it = sceneViews.find(row); it != sceneViews.end()) it->second->startScene(false);
  QLabel* codeLabel = labelWithTag(panel, 14);
  const std::string code = codeLabel ? codeLabel->text().toStdString() : std::string();
  settings().setInteger(locationThemeKey(code),
                        WeatherPanel::steppedTheme(rowTheme(settings(), code), sender));
  QPointer<WeatherControllerHBN> self(this);
  QPointer<QWidget> cellRef(panel->parentWidget());
  const int generation = generation_;
  delay(WeatherPanelSettings::row().themeReloadAfter, [self, generation, row, cellRef] {
    if (self && self->generation_ == generation && cellRef) {
      self->configureLocationRow(row, cellRef);
    }
  });
}

// ---- Details, search, links ------------------------------------------------------------------

void WeatherControllerHBN::onShowDetails(QObject* sender) {
  // The details lists join the build separately; without them the button does nothing.
  Storyboard* details = Storyboard::named("Details");
  if (!details || !details->hasController("StoryWeatherDetails")) {
    qCWarning(wkAppLog, "The details of a place are not available.");
    return;
  }
  performSegue("showDetails", sender);
  closeLastPresentedOnEscape(this);
}

void WeatherControllerHBN::prepareForSegue(Segue& segue, QObject* sender) {
  if (segue.identifier() == "showDetails") {
    auto* button = qobject_cast<QWidget*>(sender);
    QLabel* code = labelWithTag(button ? button->parentWidget() : nullptr, 14);
    if (code) {
      settings().setString("UVUveraraListPopDetails", code->text().toStdString());
    } else {
      settings().removeObjectForKey("UVUveraraListPopDetails");
    }
    // Named for its place among the windows of the desktop and for a screen reader, not by the
    // program's name (a row that shows no report yet knows no place).
    auto* details = qobject_cast<ViewController*>(segue.destinationController());
    const std::string place =
        code && !code->text().isEmpty() ? placeName(code->text().toStdString()) : std::string();
    if (details)
      details->view()->setWindowTitle(QString::fromStdString(
          place.empty() ? "Weather Details" : place + " \u2013 Weather Details"));
  }
  if (segue.identifier() == "LocateMe" || segue.identifier() == "EditSavedList") {
    // The search and the editor hang over the popover: when one goes, the desktop would hand the
    // keyboard to the main window, and the next town typed would go nowhere.
    // The list may itself be going (it owns the search); then it is no list any more.
    QPointer<QObject> self(this);
    if (QObject* search = segue.destinationController())
      connect(search, &QObject::destroyed, this, [self] {
        if (auto* list = qobject_cast<WeatherControllerHBN*>(self.data())) list->focusSearchField();
      });
  }
  ViewController::prepareForSegue(segue, sender);
}

std::string WeatherControllerHBN::placeName(const std::string& code) {
  if (const auto report = weatherStore().storedWeatherReport(code)) {
    const Dictionary* record = report->empty() ? nullptr : report->front().asDictionary();
    if (std::string name = record ? recordText(*record, "LocationDisplay") : ""; !name.empty())
      return name;
  }
  for (const Value& entry : mArrLists) {
    const Dictionary* saved = entry.asDictionary();
    if (saved && recordText(*saved, "LocationCode") == code)
      return recordText(*saved, "LocationDisplay");
  }
  return code;
}

void WeatherControllerHBN::focusSearchField() {
  QWidget* top = isViewLoaded() ? view()->window() : nullptr;
  if (!top || !top->isVisible() || !searchField) return;
  top->activateWindow();
  searchField->setFocus(Qt::OtherFocusReason);
}

void WeatherControllerHBN::searchLocation(QObject* sender) {
  auto* field = qobject_cast<QLineEdit*>(sender);
  if (!field) return;
  const std::string typed = field->text().toStdString();
  if (typed.empty() || text::graphemeCount(typed) < 3) return;
  QPointer<QLineEdit> fieldRef(field);
  delay(0.1, this, [this, typed, fieldRef] { openLocationSearch(typed, fieldRef); });
}

void WeatherControllerHBN::openLocationSearch(const std::string& typed, QLineEdit* field) {
  settings().setString("UDLocationTXTSearch", typed);
  performSegue("LocateMe", this);
  if (field) field->setText(QString());
}

void WeatherControllerHBN::actLinks(QObject* sender) {
  openLinkForSender(sender, scheduler());
}

void WeatherControllerHBN::onDismissMessage(QObject* sender) {
  auto* view = qobject_cast<QWidget*>(sender);
  if (view && view->window()) view->window()->hide();
}

void WeatherControllerHBN::openListEditor(QObject*) {
  performSegue("EditSavedList", this);
}

// ---- Registration --------------------------------------------------------------------------

void registerSavedListScreens(const ScreenServicesPtr& services,
                              std::function<std::unique_ptr<WeatherControllerHBN>()> make) {
  Storyboard& board = Storyboard::define("HBN");
  board.addViewController("WeatherList", [make, services] {
    std::unique_ptr<WeatherControllerHBN> controller =
        make ? make() : std::make_unique<WeatherControllerHBN>();
    controller->setScreenServices(services);
    controller->setViewBuilder(formViewBuilder<Ui::WeatherListForm>());
    return controller;
  });
  board.addViewController("PopWeatherListDetails", [] {
    auto controller = std::make_unique<DetailsContainer>();
    controller->setViewBuilder([](ViewController*) {
      auto* view = new QWidget;
      view->resize(360, 440);
      setViewIdentifier(view, "PopWeatherListDetailsView");
      return view;
    });
    return controller;
  });
  board.addViewController("SavevUveraraList", [services] { return makeSavedListEditor(services); });
  for (const auto& [segue, destination] : {std::pair{"showDetails", "PopWeatherListDetails"},
                                           std::pair{"EditSavedList", "SavevUveraraList"}}) {
    board.removeSegue("WeatherList", segue);
    board.addSegue({"WeatherList", segue, destination, SegueKind::Sheet, "", ""});
  }
}

}  // namespace wk
