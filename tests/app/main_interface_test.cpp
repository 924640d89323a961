#include "app/main_interface.h"

#include <gtest/gtest.h>

#include <QAction>

#include "app_core_fixture.h"
#include "platform/ui/actions.h"
#include "platform/ui/window.h"

namespace wk {
namespace {

class MainInterfaceTest : public testing::AppCoreTest {};

TEST_F(MainInterfaceTest, TheMainWindowComesFromItsFormAndTheMenuReachesTheDelegate) {
  AppDelegate d;
  app.setDelegate(&d);
  std::unique_ptr<WindowController> wc(loadMainInterface());
  Window* w = wc->window();
  EXPECT_EQ(app.mainWindow(), w);
  EXPECT_EQ(w->identifier(), "WelkinaryWindow");
  EXPECT_TRUE(w->isVisible());
  EXPECT_TRUE(w->isFrameless());
  EXPECT_TRUE(w->isMovableByWindowBackground());
  EXPECT_EQ(w->frameAutosaveName(), "position");
  EXPECT_EQ(w->frame().size, (Size{360, 440}));
  ASSERT_NE(wc->contentViewController(), nullptr);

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
  EXPECT_TRUE(sendAction(nullptr, "hotKeyOne", nullptr));
}

}  // namespace
}  // namespace wk
