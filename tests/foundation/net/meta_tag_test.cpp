/*
 * Checks getMetaTag with canned pages in place of the network: the reader callback is a
 * CannedPages object that looks up an address, returns the page as bytes and logs the request. The
 * table cases each pass one page through read() and compare the resulting address. The last test
 * uses the log to show which addresses reached the reader. CannedPages is handed over with
 * std::ref so that the log ends up in the caller's object and not in a copy.
 */
#include "foundation/net/meta_tag.h"

#include <gtest/gtest.h>

#include "platform/net/url_session.h"

#include <map>

namespace wk {
namespace {

// Serves canned pages by address; anything else cannot be read.
struct CannedPages {
  // Keys have to match the text of the parsed QUrl, which can differ from the text given to
  // getMetaTag. A mismatch behaves like an unreadable page.
  std::map<std::string, std::string> pages;
  // Requests in call order, logged before the lookup so that misses are recorded as well.
  std::vector<std::string> asked;
  std::optional<Bytes> operator()(const QUrl& url) {
    std::string key = url.toString().toStdString();
    asked.push_back(key);
    auto it = pages.find(key);
    if (it == pages.end()) return std::nullopt;
    // Each char becomes one unsigned byte with no decoding, so the \x80 in a page arrives as 0x80.
    return Bytes{std::vector<std::uint8_t>(it->second.begin(), it->second.end())};
  }
};

std::string read(const std::string& page, const std::string& address = "https://w.example/p") {
  CannedPages canned{{{address, page}}, {}};
  return getMetaTag(address, std::ref(canned));
}

TEST(MetaTag, FindsTheImageValueInTheHead) {
  struct Case {
    const char* what;
    std::string page;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"open graph, absolute",
       "<html><head><title>t</title><meta property=\"og:image\" "
       "content=\"https://img.example/a.jpg\"></head></html>",
       "https://img.example/a.jpg"},
      {"open graph, relative", "<head><meta property=\"og:image\" content=\"/img/a.png\"></head>",
       "https://w.example/p/img/a.png"},
      {"width property written first wins",
       "<head><meta property=\"og:image:width\" content=\"600\">"
       "<meta property=\"og:image\" content=\"http://i/a.jpg\"></head>",
       "https://w.example/p600"},
      {"open graph beats a marked element",
       "<head><meta content=\"/m.jpg\" itemprop=\"image\"><meta property=\"og:image\" "
       "content=\"http://og/a.jpg\"></head>",
       "http://og/a.jpg"},
      {"marked element closed after the mark",
       "<head><meta content=\"/a.jpg\" itemprop=\"image\"></head>", "https://w.example/p/a.jpg"},
      {"marked element with an unquoted value",
       "<head><meta itemprop=\"image\" content=x.png ></head>", "https://w.example/px.png"},
      {"marked element without a value", "<head><meta itemprop=\"image\" /></head>",
       "https://w.example/p"},
      {"open graph without content falls through to the mark",
       "<head><meta property=\"og:image\"><meta content=\"/b.jpg\" itemprop=\"image\"></head>",
       "https://w.example/p/b.jpg"},
      {"no image at all gives the page address", "<head><title>x</title></head>",
       "https://w.example/p"},
      {"values after the head are not read",
       "<head></head><body><meta property=\"og:image\" content=\"http://x/a.jpg\"></body>",
       "https://w.example/p"},
      {"no head gives the argument", "<html><body>og:image</body></html>", "https://w.example/p"},
      {"a byte at or above 0x80 gives the argument",
       "<head><meta property=\"og:image\" content=\"http://x/\x80.jpg\"></head>",
       "https://w.example/p"},
  };
  // The case name is printed on failure because several cases expect the same bare page address.
  for (const Case& c : cases) EXPECT_EQ(read(c.page), c.expected) << c.what;

  // A relative value is glued onto the address as the caller wrote it, not as parsed.
  CannedPages canned{
      {{"https://w.example/~me", "<head><meta property=\"og:image\" content=\"/a.png\"></head>"}},
      {}};
  EXPECT_EQ(getMetaTag("HTTPS://W.Example/%7eme", std::ref(canned)),
            "HTTPS://W.Example/%7eme/a.png");
}

TEST(MetaTag, UnreadableOrUnsafeAddressesGiveTheArgumentBack) {
  CannedPages canned;
  EXPECT_EQ(getMetaTag("https://w.example/missing", std::ref(canned)), "https://w.example/missing");
  EXPECT_EQ(getMetaTag("not a url", std::ref(canned)), "not a url");
  EXPECT_EQ(getMetaTag("", std::ref(canned)), "");
  // A file address is never read through a session either.
  UrlSession session;
  EXPECT_EQ(getMetaTag("file:///etc/passwd",
                       [&session](const QUrl& url) { return readWebPage(session, url); }),
            "file:///etc/passwd");
  // The log holds one entry: the missing page was asked for, while "not a url" and the empty text
  // were turned away before the reader was called.
  EXPECT_EQ(canned.asked, std::vector<std::string>{"https://w.example/missing"});
}

}  // namespace
}  // namespace wk
