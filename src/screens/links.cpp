/*
 * Turns an operation name into an address and hands it to the desktop. The bundle identifier
 * selects a link set, the set selects texts from the bundle's configuration, and those are joined
 * into the address, which is opened only if it has a scheme. Clicks that name an operation pass
 * through a scheduler first, while a menu item holding a plain address opens it at once. Nothing
 * is cached, so each call reads the configuration again.
 */
#include "screens/links.h"

#include <QAbstractButton>
#include <QUrl>

#include "platform/core/bundle.h"
#include "platform/net/url.h"
#include "platform/text/text.h"
#include "platform/ui/actions.h"
#include "platform/ui/view.h"
#include "platform/workspace/workspace.h"
#include "shared/globals.h"

namespace wk {

namespace {

// The bundle's link configuration (the Info dictionary's "Links"); absent when it has none.
Value linkConfiguration() {
  const auto& info = Bundle::main().infoDictionary();
  if (!info) return Value();
  auto it = info->find("Links");
  return it == info->end() ? Value() : it->second;
}

// A text of the link configuration; "" when it has none.
std::string linkText(std::string_view key) {
  const Value links = linkConfiguration();
  const std::string* text = links[key].asString();
  return text ? *text : std::string();
}

// An index past the end and an entry that is not text both give "", so callers need no check of
// the list's length.
std::string linkListText(std::string_view key, std::size_t index) {
  const Value links = linkConfiguration();
  const Array* list = links[key].asArray();
  if (!list || index >= list->size()) return {};
  const std::string* text = (*list)[index].asString();
  return text ? *text : std::string();
}

// Set 3 has no site of its own and uses its social page, so "getPage" in that set appends the page
// ID to that address.
std::string siteAddress(int set) {
  switch (set) {
    case 1:
      return linkText("Site1");
    case 2:
      return linkText("Site2");
    case 3:
      return linkText("SocialPageA");
    default:
      return linkText("Site4");
  }
}

}  // namespace

// The first match wins, so a longer prefix must come before a shorter one it begins with. Only the
// identifier is lower-cased here, so prefixes have to be configured in lower case.
int Links::linkSetIndex() {
  const std::string id = text::lower(Bundle::main().identifier());
  static constexpr int kSetOfPrefix[] = {1, 2, 3, 3, 3};
  for (std::size_t i = 0; i < 5; ++i) {
    const std::string prefix = linkListText("IdentifierPrefixes", i);
    // Every text starts with an empty prefix, so without this test a missing entry would match at
    // once.
    if (!prefix.empty() && id.starts_with(prefix)) return kSetOfPrefix[i];
  }
  return 4;
}

std::string Links::bundleAppID() {
  return Bundle::main().infoString("AppID").value_or("");
}

std::string Links::bundlePageID() {
  if (auto page = Bundle::main().infoString("PageID")) return *page;
  return bundleAppID();
}

std::optional<std::string> Links::addressForOperation(std::string_view operation,
                                                      std::string_view name) {
  const int set = linkSetIndex();
  if (operation == "getReview") {
    return linkText("ReviewPrefix") + bundleAppID() + linkText("ReviewSuffix");
  }
  // Sets count from 1 and the list from 0: set 3 reads entry 2.
  if (operation == "getApps") return linkListText("AppsPages", std::size_t(set - 1));
  if (operation == "getFB") {
    return linkText(set == 3 ? "SocialPageA" : set == 2 ? "SocialPageB" : "SocialPageC");
  }
  if (operation == "getTwitter") return linkText(set == 3 ? "MicroblogPage" : "SocialPageC");
  if (operation == "getSite") return siteAddress(set);
  if (operation == "getPage") return siteAddress(set) + "/" + bundlePageID();
  // The name is joined without a separator, unlike the page ID in "getPage".
  if (operation == "getSiteWithAppNameWithName:") {
    return set == 4 ? siteAddress(4) + std::string(name) : siteAddress(set);
  }
  if (operation == "getEmail") {
    return "mailto:" + mailAddress() +
           "?Subject=" + Bundle::main().infoString("CFBundleName").value_or("");
  }
  return std::nullopt;
}

std::string Links::mailAddress() {
  return linkText(linkSetIndex() == 4 ? "Mail4" : "Mail");
}

bool Links::isOffered(std::string_view address) {
  std::optional<QUrl> url = urlReferenceFromText(address);
  if (!url || url->scheme().isEmpty()) return false;
  return Workspace::shared().handlesScheme(url->scheme().toStdString()).value_or(false);
}

bool Links::isOpenable(std::string_view address) {
  std::optional<QUrl> url = urlReferenceFromText(address);
  return url && !url->scheme().isEmpty();
}

// True means that the address was handed over, not that anything opened it.
bool Links::openAddress(std::string_view address) {
  if (!isOpenable(address)) return false;
  Workspace::shared().openUrl(std::string(address));
  return true;
}

void Links::perform(std::string_view operation, std::string_view name) {
  if (auto address = addressForOperation(operation, name)) openAddress(*address);
}

// The lambda owns its copy of the text, since it runs after the caller has returned. No name is
// passed on, so "getSiteWithAppNameWithName:" in set 4 gives the bare site address.
void Links::performLater(std::string operation, Scheduler& scheduler) {
  scheduler.schedule(Queue::main(), Nanos(0),
                     [operation = std::move(operation)] { perform(operation); });
}

void openLinkForSender(QObject* sender, Scheduler& scheduler) {
  if (!sender) return;
  // The exact class name is compared, which keeps out subclasses such as MenuItemStyle that handle
  // their own click. Buttons of any subclass pass the cast.
  const bool plainItem = std::string_view(sender->metaObject()->className()) == "wk::MenuItem";
  if (!plainItem && !qobject_cast<QAbstractButton*>(sender)) return;
  std::string operation = identifierOf(sender);
  if (operation.empty()) return;
  Links::performLater(std::move(operation), scheduler);
}

MenuItemStyle::MenuItemStyle(std::string title, std::string action, std::string keyEquivalent)
    : MenuItem(std::move(title), std::move(action), std::move(keyEquivalent)) {}

// Replaces the action given to the constructor, and has to run after the loader's wiring to have
// the last word.
void MenuItemStyle::awakeFromNib() {
  setAction("openLink:");
  setTarget(this);
}

void MenuItemStyle::openLink(QObject*) {
  // The default "getSite" is run as an operation. A text such as "getaway" also takes this branch
  // and then does nothing, as no operation has that name.
  if (LinkName.starts_with("get")) {
    // Made by the interface loader, the item has no services: the scheduler of its menu tree.
    Links::performLater(LinkName, viewScheduler(this));
  } else {
    Links::openAddress(LinkName);
  }
}

}  // namespace wk
