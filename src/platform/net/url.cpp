#include "platform/net/url.h"

namespace wk {
namespace {

bool isUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

bool isUrlCharacter(unsigned char c) {
  static constexpr std::string_view kReserved = ":/?#[]@!$&'()*+,;=";
  return isUnreserved(c) || kReserved.find(static_cast<char>(c)) != std::string_view::npos;
}

bool isHex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

}  // namespace

std::optional<QUrl> urlReference(std::string_view text) {
  if (text.empty()) return std::nullopt;
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto c = static_cast<unsigned char>(text[i]);
    if (c == '%') {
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

std::optional<QUrl> urlFromText(std::string_view text) {
  auto url = urlReference(text);
  if (!url || url->scheme().isEmpty() || url->host().isEmpty()) return std::nullopt;
  return url;
}

}  // namespace wk
