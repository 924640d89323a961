// The registration the program runs (src/product.cpp) with the shipped bundle
// (resources/Info.json): every screen the interface reaches can be made, every menu item shown
// has someone to take its action along the real responder chain, and every configured link is
// an address with a scheme.
#include <gtest/gtest.h>

#include <QUrl>
#include <string>

#include "product_fixture.h"

#include "platform/ui/actions.h"
#include "platform/ui/storyboard.h"
#include "screens/links.h"

namespace wk {
namespace {

TEST_F(ProductTest, EveryScreenTheInterfaceReachesCanBeMade) {
  const struct {
    const char* storyboard;
    const char* controller;
  } screens[] = {
      {"Main", "WeatherController"},
      {"HBN", "HBN"},
      {"HBN", "WeatherList"},
      {"HBN", "SavevUveraraList"},
      {"Details", "StoryWeatherDetails"},
      {"Main", "WelcomeStory"},
  };
  for (const auto& s : screens) {
    SCOPED_TRACE(std::string(s.storyboard) + "/" + s.controller);
    Storyboard* board = Storyboard::named(s.storyboard);
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(board->hasController(s.controller));
    std::unique_ptr<ViewController> made(board->instantiateViewController(s.controller));
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made->view(), nullptr);
    if (std::string(s.controller) == "HBN") {
      // The tray popover's view is a weather view that publishes nothing of its own.
      EXPECT_NE(qobject_cast<WeatherControllerBase*>(made.get()), nullptr);
      EXPECT_EQ(identifierOf(made->view()), "WinStatus");
    }
  }
  const struct {
    const char *storyboard, *source, *segue;
  } segues[] = {
      {"Main", "WeatherController", "LocateMe"},
      {"Main", "WeatherController", "CallWelcomeStory"},
      {"Main", "WeatherController", "ShowWeatherDetails"},
      {"HBN", "WeatherList", "showDetails"},
      {"HBN", "WeatherList", "LocateMe"},
      {"HBN", "WeatherList", "EditSavedList"},
  };
  for (const auto& s : segues) {
    SCOPED_TRACE(std::string(s.source) + " " + s.segue);
    Storyboard* board = Storyboard::named(s.storyboard);
    ASSERT_NE(board, nullptr);
    const Storyboard::SegueSpec* segue = board->segue(s.source, s.segue);
    ASSERT_NE(segue, nullptr);
    EXPECT_TRUE(board->hasController(segue->destination)) << segue->destination;
  }
}

TEST_F(ProductTest, EveryMenuItemShownHasAReceiver) {
  WeatherController& main = loadMain();
  // The application menu: no targets, so the responder chain of the running program decides.
  std::unique_ptr<Menu> menu = makeApplicationMenu();
  int shown = 0;
  for (MenuItem* item : menu->items()) {
    if (item->isSeparatorItem() || item->isHidden()) continue;
    ++shown;
    EXPECT_NE(receiverForAction(item->target(), item->action(), item), nullptr) << item->title();
  }
  EXPECT_NE(menu->itemWithTitle("Show or Hide Weather"), nullptr);
  EXPECT_GE(shown, 3);  // show or hide, the software centre page and Quit at least
  // Without a page that listens, Preferences would do nothing; the hot keys only log.
  EXPECT_TRUE(menu->itemWithTitle("Preferences…")->isHidden());
  EXPECT_TRUE(menu->itemWithTitle("Hot Key One")->isHidden());

  ASSERT_NE(main.menuOptions, nullptr);
  main.refreshOptionsMenu();
  std::vector<MenuItem*> items = main.menuOptions->items();
  for (std::size_t i = 0; i < items.size(); ++i) {
    MenuItem* item = items[i];
    if (item->isSeparatorItem() || item->isHidden()) continue;
    if (item->hasSubmenu()) {
      for (MenuItem* sub : item->submenu()->items()) items.push_back(sub);
      continue;
    }
    EXPECT_NE(receiverForAction(item->target(), item->action(), item), nullptr) << item->title();
  }
}

TEST_F(ProductTest, EveryConfiguredLinkIsAnAddressWithAScheme) {
  const auto isAddress = [](const std::string& text) {
    const QUrl url(QString::fromStdString(text), QUrl::StrictMode);
    return url.isValid() && !url.scheme().isEmpty();
  };
  int configured = 0;
  for (int tag = 1; tag <= 3; ++tag) {
    const std::string link =
        Bundle::main().infoString("HelpLink" + std::to_string(tag)).value_or("");
    if (link.empty()) continue;
    ++configured;
    EXPECT_TRUE(isAddress(link)) << link;
    EXPECT_EQ(AppDelegate::helpLink(tag), link);
  }
  EXPECT_GE(configured, 1);  // the software centre's page of the application
  EXPECT_EQ(AppDelegate::helpLink(1), "appstream://" + Bundle::main().identifier());
  if (AppDelegate::hasSupportAddress()) {
    EXPECT_TRUE(isAddress(delegate->supportMailUrl()));
  }
  for (const char* operation :
       {"getSite", "getPage", "getApps", "getReview", "getFB", "getTwitter", "getEmail"}) {
    const auto address = Links::addressForOperation(operation);
    if (address && !address->empty()) {
      EXPECT_TRUE(isAddress(*address)) << operation;
    }
  }
}

}  // namespace
}  // namespace wk
