// The preview-image address of a web page: the page's head is searched for an "og:image" meta
// tag, then for an element marked itemprop="image". A value without "http" is taken as relative
// and glued to the page address as it stands. The page is read synchronously, so callers keep
// it off the interface thread; it is read over http or https only (redirects included), with a
// time-out and a size limit, and any failure before the head is found gives the argument back.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <QUrl>

#include "platform/core/value.h"

namespace wk {

class UrlSession;

// Reads a page; none when it cannot be read.
using PageReader = std::function<std::optional<Bytes>(const QUrl&)>;

// The page read through the caller's URL session (web addresses only, 15 s, 2 MB).
std::optional<Bytes> readWebPage(UrlSession& session, const QUrl& url);

// The image address, the page address followed by a relative value, or the argument unchanged
// when the address makes no URL, the page cannot be read, holds a byte that is not ASCII or has
// no "<head>".
std::string getMetaTag(std::string_view pageAddress, const PageReader& read);

}  // namespace wk
