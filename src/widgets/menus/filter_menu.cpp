/*
 * Adds a search row to the top of a menu and hides the items whose titles do not contain the typed
 * text. While the row is showing it filters the key presses of the popup around it, turning typed
 * characters into a query and leaving navigation keys to the popup. The query goes to the menu's
 * updateFilter, which hides items, removes or restores key equivalents and moves the highlight.
 * Item 0 of the menu is a placeholder for the search row, so filtering starts at item 1.
 */
#include "widgets/menus/filter_menu.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QWidgetAction>
#include <algorithm>

#include "platform/core/console.h"
#include "platform/core/scheduler.h"
#include "platform/ui/view.h"
#include "widgets/controllers/small_controllers.h"

namespace wk {

// Keys the menu keeps for itself. Space is among them, so a query gets a space only when the field
// is edited directly; Backspace is absent because it shortens the query.
bool isFilterPassThroughKey(int k) {
  switch (k) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Space:
    case Qt::Key_Escape:
    case Qt::Key_Clear:
    case Qt::Key_Help:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
      return true;
    default:
      return k >= Qt::Key_F1 && k <= Qt::Key_F35;
  }
}

// ---- the search field row ----

LumFilterMenuItem::LumFilterMenuItem(LumMenuWithFilter* menu, QWidget* parent)
    : QWidget(parent), m_Title(new QLabel(this)), m_Query(new QLineEdit(this)), menu_(menu) {
  resize(220, 30);
  QFont titleFont = m_Title->font();
  titleFont.setBold(true);
  titleFont.setPointSizeF(12);
  m_Title->setFont(titleFont);
  m_Title->setEnabled(false);
  QFont queryFont = m_Query->font();
  queryFont.setBold(true);
  queryFont.setPointSizeF(10);
  m_Query->setFont(queryFont);
  m_Query->setPlaceholderText("find...");
  // Needed to catch Tab in eventFilter before the field handles it.
  m_Query->installEventFilter(this);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(21, 0, 10, 1);
  row->addWidget(m_Title);
  row->addWidget(m_Query, 1);
  // Direct edits in the field reach the menu at once.
  connect(m_Query, &QLineEdit::textEdited, this, [this] { controlTextDidChange(); });
}

LumFilterMenuItem::~LumFilterMenuItem() {
  viewScheduler(this).cancelPerforms(this);
}

bool LumFilterMenuItem::processInterceptedEvent(const QKeyEvent& event) {
  // The field being edited directly handles its own keys.
  if (m_Query->hasFocus()) return false;
  if (event.type() != QEvent::KeyPress) return false;
  const int k = event.key();
  if (isFilterPassThroughKey(k)) return false;
  // Shift is not in the list, so capitals still reach the query.
  if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  const QString q = m_Query->text();
  // Consumed even when there is nothing left to remove, so the popup does not see it.
  if (k == Qt::Key_Backspace) {
    if (!q.isEmpty()) setQuery(q.chopped(1));
    return true;
  }
  const QString typed = event.text();
  // A lone Shift has empty text and leaves here; the size test must come first, as at(0) needs a
  // character.
  if (typed.toUcs4().size() != 1 || !typed.at(0).isPrint()) return false;
  setQuery(q + typed);
  return true;
}

void LumFilterMenuItem::setQuery(const QString& text) {
  if (text == m_Query->text()) return;
  // setText does not emit textEdited, so the menu has to be told separately. Cancelling first
  // merges quick changes: "a" then "ab" before the step runs filters once, with the query read at
  // that moment.
  m_Query->setText(text);
  viewScheduler(this).cancelPerforms(this, "fireNotification");
  // Held weakly, as the destructor's cancel may not reach the scheduler the step went to.
  viewScheduler(this).perform(this, "fireNotification", Nanos(0),
                              [self = QPointer<LumFilterMenuItem>(this)] {
                                if (self) self->fireNotification();
                              });
  updateVisibility();
}

void LumFilterMenuItem::fireNotification() {
  if (menu_) menu_->updateFilter(query());
}

void LumFilterMenuItem::controlTextDidChange() {
  updateVisibility();
  fireNotification();
}

// Watches two objects: the query field, where Tab alone is taken, and the popup, whose keys go to
// processInterceptedEvent. Returning true stops the key from going further.
bool LumFilterMenuItem::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  if (watched == m_Query) {
    // Tab hands the focus back to the menu, so typing goes through the interception again.
    if (key->key() != Qt::Key_Tab) return false;
    if (QWidget* w = window()) w->setFocus();
    m_Query->clearFocus();
    return true;
  }
  return watched == intercepted_ && processInterceptedEvent(*key);
}

void LumFilterMenuItem::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  viewDidMoveToWindow(true);
}

void LumFilterMenuItem::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  viewDidMoveToWindow(false);
  // A closed menu starts afresh: every item visible, every key equivalent back.
  viewScheduler(this).cancelPerforms(this, "fireNotification");
  if (!m_Query->text().isEmpty()) {
    // clear() does not emit textEdited either, so the empty query is passed on by hand.
    m_Query->clear();
    fireNotification();
  }
}

void LumFilterMenuItem::viewDidMoveToWindow(bool inWindow) {
  // Detaches from the previous popup first, so one popup at a time feeds the query.
  if (intercepted_) intercepted_->removeEventFilter(this);
  intercepted_ = nullptr;
  if (!inWindow) return;
  QWidget* w = window();
  if (w == this || !qobject_cast<QMenu*>(w)) {
    consolePrint("Sorry, but LumMenuWithFilter was designed to work with NSCarbonMenuWindow.");
    return;
  }
  w->installEventFilter(this);
  intercepted_ = w;
}

