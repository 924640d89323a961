// Links: the maker's pages the interface offers (the review and developer pages in the software
// centre, the social and microblog pages, the web site and the product's page, an e-mail to the
// maker). The bundle identifier picks one of four link sets; every address is product
// configuration in the bundle's Info dictionary under "Links". An address that makes no URL
// with a scheme opens nothing; an operation name that is not one of the operations does nothing.
#pragma once

#include <QObject>
#include <QString>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/menu.h"

namespace wk {

class Scheduler;

class Links {
 public:
  // The link set, 1 to 4, of the main bundle's identifier (lower-cased) by the configured
  // prefixes: the first selects 1, the second 2, the third to fifth 3, none of them 4.
  static int linkSetIndex();
  // "AppID" when it is text, else ""; "PageID" when it is text, else bundleAppID().
  static std::string bundleAppID();
  static std::string bundlePageID();

  // The address an operation opens ("getReview", "getApps", "getFB", "getTwitter", "getSite",
  // "getPage", "getSiteWithAppNameWithName:", "getEmail"); nullopt for any other name. The
  // name argument only counts for "getSiteWithAppNameWithName:".
  static std::optional<std::string> addressForOperation(std::string_view operation,
                                                        std::string_view name = {});
  // Runs an operation now: opens its address.
  static void perform(std::string_view operation, std::string_view name = {});
  // Runs an operation on a later turn of the scheduler's main queue.
  static void performLater(std::string operation, Scheduler& scheduler);
  // The maker's e-mail address of the link set ("Mail", or "Mail4" for set 4).
  static std::string mailAddress();
  // Whether the address makes a URL with a scheme, which the desktop can open.
  static bool isOpenable(std::string_view address);
  // Whether to offer the address: openable, and a web address or one whose scheme the desktop
  // has an application for (a software centre, a mail program).
  static bool isOffered(std::string_view address);
  // Opens an address with the desktop when it is a URL with a scheme; false otherwise.
  static bool openAddress(std::string_view address);
};

// The body of the actLinks: actions: a plain menu item or a button names the operation in its
// identifier, which runs on a later turn. Other senders and empty identifiers do nothing.
void openLinkForSender(QObject* sender, Scheduler& scheduler);

// A menu item that handles its own click: LinkName names an operation (text beginning with
// "get", case-sensitive) or is an address to open.
class MenuItemStyle : public MenuItem {
  Q_OBJECT
  Q_PROPERTY(QString LinkName READ linkNameText WRITE setLinkNameText)

 public:
  explicit MenuItemStyle(std::string title = {}, std::string action = {},
                         std::string keyEquivalent = {});

  std::string LinkName = "getSite";
  // Whatever the interface file wired, the click goes to openLink: on the item itself.
  void awakeFromNib();
  Q_INVOKABLE void openLink(QObject* sender);

 private:
  QString linkNameText() const { return QString::fromStdString(LinkName); }
  void setLinkNameText(const QString& name) { LinkName = name.toStdString(); }
};

}  // namespace wk
