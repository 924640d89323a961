/*
 * Checks link extraction from plain text and the text-input alert. Alerts are answered by a
 * scripted presenter, which takes queued responses in order and records what was presented, so no
 * window or user is needed.
 */
#include "foundation/files/platform_services.h"

#include <gtest/gtest.h>

#include "platform/ui/alert.h"

namespace wk {
namespace {

std::vector<std::string> urlTexts(std::string_view text) {
  std::vector<std::string> out;
  for (const QUrl& url : extractURLs(text)) out.push_back(url.toString().toStdString());
  return out;
}

TEST(ExtractURLs, LinksInTextOrder) {
  using V = std::vector<std::string>;
  // The comma and the final full stop belong to the sentence and are left out of the links.
  EXPECT_EQ(urlTexts("See https://example.com/a?b=1, or ftp://files.example.org."),
            (V{"https://example.com/a?b=1", "ftp://files.example.org"}));
  EXPECT_EQ(urlTexts("(www.example.com) and mail bob@example.co.uk!"),
            (V{"http://www.example.com", "mailto:bob@example.co.uk"}));
  // A closing bracket stays when its opening one is inside the link.
  EXPECT_EQ(urlTexts("https://en.example.org/wiki/A_(b)"), V{"https://en.example.org/wiki/A_(b)"});
  EXPECT_EQ(urlTexts("no links here, file.txt"), V{});
  EXPECT_EQ(urlTexts(""), V{});
}

TEST(ExtractURLs, LinkAfterEmojiNearTheEndIsWhole) {
  // Each emoji is two UTF-16 units; counting them as one would cut the last link short.
  EXPECT_EQ(urlTexts("\U0001F600\U0001F600\U0001F600 https://example.com/weather"),
            std::vector<std::string>{"https://example.com/weather"});
}

TEST(AlertInput, FieldTextOnlyWhenTheFirstButtonCloses) {
  ScriptedAlertPresenter presenter;
  ScopedAlertPresenter scope(presenter);
  presenter.enqueue(ModalResponse::FirstButton, "Oslo");
  presenter.enqueue(ModalResponse::SecondButton, "Bergen");
  // No text is queued, so the field keeps its initial "Paris", which is what the third call
  // returns.
  presenter.enqueue(ModalResponse::FirstButton);

  EXPECT_EQ(alertInput("City", "Which city?", "Paris", "Add"), "Oslo");
  EXPECT_EQ(alertInput("City", "Which city?", "Paris"), "");  // Cancel, field not empty
  EXPECT_EQ(alertInput("City", "Which city?", "Paris"), "Paris");

  ASSERT_EQ(presenter.presented().size(), 3u);
  const Alert& first = presenter.presented()[0];
  EXPECT_EQ(first.messageText(), "City");
  EXPECT_EQ(first.informativeText(), "Which city?");
  EXPECT_EQ(first.buttonTitles(), (std::vector<std::string>{"Add", "Cancel"}));
  EXPECT_TRUE(first.hasTextInput());
  EXPECT_EQ(first.inputValue(), "Paris");
  // With no button title given, the first button is "OK".
  EXPECT_EQ(presenter.presented()[1].buttonTitles(), (std::vector<std::string>{"OK", "Cancel"}));
}

}  // namespace
}  // namespace wk
