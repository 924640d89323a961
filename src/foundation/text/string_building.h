// Members that build a text from pieces: padding to a length in characters, prefixes and
// suffixes, first-occurrence replacement, repetition operators, random alphanumeric texts, the
// placeholder paragraph and path components. An empty pad text leaves a text as it is rather
// than looping forever.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/text/character.h"

namespace wk {

// The text preceded / followed by the first L - n characters of the pad repeated; the text
// unchanged when it already has L characters or the pad is empty.
std::string paddingStart(std::string_view s, std::int64_t length, std::string_view pad = " ");
std::string paddingEnd(std::string_view s, std::int64_t length, std::string_view pad = " ");
std::string& padStart(std::string& s, std::int64_t length, std::string_view pad = " ");
std::string& padEnd(std::string& s, std::int64_t length, std::string_view pad = " ");

// Prefix and suffix tests are on whole characters, so "é" never loses an "e".
std::string removingPrefix(std::string_view s, std::string_view prefix);
std::string removingSuffix(std::string_view s, std::string_view suffix);
std::string withPrefix(std::string_view s, std::string_view prefix);
// The first occurrence of target (character by character: canonically equivalent texts match)
// replaced; unchanged when there is none.
std::string replacingFirstOccurrence(std::string_view s, std::string_view target,
                                     std::string_view with);

// Repetition; a count of 0 or less gives "".
std::string operator*(std::string_view s, std::int64_t count);
std::string operator*(std::int64_t count, std::string_view s);
std::string operator*(const Character& c, std::int64_t count);
std::string operator*(std::int64_t count, const Character& c);

// Characters drawn uniformly from a-z, A-Z and 0-9 with the system's random source.
std::string random(std::int64_t length);
Character randomAlphanumeric();

// The first `length` characters of the 445-character placeholder paragraph ("" below 1).
std::string loremIpsum(std::int64_t length = 445);

// Path components of a "/"-separated path: repeated slashes count as one, a trailing slash is
// ignored except in pathComponents, where it is a last "/" component.
std::string lastPathComponent(std::string_view path);            // "/tmp/a.txt" -> "a.txt"
std::string pathExtension(std::string_view path);                // "/tmp/a.txt" -> "txt"
std::string deletingLastPathComponent(std::string_view path);    // "/tmp/a.txt" -> "/tmp"
std::string deletingPathExtension(std::string_view path);        // "/tmp/a.txt" -> "/tmp/a"
std::vector<std::string> pathComponents(std::string_view path);  // "/tmp/a" -> "/", "tmp", "a"
std::string appendingPathComponent(std::string_view path, std::string_view component);
// nullopt when there is no last component to extend or the extension holds a "/".
std::optional<std::string> appendingPathExtension(std::string_view path, std::string_view ext);

}  // namespace wk
