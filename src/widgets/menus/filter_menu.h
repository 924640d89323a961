// A menu whose first item is a small search field. While the menu is open the user types
// without clicking the field: key presses are caught before the menu handles them, appended
// to the query (Backspace takes the last character off), and the other items are hidden unless
// their titles hold the query in any letter case. Keys with Control, Alt or Meta, the
// navigation and function keys, Return, Tab, Space and Escape always reach the menu. Key
// equivalents of all items are blanked while a query is present, so typed letters never
// trigger them, and are put back by position when it is cleared; closing the menu clears the
// query. The filter works on the Menu model; toFilterQMenu shows it with the field on top.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/menu.h"

class QKeyEvent;
class QMenu;
class QWidgetAction;

namespace wk {

class LumMenuWithFilter;

// True for the keys the filter never takes (Qt key codes).
bool isFilterPassThroughKey(int qtKey);

class LumFilterMenuItem : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString title READ titleQ WRITE setTitleQ)

 public:
  explicit LumFilterMenuItem(LumMenuWithFilter* menu = nullptr, QWidget* parent = nullptr);
  ~LumFilterMenuItem() override;

  std::string title() const { return m_Title->text().toStdString(); }
  void setTitle(const std::string& title) { m_Title->setText(QString::fromStdString(title)); }
  QLineEdit* queryField() const { return m_Query; }
  std::string query() const { return m_Query->text().toStdString(); }

  // Whether the key press was taken for the query (the menu never sees it then).
  bool processInterceptedEvent(const QKeyEvent& event);
  // Changes the query; the menu hears of it at the scheduler's next turn.
  void setQuery(const QString& text);
  // Hands the query to the menu.
  void fireNotification();
  void updateVisibility() {}
  bool isIntercepting() const { return intercepted_ != nullptr; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  QString titleQ() const { return m_Title->text(); }
  void setTitleQ(const QString& t) { m_Title->setText(t); }
  void viewDidMoveToWindow(bool inWindow);
  void controlTextDidChange();

  QLabel* m_Title;
  QLineEdit* m_Query;
  QPointer<QWidget> intercepted_;
  QPointer<LumMenuWithFilter> menu_;
};

class LumMenuWithFilter : public Menu {
  Q_OBJECT

 public:
  // Item 0 is the search field's item, titled like the menu.
  explicit LumMenuWithFilter(std::string title = {}, QObject* parent = nullptr);
  ~LumMenuWithFilter() override;

  LumFilterMenuItem* filterItemView() const { return view_; }
  const std::optional<std::string>& filter() const { return m_Filter; }
  const std::vector<std::string>& recordedKeyEquivalents() const { return m_KeyEquivalents; }
  bool keyEquivalentsHidden() const { return m_KeyEquivalentsHidden; }

  void updateFilter(const std::string& query);
  bool validateItem(const MenuItem& item) const;
  void updateEquivalents();

  MenuItem* highlightedItem() const { return highlighted_; }
  void higlightCustomItem(MenuItem* item);

  // A QMenu showing the model with the search field as its first row; it follows the model.
  QMenu* toFilterQMenu(QWidget* parent = nullptr);

 private:
  void syncShownMenus();

  std::optional<std::string> m_Filter;
  std::vector<std::string> m_KeyEquivalents;
  bool m_KeyEquivalentsHidden = false;
  LumFilterMenuItem* view_;  // owned by fieldAction_
  QWidgetAction* fieldAction_;
  QPointer<MenuItem> highlighted_;
  std::vector<QPointer<QMenu>> shown_;
};

}  // namespace wk
