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
  EXPECT_GE(shown, 3);  // show or hide, the product and home pages and Quit at least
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
  for (const char* operation :
       {"getSite", "getPage", "getApps", "getReview", "getFB", "getTwitter", "getEmail"}) {
    const auto address = Links::addressForOperation(operation);
    if (address && !address->empty()) {
      EXPECT_TRUE(isAddress(*address)) << operation;
    }
  }
}

// The application menu's help items and the options menu's links name the same pages and
// address, from the one link configuration; the software centre's page and the e-mail items
// show only where the desktop has an application for their scheme.
TEST_F(ProductTest, TheApplicationMenuAndTheOptionsMenuOfferTheSamePages) {
  WeatherController& main = loadMain();
  ASSERT_NE(main.menuOptions, nullptr);
  const struct {
    const char* helpItem;
    int tag;
    const char* link;
    const char* scheme;
  } pairs[] = {
      {"Software Centre Page", 1, "getReview", "appstream"},
      {"Product Page", 2, "getPage", nullptr},
      {"Home Page", 3, "getSite", nullptr},
      {"Support E-mail", 0, "getEmail", "mailto"},
  };
  for (const bool handlers : {true, false}) {
    SCOPED_TRACE(handlers ? "with a software centre and a mail program" : "without them");
    Workspace::shared().setSchemeHandled("appstream", handlers);
    Workspace::shared().setSchemeHandled("mailto", handlers);
    std::unique_ptr<Menu> help = makeApplicationMenu();
    main.refreshOptionsMenu();
    Menu* links = main.menuOptions->itemWithTitle("Links")->submenu();
    for (const auto& p : pairs) {
      SCOPED_TRACE(p.helpItem);
      MenuItem* item = help->itemWithTitle(p.helpItem);
      MenuItem* link = nullptr;
      for (MenuItem* candidate : links->items())
        if (candidate->identifier() == p.link) link = candidate;
      ASSERT_NE(item, nullptr);
      ASSERT_NE(link, nullptr);
      const bool offered = handlers || !p.scheme;
      EXPECT_EQ(item->isHidden(), !offered);
      EXPECT_EQ(link->isHidden(), !offered);
      if (!offered) continue;
      if (p.tag) {
        EXPECT_EQ(AppDelegate::helpLink(p.tag), Links::addressForOperation(p.link));
      } else {
        EXPECT_TRUE(delegate->supportMailUrl().starts_with("mailto:" + Links::mailAddress() + "?"));
        EXPECT_FALSE(Links::mailAddress().empty());
      }
    }
  }
  // The software centre's address names the application as installed, case and all.
  EXPECT_EQ(Links::addressForOperation("getReview"), "appstream://" + Bundle::main().identifier());
  EXPECT_EQ(Bundle::main().identifier(), "org.welkinary.Welkinary");
}

}  // namespace
}  // namespace wk
