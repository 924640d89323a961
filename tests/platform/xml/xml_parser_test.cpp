/*
 * Feeds small documents to the parser and compares the events its delegate receives with an
 * expected log. The recorder turns each callback into text, and the log is read through
 * finished(), which first closes a run of characters still open. Further tests cover external
 * entities, runaway entity expansion and a delegate that throws in the middle of a parse.
 */
#include "platform/xml/xml_parser.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace wk::xml {
namespace {

// Writes the events as markup: "<a k=v>[text]</a>"; consecutive character pieces share one
// bracket, since where the parser splits a run is its own business.
class Recorder : public ParserDelegate {
 public:
  std::string log;
  // Counts bytes, not characters; the entity expansion test checks it against a ceiling.
  std::size_t characters = 0;
  void didStartElement(const std::string& name, const Attributes& attributes) override {
    close();
    log += "<" + name;
    // Attributes are logged in the container's order, not the document's: in the prefixed names
    // case xmlns:dc is written first, yet k is logged first.
    for (const auto& [k, v] : attributes) log += " " + k + "=" + v;
    log += ">";
  }
  void foundCharacters(std::string_view text) override {
    if (!open_) log += "[";
    open_ = true;
    log += text;
    characters += text.size();
  }
  void didEndElement(const std::string& name) override {
    close();
    log += "</" + name + ">";
  }
  std::string finished() {
    close();
    return log;
  }

 private:
  // Runs before every tag and again at the end, so it must add nothing when no run of characters
  // is open.
  void close() {
    if (open_) log += "]";
    open_ = false;
  }
  bool open_ = false;
};

TEST(XmlParser, ReportsElementsTextAndAttributesOnly) {
  // A failed parse still delivers the events that came before the error, so a row can expect both
  // a partial log and false: "<a><b>x" gives "<a><b>[x]" without end tags.
  struct Case {
    const char* what;
    std::string in;
    std::string events;
    bool ok;
  } cases[] = {
      {"siblings", "<a><b>x</b><b>y</b></a>", "<a><b>[x]</b><b>[y]</b></a>", true},
      {"prefixed names, xmlns as an attribute", "<dc:c xmlns:dc=\"u\" k='1'/>",
       "<dc:c k=1 xmlns:dc=u></dc:c>", true},
      {"references resolved", "<a k=\"x&amp;y\">x &amp; y&#65;&#x42;&lt;</a>",
       "<a k=x&y>[x & yAB<]</a>", true},
      {"line ends normalised", "<a>1\r\n2\r3</a>", "<a>[1\n2\n3]</a>", true},
      {"CDATA, comments and instructions are silent",
       "<?xml version=\"1.0\"?><!-- c --><a><![CDATA[x<y]]><!--z--><?p q?>w</a>", "<a>[w]</a>",
       true},
      {"internal entity expanded", "<!DOCTYPE a [<!ENTITY e \"xyz\">]><a>&e;</a>", "<a>[xyz]</a>",
       true},
      {"declared encoding", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xE9</a>",
       "<a>[\xC3\xA9]</a>", true},
      {"cut off", "<a><b>x", "<a><b>[x]", false},
      {"stops at the first error", "<a><b></a><c/>", "<a><b>", false},
      {"empty", "", "", false},
      {"no element", "text", "", false},
      {"junk after the document", "<a/>x<b/>", "<a></a>", false},
      {"undeclared entity", "<a>x&nope;y</a>", "<a>[x]", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Recorder r;
    EXPECT_EQ(parse(c.in, r), c.ok);
    EXPECT_EQ(r.finished(), c.events);
  }
}

TEST(XmlParser, NeverReadsExternalEntities) {
  Recorder r;
  parse("<!DOCTYPE a [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><a>[&x;]</a>", r);
  // The outer brackets are the recorder's and the inner ones are the document's own text. Nothing
  // stands between them, so the entity contributed no characters.
  EXPECT_EQ(r.finished(), "<a>[[]]</a>");
}

TEST(XmlParser, BoundsEntityExpansion) {
  // Ten levels of ten references: 10^10 copies of "lol" if nothing stopped it.
  std::string doc = "<!DOCTYPE a [<!ENTITY l0 \"lol\">";
  for (int i = 1; i <= 10; ++i) {
    doc += "<!ENTITY l" + std::to_string(i) + " \"";
    for (int j = 0; j < 10; ++j) doc += "&l" + std::to_string(i - 1) + ";";
    doc += "\">";
  }
  doc += "]><a>&l10;</a>";
  Recorder r;
  EXPECT_FALSE(parse(doc, r));
  // Some text may arrive before the parser gives up, so the test sets a ceiling of 67,108,864
  // bytes. Full expansion would come to 30,000,000,000.
  EXPECT_LT(r.characters, 64u << 20);
}

TEST(XmlParser, ADelegateExceptionStopsTheParseAndReachesTheCaller) {
  struct Throwing : Recorder {
    void didStartElement(const std::string& name, const Attributes& a) override {
      // Throws before anything is logged for "b". As "c" and the end of "a" are missing from the
      // log as well, no later event was delivered.
      if (name == "b") throw std::runtime_error("stop");
      Recorder::didStartElement(name, a);
    }
  } r;
  EXPECT_THROW(parse("<a><b/><c/></a>", r), std::runtime_error);
  EXPECT_EQ(r.finished(), "<a>");
}

}  // namespace
}  // namespace wk::xml