// ---- the menu ----

LumMenuWithFilter::LumMenuWithFilter(std::string title, QObject* parent)
    : Menu(title, parent),
      view_(new LumFilterMenuItem(this)),
      fieldAction_(new QWidgetAction(this)) {
  view_->setTitle(title);
  // The search row is dark whatever the menu around it: it paints its own dark background.
  setVibrantDarkAppearance(view_);
  view_->setAutoFillBackground(true);
  // The action takes ownership of the row, which was created without a parent.
  fieldAction_->setDefaultWidget(view_);
  // Item 0, the placeholder that the loops from 1 skip and syncShownMenus hides.
  addItemWithTitle(title, {});
}

LumMenuWithFilter::~LumMenuWithFilter() = default;

bool LumMenuWithFilter::validateItem(const MenuItem& item) const {
  if (!m_Filter || m_Filter->empty()) return true;
  // Separators and disabled items disappear while a filter is set. Otherwise any part of the title
  // may match: "op" keeps both "Open" and "Copy".
  if (item.isSeparatorItem() || !item.isEnabled()) return false;
  return QString::fromStdString(item.title())
      .contains(QString::fromStdString(*m_Filter), Qt::CaseInsensitive);
}

void LumMenuWithFilter::updateFilter(const std::string& query) {
  m_Filter = query;
  for (std::size_t i = 1; i < numberOfItems(); ++i) {
    MenuItem* item = itemAtIndex(i);
    item->setHidden(!validateItem(*item));
  }
  updateEquivalents();
  // The highlight stays if its item survived the filter; otherwise it moves to the first visible,
  // enabled item, or is cleared when there is none.
  if (highlighted_ && !highlighted_->isHidden() && highlighted_->menu() == this) return;
  MenuItem* first = nullptr;
  for (std::size_t i = 1; i < numberOfItems() && !first; ++i) {
    MenuItem* item = itemAtIndex(i);
    if (!item->isHidden() && item->isEnabled()) first = item;
  }
  higlightCustomItem(first);
}

void LumMenuWithFilter::updateEquivalents() {
  // Saved before anything is blanked, one entry per item including item 0, so that positions match
  // on restoring.
  if (m_KeyEquivalents.empty())
    for (MenuItem* item : items()) m_KeyEquivalents.push_back(item->keyEquivalent());
  const bool noFilter = !m_Filter || m_Filter->empty();
  // The flag limits the work to changes of state: going from "a" to "ab" touches nothing, and
  // clearing the query restores the saved equivalents.
  if (noFilter && m_KeyEquivalentsHidden) {
    const std::size_t n = std::min(numberOfItems(), m_KeyEquivalents.size());
    for (std::size_t i = 0; i < n; ++i) itemAtIndex(i)->setKeyEquivalent(m_KeyEquivalents[i]);
    m_KeyEquivalentsHidden = false;
  } else if (!noFilter && !m_KeyEquivalentsHidden) {
    for (MenuItem* item : items()) item->setKeyEquivalent({});
    m_KeyEquivalentsHidden = true;
  }
}

void LumMenuWithFilter::higlightCustomItem(MenuItem* item) {
  highlighted_ = item;
  const auto index = item ? indexOfItem(item) : std::nullopt;
  for (const auto& qmenu : shown_) {
    if (!qmenu) continue;
    const QList<QAction*> actions = qmenu->actions();
    // Row 0 is the field; item i is the action after it.
    const auto row = index ? qsizetype(*index) + 1 : qsizetype(-1);
    // Item 2 is action 3, for example. No item, or a row beyond the popup's actions, clears the
    // active action.
    qmenu->setActiveAction(row >= 0 && row < actions.size() ? actions[row] : nullptr);
  }
}

// Repairs each living popup after its rows change: the search row goes back to the front and the
// placeholder is hidden again. Running it twice adds nothing.
void LumMenuWithFilter::syncShownMenus() {
  std::erase_if(shown_, [](const QPointer<QMenu>& m) { return m.isNull(); });
  for (const auto& qmenu : shown_) {
    QList<QAction*> actions = qmenu->actions();
    if (actions.isEmpty() || actions.front() != fieldAction_) {
      // With no actions, the null position appends. The list is read again because the insertion
      // moves the placeholder to index 1.
      qmenu->insertAction(actions.isEmpty() ? nullptr : actions.front(), fieldAction_);
      actions = qmenu->actions();
    }
    // The field stands for item 0, whose own row stays out of sight.
    if (actions.size() > 1) actions[1]->setVisible(false);
    // An open menu fits the rows left showing.
    if (qmenu->isVisible()) qmenu->adjustSize();
  }
}

QMenu* LumMenuWithFilter::toFilterQMenu(QWidget* parent) {
  QMenu* qmenu = toQMenu(parent);
  shown_.emplace_back(qmenu);
  syncShownMenus();
  // After the QMenu's own updates, which rebuild or refresh its rows.
  connect(this, &Menu::itemsChanged, qmenu, [this] { syncShownMenus(); });
  connect(this, &Menu::itemChanged, qmenu, [this] { syncShownMenus(); });
  // Keeps highlighted_ in step with the pointer and arrow keys, reversing the offset: action 3 is
  // item 2. The search row (0) or an action not in this popup (-1) clears it.
  connect(qmenu, &QMenu::hovered, this, [this, qmenu](QAction* action) {
    const auto row = qmenu->actions().indexOf(action);
    highlighted_ = row >= 1 ? itemAtIndex(std::size_t(row - 1)) : nullptr;
  });
  return qmenu;
}

}  // namespace wk
