// URL texts: strict parsing (a text with a blank, a quote or a non-ASCII letter is no URL, as
// the services' URL parser would have it) and percent-encoding of values that go into a URL.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/text/text.h"

#include <QUrl>

namespace wk {

// A URL, absolute or relative ("a/b.html"), read from text as it stands; nullopt when the text
// is empty, holds a character a URL cannot hold unescaped, a broken "%" escape, or does not parse.
std::optional<QUrl> urlReferenceFromText(std::string_view text);
// The same, but only an absolute URL with a scheme and a host.
std::optional<QUrl> urlFromText(std::string_view text);

// Percent-encodes every byte except the unreserved characters (A-Z a-z 0-9 - . _ ~) and those
// in `keep`. Default keep is what the request templates rely on in query values: "a b/c:d,e&f"
// -> "a%20b/c:d,e%26f".
inline std::string percentEncoded(std::string_view text, std::string_view keep = "/:,") {
  return text::percentEncoded(text, keep);
}

// The same for one path segment: "/" is encoded too, so the text cannot add segments:
// "a/b c" -> "a%2Fb%20c". A segment that is "." or ".." still needs refusing (hasDotSegment).
inline std::string percentEncodedSegment(std::string_view text) {
  return text::percentEncoded(text, ":,");
}

// Whether the path of an absolute URL text (after the host, up to "?" or "#") has a "." or ".."
// segment, which would move the request elsewhere on the host: "https://h/a/../b" -> true,
// "https://h/a/..b?x=/../" -> false.
bool hasDotSegment(std::string_view urlText);

}  // namespace wk
