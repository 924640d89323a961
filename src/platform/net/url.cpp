/*
 * Screens URL text byte by byte before Qt parses it, so QUrl sees only ASCII with whole escapes;
 * the dot-segment check scans raw text without parsing.
 */
#include "platform/net/url.h"

namespace wk {
namespace {

bool isUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

bool isUrlCharacter(unsigned char c) {
  // "%" is absent because the caller must check it together with its two hex digits.
  static constexpr std::string_view kReserved = ":/?#[]@!$&'()*+,;=";
  return isUnreserved(c) || kReserved.find(static_cast<char>(c)) != std::string_view::npos;
}

bool isHex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

}  // namespace

std::optional<QUrl> urlReferenceFromText(std::string_view text) {
  if (text.empty()) return std::nullopt;
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto c = static_cast<unsigned char>(text[i]);
    if (c == '%') {
      // Both digits must lie inside the text: "%4" has size 2, so 0 + 2 >= 2 refuses it before
      // text[i + 2] is read.
      if (i + 2 >= text.size() || !isHex(text[i + 1]) || !isHex(text[i + 2])) return std::nullopt;
      i += 2;
      continue;
    }
    if (!isUrlCharacter(c)) return std::nullopt;
  }
  QUrl url(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), QUrl::StrictMode);
  if (!url.isValid()) return std::nullopt;
  return url;
}

bool hasDotSegment(std::string_view urlText) {
  std::size_t start = urlText.find("://");
  start = start == std::string_view::npos ? 0 : urlText.find('/', start + 3);
  if (start == std::string_view::npos) return false;
  // Without "?" or "#" the count is huge, and substr cuts it at the end.
  const std::string_view path = urlText.substr(start, urlText.find_first_of("?#", start) - start);
  std::size_t from = 0;
  // "<=" admits the empty segment after a final "/"; the next step passes size() and ends the
  // loop.
  while (from <= path.size()) {
    std::size_t end = path.find('/', from);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view segment = path.substr(from, end - from);
    if (segment == "." || segment == "..") return true;
    from = end + 1;
  }
  return false;
}

std::optional<QUrl> urlFromText(std::string_view text) {
  std::optional<QUrl> url = urlReferenceFromText(text);
  // "a/b.html" parses but lacks a scheme, so it ends here.
  if (!url || url->scheme().isEmpty() || url->host().isEmpty()) return std::nullopt;
  return url;
}

}  // namespace wk
