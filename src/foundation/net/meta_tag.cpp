/*
 * Extracts an image address from a page's HTML by cutting the text at fixed markers instead of
 * parsing it. getMetaTag makes a URL of the address, has the reader fetch the bytes, isolates the
 * head and tries three extractors in turn until one gives a non-empty value.
 */
#include "foundation/net/meta_tag.h"

#include <vector>

#include "foundation/text/string_members.h"
#include "platform/net/url.h"
#include "platform/net/url_session.h"

namespace wk {
namespace {

constexpr std::string_view kQuotedContent = "content=\"";
constexpr std::string_view kClosingImage = "itemprop=\"image\">";
constexpr std::string_view kOpenImage = "itemprop=\"image\"";

// Cuts at every occurrence and keeps empty pieces, so that piece 1 is always the text after
// the first occurrence.
std::vector<std::string_view> pieces(std::string_view text, std::string_view marker) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  for (std::size_t at = text.find(marker); at != std::string_view::npos;
       at = text.find(marker, start)) {
    out.push_back(text.substr(start, at - start));
    start = at + marker.size();
  }
  // The tail is pushed even when the marker never occurs, so the result holds at least one piece
  // and callers may take [0] or back() unchecked.
  out.push_back(text.substr(start));
  return out;
}

std::string_view openGraphValue(std::string_view head) {
  auto afterTag = pieces(head, "og:image");
  if (afterTag.size() < 2) return {};
  auto afterContent = pieces(afterTag[1], kQuotedContent);
  if (afterContent.size() < 2) return {};
  return pieces(afterContent[1], "\"")[0];
}

std::string_view closingMarkedValue(std::string_view head) {
  auto parts = pieces(head, kClosingImage);
  if (parts.size() < 2) return {};
  // Here the content stands before the marker, so the last piece is the one nearest to it.
  return pieces(pieces(parts[0], kQuotedContent).back(), "\"")[0];
}

std::string_view openMarkedValue(std::string_view head) {
  auto parts = pieces(head, kOpenImage);
  if (parts.size() < 2) return {};
  auto afterContent = pieces(parts[1], "content=");
  if (afterContent.size() < 2) return {};
  // Here the content follows the marker and runs to the next space, or to the end of the piece
  // when there is none.
  return pieces(afterContent[1], " ")[0];
}

bool isAscii(const Bytes& bytes) {
  for (std::uint8_t b : bytes.data) {
    if (b >= 0x80) return false;
  }
  return true;
}

}  // namespace

std::optional<Bytes> readWebPage(UrlSession& session, const QUrl& url) {
  UrlRequest request;
  request.url = url;
  request.timeoutInterval = 15;
  request.maxBytes = 2 * 1024 * 1024;
  request.webOnly = true;
  return session.contentsOfUrl(request);
}

std::string getMetaTag(std::string_view pageAddress, const PageReader& read) {
  const std::string argument(pageAddress);
  std::optional<QUrl> url = urlFromText(pageAddress);
  if (!url) return argument;
  // Calling an empty std::function would throw, so a missing reader counts as an unreadable page.
  std::optional<Bytes> page = read ? read(*url) : std::nullopt;
  if (!page || !isAscii(*page)) return argument;
  // Owns the characters that head and value point into, so it must live until the result is copied
  // out.
  const std::string text(page->data.begin(), page->data.end());

  auto afterHead = pieces(text, "<head>");
  if (afterHead.size() < 2) return argument;
  const std::string_view head = pieces(afterHead[1], "</head>")[0];

  std::string_view value = openGraphValue(head);
  if (value.empty()) value = closingMarkedValue(head);
  if (value.empty()) value = openMarkedValue(head);
  if (match(value, "http")) return std::string(value);
  // Glued onto the address as given: the parsed URL's text would lower-case the scheme and host
  // and decode "%7e" to "~".
  return argument + std::string(value);
}

}  // namespace wk
