/*
 * Builds strings by padding, repeating, trimming, random picking and taking file paths apart.
 * Padding and prefix or suffix removal count user-perceived characters, while the path functions
 * work on bytes and look only for "/" and ".". Most path functions first bring the path into a
 * standard form through onPath or standardized, and the helpers that find the last component and
 * the extension depend on that form. pathComponents reads the path as given, because a trailing
 * slash matters to it. No function here touches the file system.
 */
#include "foundation/text/string_building.h"

#include <algorithm>
#include <random>

#include "foundation/text/string_compare.h"
#include "platform/text/text.h"

namespace wk {

namespace {

// The first `needed` characters of the pad repeated; "" when the pad is empty.
std::string padding(std::string_view s, std::int64_t length, std::string_view pad) {
  // Both lengths are in characters, not bytes. A text of 1 character padded to 4 with "ab" gets
  // "aba": the pad is cycled and may stop midway. A text already long enough gets nothing.
  auto n = static_cast<std::int64_t>(text::graphemeCount(s));
  if (n >= length || pad.empty()) return {};
  std::vector<std::string> cycle = text::graphemes(pad);
  std::string out;
  for (std::int64_t i = 0; i < length - n; ++i)
    out += cycle[static_cast<std::size_t>(i) % cycle.size()];
  return out;
}

template <typename Pad>
std::string& padInPlace(std::string& s, std::int64_t length, std::string_view pad, Pad form) {
  // The padded text is a new string, finished before the assignment, so a pad that views into s is
  // still read intact.
  return s = form(s, length, pad);
}

std::string repeated(std::string_view s, std::int64_t count) {
  std::string out;
  // This must come before the reserve, where a negative count would turn into a huge unsigned
  // size.
  if (count <= 0) return out;
  out.reserve(s.size() * static_cast<std::size_t>(count));
  for (std::int64_t i = 0; i < count; ++i) out += s;
  return out;
}

constexpr std::string_view kAlphanumerics =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// Each thread keeps its own random device, so concurrent calls share no generator state. The
// distribution includes its upper bound, hence the size less one.
char randomPick() {
  thread_local std::random_device source;
  std::uniform_int_distribution<std::size_t> pick(0, kAlphanumerics.size() - 1);
  return kAlphanumerics[pick(source)];
}

constexpr std::string_view kLorem =
    "Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor incididunt "
    "ut labore et dolore magna aliqua. Ut enim ad minim veniam, quis nostrud exercitation "
    "ullamco laboris nisi ut aliquip ex ea commodo consequat. Duis aute irure dolor in "
    "reprehenderit in voluptate velit esse cillum dolore eu fugiat nulla pariatur. Excepteur "
    "sint occaecat cupidatat non proident, sunt in culpa qui officia deserunt mollit anim id "
    "est laborum.";

// Runs of "/" made one and a trailing "/" dropped; "/" stays.
std::string standardized(std::string_view path) {
  // "//a//b/" becomes "/a/b". The test for an empty result lets a leading slash through, which
  // keeps absolute paths absolute.
  std::string out;
  for (char c : path)
    if (c != '/' || out.empty() || out.back() != '/') out += c;
  if (out.size() > 1 && out.back() == '/') out.pop_back();
  return out;
}

// Where the last component of a standardized path starts.
std::size_t lastComponentStart(const std::string& q) {
  // The root is its own last component, so it starts at 0 and not behind its slash. In "/a/b" the
  // last slash is at 2 and the component starts at 3.
  if (q == "/") return 0;
  std::size_t slash = q.rfind('/');
  return slash == std::string::npos ? 0 : slash + 1;
}

// The position of the extension's dot in a standardized path, or npos.
std::size_t extensionDot(const std::string& q) {
  std::size_t start = lastComponentStart(q), dot = q.rfind('.');
  // The dot must lie inside the last component, with text on both sides. ".profile", "a." and the
  // directory dot of "a.b/c" therefore give no extension, and "a.tar.gz" gives the last dot only.
  if (dot == std::string::npos || dot <= start || dot + 1 == q.size()) return std::string::npos;
  return dot;
}

template <typename Operation>
std::string onPath(std::string_view path, Operation operation) {
  return operation(standardized(path));
}

}  // namespace

std::string paddingStart(std::string_view s, std::int64_t length, std::string_view pad) {
  return padding(s, length, pad) + std::string(s);
}

std::string paddingEnd(std::string_view s, std::int64_t length, std::string_view pad) {
  return std::string(s) + padding(s, length, pad);
}

std::string& padStart(std::string& s, std::int64_t length, std::string_view pad) {
  return padInPlace(s, length, pad, paddingStart);
}

std::string& padEnd(std::string& s, std::int64_t length, std::string_view pad) {
  return padInPlace(s, length, pad, paddingEnd);
}

std::string removingPrefix(std::string_view s, std::string_view prefix) {
  if (!hasPrefixCharacters(s, prefix)) return std::string(s);
  std::vector<std::string> cs = text::graphemes(s);
  std::string out;
  // As many characters are skipped as the prefix has, so the cut never falls inside a character.
  for (std::size_t i = text::graphemeCount(prefix); i < cs.size(); ++i) out += cs[i];
  return out;
}

std::string removingSuffix(std::string_view s, std::string_view suffix) {
  if (!hasSuffixCharacters(s, suffix)) return std::string(s);
  std::vector<std::string> cs = text::graphemes(s);
  std::string out;
  // The count is added to i rather than subtracted from the size, which keeps the unsigned
  // arithmetic from wrapping below zero.
  for (std::size_t i = 0; i + text::graphemeCount(suffix) < cs.size(); ++i) out += cs[i];
  return out;
}

std::string withPrefix(std::string_view s, std::string_view prefix) {
  if (hasPrefixCharacters(s, prefix)) return std::string(s);
  return std::string(prefix) + std::string(s);
}

std::string replacingFirstOccurrence(std::string_view s, std::string_view target,
                                     std::string_view with) {
  // The search stops after one hit. The hit is a byte range, and its own length decides where the
  // rest of the text resumes.
  const auto found = characterOccurrences(s, target, 1);
  if (found.empty()) return std::string(s);
  const ByteRange at = found.front();
  return std::string(s.substr(0, at.offset)) + std::string(with) +
         std::string(s.substr(at.offset + at.length));
}

std::string operator*(std::string_view s, std::int64_t count) {
  return repeated(s, count);
}

std::string operator*(std::int64_t count, std::string_view s) {
  return repeated(s, count);
}

std::string operator*(const Character& c, std::int64_t count) {
  return repeated(c.text, count);
}

std::string operator*(std::int64_t count, const Character& c) {
  return repeated(c.text, count);
}

// A length of 0 or below gives an empty string, as the loop never runs.
std::string random(std::int64_t length) {
  std::string out;
  for (std::int64_t i = 0; i < length; ++i) out += randomPick();
  return out;
}

Character randomAlphanumeric() {
  return {std::string(1, randomPick())};
}

std::string loremIpsum(std::int64_t length) {
  if (length < 1) return {};
  // The text is plain ASCII, so a cut at any byte is a cut between characters. A length beyond its
  // end gives all of it, without repeating.
  return std::string(kLorem.substr(0, static_cast<std::size_t>(length)));
}

std::string lastPathComponent(std::string_view path) {
  return onPath(path, [](const std::string& q) { return q.substr(lastComponentStart(q)); });
}

std::string pathExtension(std::string_view path) {
  return onPath(path, [](const std::string& q) {
    std::size_t dot = extensionDot(q);
    return dot == std::string::npos ? std::string() : q.substr(dot + 1);
  });
}

std::string deletingLastPathComponent(std::string_view path) {
  return onPath(path, [](const std::string& q) {
    std::size_t start = lastComponentStart(q);
    // For "/a" the component starts at 1, and the general cut below would leave "" instead of the
    // root. "/a/b" starts at 3 and keeps "/a"; a lone "a" leaves "".
    if (q == "/" || start == 1) return std::string("/");
    return start == 0 ? std::string() : q.substr(0, start - 1);
  });
}

std::string deletingPathExtension(std::string_view path) {
  // Without an extension the position is npos, and substr then returns the whole path.
  return onPath(path, [](const std::string& q) { return q.substr(0, extensionDot(q)); });
}

// The root and a trailing slash are each reported as a "/" component, while repeated slashes
// between names vanish: "/a//b/" gives "/", "a", "b", "/".
std::vector<std::string> pathComponents(std::string_view path) {
  std::vector<std::string> out;
  if (path.empty()) return out;
  if (path.front() == '/') out.emplace_back("/");
  std::size_t pos = 0;
  while (pos < path.size()) {
    std::size_t slash = std::min(path.find('/', pos), path.size());
    if (slash > pos) out.emplace_back(path.substr(pos, slash - pos));
    pos = slash + 1;
  }
  // A path made only of slashes has already given its "/" at the front and must not give a second
  // one.
  if (path.back() == '/' && path.find_first_not_of('/') != std::string_view::npos)
    out.emplace_back("/");
  return out;
}

std::string appendingPathComponent(std::string_view path, std::string_view component) {
  // Joining to an empty path would put a slash in front and make a relative component absolute.
  if (path.empty()) return standardized(component);
  return standardized(std::string(path) + "/" + std::string(component));
}

std::optional<std::string> appendingPathExtension(std::string_view path, std::string_view ext) {
  std::string q = standardized(path);
  // There is no name to extend in an empty path or the root, and a slash in the extension would
  // start a new component.
  if (q.empty() || q == "/" || ext.find('/') != std::string_view::npos) return std::nullopt;
  return q + "." + std::string(ext);
}

}  // namespace wk
