/*
 * Loads the main window from its form and checks its settings, its menu and the styled controls of
 * a second form. Both tests install a delegate on the application before loading, because actions
 * without a target travel along the responder chain to it. The second form is set up by hand:
 * setupUi stores the values and awakeViewsFromNib then has the controls take them up, so the
 * checks must follow both calls.
 */
#include "app/main_interface.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QScrollArea>
#include <QTextEdit>

#include "app_core_fixture.h"
#include "platform/graphics/color_qt.h"
#include "platform/ui/actions.h"
#include "platform/ui/view.h"
#include "platform/ui/window.h"
#include "ui_styled_views.h"
#include "widgets/controls/button.h"
#include "widgets/controls/text_field.h"
#include "widgets/text/text_view_additions.h"
#include "widgets/views/view_categories.h"

namespace wk {
namespace {

class MainInterfaceTest : public testing::AppCoreTest {};

TEST_F(MainInterfaceTest, TheMainWindowComesFromItsFormAndTheMenuReachesTheDelegate) {
  AppDelegate d;
  // The delegate is declared before the window controller, so it is destroyed after it and
  // outlives the window whose actions reach it.
  app.setDelegate(&d);
  std::unique_ptr<WindowController> wc(loadMainInterface(store));
  Window* w = wc->window();
  EXPECT_EQ(app.mainWindow(), w);
  EXPECT_EQ(w->identifier(), "WelkinaryWindow");
  EXPECT_TRUE(w->isVisible());
  EXPECT_TRUE(w->isFrameless());
  EXPECT_TRUE(w->isMovableByWindowBackground());
  EXPECT_EQ(w->frameAutosaveName(), "position");
  EXPECT_EQ(w->frame().size, (Size{360, 440}));
  ASSERT_NE(wc->contentViewController(), nullptr);

  // Without this flag the test would pass the loop silently if the form had no "Quit" action.
  bool quit = false;
  for (QAction* a : w->widget()->actions()) {
    if (a->text() == "Quit") {
      EXPECT_EQ(a->shortcut(), QKeySequence("Ctrl+Q"));
      a->trigger();
      quit = true;
    }
  }
  EXPECT_TRUE(quit);
  EXPECT_EQ(quits, 1);  // "terminate:" went along the responder chain to the delegate
  // With neither target nor sender, a true result means that something on the chain answered the
  // action.
  EXPECT_TRUE(sendAction(nullptr, "hotKeyOne", nullptr));
}

// Forms loaded once the program has started set the view members by name; the controls read
// them when they wake up.
TEST_F(MainInterfaceTest, FormsLoadedAfterStartUpSetTheViewMembers) {
  AppDelegate d;
  app.setDelegate(&d);
  std::unique_ptr<WindowController> wc(loadMainInterface(store));
  QWidget root;
  Ui::StyledViewsForm form;
  form.setupUi(&root);
  awakeViewsFromNib(&root);

  EXPECT_DOUBLE_EQ(cornerRadius(form.button), 8.25);
  EXPECT_EQ(borderWidth(form.button), 2);
  EXPECT_EQ(toQColor(form.button->borderColorBack), QColor(0, 0, 255));  // read at wake-up
  EXPECT_EQ(form.button->alphaBack, 0.75);
  EXPECT_EQ(toQColor(form.field->borderColorBack), QColor(200, 0, 0));
  EXPECT_EQ(form.scroll->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(textViewPadding(form.textView), QSizeF(6, 4));
  EXPECT_EQ(toQColor(background(form.panel)), QColor(40, 120, 200));
  EXPECT_EQ(cornerRadius(form.panel), 12);
}

}  // namespace
}  // namespace wk
