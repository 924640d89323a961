// Text members that reach desktop services: the links in a text, a one-line input prompt
// through the shared alert presenter (scripted in tests), and the clipboard. The prompt blocks
// on the main thread; the others keep no state.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <QUrl>

namespace wk {

// The links in the text, in text order: URLs with a scheme ("https://", "ftp://", ...),
// "www." addresses (as http) and e-mail addresses (as mailto). Trailing punctuation and an
// unbalanced closing bracket are left out of a link. Offsets are UTF-16 units throughout, so
// emoji before a link do not cut it short.
std::vector<QUrl> extractURLs(std::string_view text);

// Asks for one line: an alert titled `title` with `question` as its informative text, a text
// field holding `defaultValue`, and the buttons `firstButtonStr` and "Cancel". The field's
// text when the first button closes it, "" otherwise.
std::string alertInput(std::string title, std::string question, std::string defaultValue = {},
                       std::string firstButtonStr = "OK");

// Replaces the clipboard's contents with the text. Without a GUI application there is no
// clipboard and nothing happens.
void copyToPasteboard(std::string_view text);

}  // namespace wk
