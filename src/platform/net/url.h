// URL texts: strict parsing (a text with a blank, a quote or a non-ASCII letter is no URL, as
// the services' URL parser would have it) and percent-encoding of values that go into a URL.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/text/text.h"

#include <QUrl>

namespace wk {

// Any URL reference the strict rules accept, relative ones too ("h/p", "345", "//host/p");
// nullopt for an empty text, a character a URL cannot hold unescaped or a broken "%" escape.
std::optional<QUrl> urlReference(std::string_view text);

// An absolute URL with a scheme and a host; nullopt when the text holds a character a URL
// cannot hold unescaped, a broken "%" escape, or does not parse.
std::optional<QUrl> urlFromText(std::string_view text);

// Percent-encodes every byte except the unreserved characters (A-Z a-z 0-9 - . _ ~) and those
// in `keep`. Default keep is what the request templates rely on: "a b/c:d,e&f" ->
// "a%20b/c:d,e%26f".
inline std::string percentEncoded(std::string_view text, std::string_view keep = "/:,") {
  return text::percentEncoded(text, keep);
}

}  // namespace wk
