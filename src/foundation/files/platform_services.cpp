/*
 * Connects text to the desktop: it finds links, asks for a line of input and fills the clipboard.
 * Link detection runs a broad pattern over the UTF-16 text, trims what belongs to the sentence
 * from each match, adds a missing scheme and keeps what Qt accepts as a URL.
 */
#include "foundation/files/platform_services.h"

#include <QClipboard>
#include <QGuiApplication>
#include <algorithm>

#include "platform/core/console.h"
#include "platform/text/text.h"
#include "platform/ui/alert.h"

namespace wk {

namespace {

// A scheme or "www." followed by anything but blanks and the characters that end a link in
// prose, or an e-mail address.
constexpr std::string_view kLinkPattern =
    R"((?i)\b(?:[a-z][a-z0-9+.\-]*://|www\.)[^\s<>"]+)"
    R"(|\b[a-z0-9._%+\-]+@[a-z0-9\-]+(?:\.[a-z0-9\-]+)*\.[a-z]{2,}\b)";

// Drops sentence punctuation after a link, and a closing bracket that opens nowhere in it.
std::u16string_view trimLinkEnd(std::u16string_view link) {
  // Counts in the link as already shortened, since it is captured by reference. From "a_(b))." the
  // full stop goes first, then the bracket without a partner, and "a_(b)" remains.
  auto count = [&](char16_t c) { return std::count(link.begin(), link.end(), c); };
  while (!link.empty()) {
    char16_t last = link.back();
    bool strip = std::u16string_view(u".,;:!?'\"").find(last) != std::u16string_view::npos ||
                 (last == u')' && count(u'(') < count(u')')) ||
                 (last == u']' && count(u'[') < count(u']'));
    if (!strip) break;
    link.remove_suffix(1);
  }
  return link;
}

}  // namespace

std::vector<QUrl> extractURLs(std::string_view text) {
  std::u16string utf16 = text::toUtf16(text);
  auto ranges = text::regexMatchRanges(utf16, kLinkPattern);
  // No result means that the search itself failed; a text without links gives an empty list and no
  // message.
  if (!ranges) {
    consolePrint("The link detector could not search the text.");
    return {};
  }
  std::vector<QUrl> urls;
  for (const text::Utf16Range& range : *ranges) {
    std::u16string_view link =
        trimLinkEnd(std::u16string_view(utf16).substr(range.location, range.length));
    QString linkText = QString::fromUtf16(link.data(), static_cast<qsizetype>(link.size()));
    if (linkText.startsWith(u"www.", Qt::CaseInsensitive))
      linkText.prepend(u"http://");
    else if (!linkText.contains(u"://"))
      linkText.prepend(u"mailto:");
    QUrl url(linkText, QUrl::TolerantMode);
    if (url.isValid() && !url.scheme().isEmpty()) urls.push_back(url);
  }
  return urls;
}

std::string alertInput(std::string title, std::string question, std::string defaultValue,
                       std::string firstButtonStr) {
  Alert alert;
  alert.addButton(std::move(firstButtonStr));
  alert.addButton("Cancel");
  alert.setMessageText(std::move(title));
  alert.setInformativeText(std::move(question));
  alert.setTextInput({}, std::move(defaultValue));
  // Cancelling and confirming an empty field both give "", so a caller cannot tell them apart.
  if (alert.runModal() != ModalResponse::FirstButton) return {};
  return alert.inputValue();
}

void copyToPasteboard(std::string_view text) {
  // The cast also gives null when there is no application object at all.
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->clear();
  clipboard->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

}  // namespace wk
