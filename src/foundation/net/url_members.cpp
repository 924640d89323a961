/*
 * Reads and edits URLs through their percent-encoded form, and turns raw bytes into text or JSON.
 * queryItems splits the query for both queryParameters and queryValue, which treat repeated names
 * differently. The editing functions work on a copy, and their in-place forms assign that result
 * back.
 */
#include "foundation/net/url_members.h"

#include <QStringDecoder>

#include "platform/net/url.h"
#include "platform/text/text.h"

namespace wk {
namespace {

std::string utf8(const QString& s) {
  return s.toStdString();
}

std::string decoded(QStringView encoded) {
  return utf8(QUrl::fromPercentEncoding(encoded.toUtf8()));
}

struct QueryItem {
  std::string name;
  std::optional<std::string> value;
};

// The query's items in order; nothing when the URL has no query.
std::optional<std::vector<QueryItem>> queryItems(const QUrl& url) {
  if (!url.isValid() || !url.hasQuery()) return std::nullopt;
  std::vector<QueryItem> items;
  // Split while still encoded, so that an escaped separator stays inside its value: "a=1%262"
  // gives "1&2", not two items.
  QString query = url.query(QUrl::FullyEncoded);
  // Splitting an empty text would yield one empty piece, and so an item with an empty name.
  if (query.isEmpty()) return items;
  for (QStringView piece : QStringView(query).split(u'&')) {
    // Only the first "=" separates, so "a=b=c" has the value "b=c". A piece without one has no
    // value, whereas "a=" has an empty one.
    auto eq = piece.indexOf(u'=');
    if (eq < 0)
      items.push_back({decoded(piece), std::nullopt});
    else
      items.push_back({decoded(piece.left(eq)), decoded(piece.mid(eq + 1))});
  }
  return items;
}

// Everything a query may hold unescaped except the separators "&", "=", "+" and "#".
std::string queryEncoded(std::string_view text) {
  return percentEncoded(text, "!$'()*,;:@/?");
}

}  // namespace

std::optional<std::map<std::string, std::string>> queryParameters(const QUrl& url) {
  auto items = queryItems(url);
  if (!items) return std::nullopt;
  std::map<std::string, std::string> out;
  // Order decides: "a=1&a" ends without a, while "a&a=2" ends with 2, since erasing an absent name
  // does nothing.
  for (auto& item : *items) {
    if (item.value)
      out.insert_or_assign(std::move(item.name), std::move(*item.value));
    else
      out.erase(item.name);
  }
  return out;
}

QUrl appendingQueryParameters(const QUrl& url, const QueryPairs& parameters) {
  if (!url.isValid()) return url;
  std::string query = url.hasQuery() ? utf8(url.query(QUrl::FullyEncoded)) : std::string();
  for (const auto& [name, value] : parameters) {
    // The separator goes in only after existing text: "a=1" with the pair b, 2 gives "a=1&b=2",
    // and an empty query gets no leading "&".
    if (!query.empty()) query += '&';
    query += queryEncoded(name);
    query += '=';
    query += queryEncoded(value);
  }
  QUrl out = url;
  // An empty but present query is what an empty list of pairs leaves: "ftp://h/p?".
  QString text = QString::fromStdString(query);
  // A null string would make setQuery remove the query altogether, while an empty one keeps the
  // bare "?".
  if (text.isNull()) text = QStringLiteral("");
  out.setQuery(text, QUrl::StrictMode);
  // A query that strict mode refuses leaves the copy invalid, and the original is returned
  // instead.
  return out.isValid() ? out : url;
}

QUrl& appendQueryParameters(QUrl& url, const QueryPairs& parameters) {
  url = appendingQueryParameters(url, parameters);
  return url;
}

std::optional<std::string> queryValue(const QUrl& url, std::string_view name) {
  auto items = queryItems(url);
  if (!items) return std::nullopt;
  // The first match ends the search even when it has no value: "a&a=2" gives nothing here, though
  // queryParameters gives 2.
  for (auto& item : *items)
    if (item.name == name) return item.value;
  return std::nullopt;
}

QUrl deletingAllPathComponents(const QUrl& url) {
  QString path = url.path(QUrl::FullyEncoded);
  QUrl out = url;
  if (path.startsWith(u'/')) {
    out.setPath(QStringLiteral("/"));
  } else {
    // A relative path keeps its first component as the root: "a/b/c" -> "a/".
    auto slash = path.indexOf(u'/');
    if (slash < 0) return url;
    // Strict mode because the text is already percent-encoded; the default mode would escape each
    // "%" a second time.
    out.setPath(path.left(slash + 1), QUrl::StrictMode);
  }
  return out;
}

QUrl& deleteAllPathComponents(QUrl& url) {
  url = deletingAllPathComponents(url);
  return url;
}

std::optional<QUrl> droppedScheme(const QUrl& url) {
  std::string text = utf8(url.toString(QUrl::FullyEncoded));
  std::size_t drop;
  if (!url.scheme().isEmpty())
    drop = static_cast<std::size_t>(url.scheme().toUtf8().size()) + 3;
  else if (!url.host().isEmpty())
    drop = 2;
  else
    return url;
  // Refuses an empty rest, and keeps substr from throwing on a start beyond the end.
  if (drop >= text.size()) return std::nullopt;
  return urlReferenceFromText(std::string_view(text).substr(drop));
}

std::optional<UrlRequest> urlRequest(std::string_view urlString) {
  auto url = urlReferenceFromText(urlString);
  if (!url) return std::nullopt;
  UrlRequest request;
  request.url = *url;
  return request;
}

std::optional<std::string> string(const Bytes& data, TextEncoding encoding) {
  const auto* p = reinterpret_cast<const char*>(data.data.data());
  auto n = static_cast<qsizetype>(data.data.size());
  // The ICU converter of every other encoding.
  static constexpr std::pair<TextEncoding, const char*> kConverters[] = {
      {TextEncoding::isoLatin1, "ISO-8859-1"},
      {TextEncoding::isoLatin2, "ISO-8859-2"},
      {TextEncoding::japaneseEUC, "EUC-JP"},
      {TextEncoding::shiftJIS, "Shift_JIS"},
      {TextEncoding::iso2022JP, "ISO-2022-JP"},
      {TextEncoding::windowsCP1250, "windows-1250"},
      {TextEncoding::windowsCP1251, "windows-1251"},
      {TextEncoding::windowsCP1252, "windows-1252"},
      {TextEncoding::windowsCP1253, "windows-1253"},
      {TextEncoding::windowsCP1254, "windows-1254"},
      {TextEncoding::macOSRoman, "macintosh"},
      {TextEncoding::utf16, "UTF-16"},
      {TextEncoding::utf16BigEndian, "UTF-16BE"},
      {TextEncoding::utf16LittleEndian, "UTF-16LE"},
      {TextEncoding::utf32, "UTF-32"},
      {TextEncoding::utf32BigEndian, "UTF-32BE"},
      {TextEncoding::utf32LittleEndian, "UTF-32LE"},
  };
  switch (encoding) {
    case TextEncoding::ascii:
      for (std::uint8_t b : data.data)
        if (b >= 0x80) return std::nullopt;
      return std::string(p, data.data.size());
    case TextEncoding::utf8: {
      // The decoder only validates here; the bytes themselves are returned. Stateless makes a
      // sequence cut off at the end an error instead of holding it back for more input.
      QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
      // decode() is lazy and converts on assignment to the QString, so hasError() has to be asked
      // after this line.
      QString text = decoder.decode(QByteArrayView(p, n));
      if (decoder.hasError()) return std::nullopt;
      return std::string(p, data.data.size());
    }
    default:
      for (const auto& [known, converter] : kConverters)
        if (known == encoding)
          return text::decodedText(std::string_view(p, data.data.size()), converter);
      return std::nullopt;
  }
}

json::ReadResult jsonObject(const Bytes& data, const json::ReadOptions& options) {
  return json::read(
      std::string_view(reinterpret_cast<const char*>(data.data.data()), data.data.size()), options);
}

}  // namespace wk
