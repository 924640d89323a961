/*
 * Checks the settings store from lookup to disk: how values are found across its domains, how they
 * are converted on reading, and how they survive being written as tagged JSON. Most tests put a
 * file in a fresh temporary folder, open a store on it, change something, call synchronize and
 * open a second store on the same path, so that the second one can know only what reached the
 * disk. Messages about trouble go to a string stream handed to the constructor, and the tests
 * count them there. Small helpers list folders, count phrases and read files back. The last test
 * covers the desktop's dark preference, which is read from the environment and GTK settings files.
 */
#include "platform/core/defaults.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QProcess>
#include <algorithm>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <sstream>

#include "platform/json/json.h"
#include "test_support.h"

namespace wk {
namespace {

using wk::testing::TempDir;

// The same key may sit in several domains and the first that has it answers. Here "style" is
// registered as Light but the global domain says Dark, so Dark is read; "k" moves from 1 to 5 and
// back as the stored value comes and goes.
TEST(DefaultsStore, DomainsSearchStoredThenGlobalThenRegistered) {
  DefaultsStore d;
  d.registerDefaults({{"k", Value(1)}, {"style", Value("Light")}});
  d.setGlobalDomain({{"style", Value("Dark")}});
  EXPECT_EQ(d.integerForKey("k"), 1);
  EXPECT_EQ(d.stringForKey("style"), "Dark");
  d.setInteger("k", 5);
  EXPECT_EQ(d.integerForKey("k"), 5);
  d.removeObjectForKey("k");
  EXPECT_EQ(d.integerForKey("k"), 1);  // the registered default comes back
  d.registerDefaults({{"k", Value(30)}});
  EXPECT_EQ(d.integerForKey("k"), 30);  // later registrations win
}

// Conversion happens on reading and leaves the stored value alone: "flag" reads as integer 1 yet
// its kind is still Bool. A double without a fraction prints without one, 21.0 as "21". A missing
// key gives 0 or false for scalars but nullopt for strings, and a value that is no array gives
// nullopt as an array.
TEST(DefaultsStore, TypedGettersCoerceLikeThePlatformStore) {
  DefaultsStore d;
  d.setBool("flag", true);
  d.setDouble("temp", 21.0);
  d.setString("num", "42");
  EXPECT_EQ(d.integerForKey("flag"), 1);
  EXPECT_EQ(d.objectForKey("flag").kind(), Value::Kind::Bool);
  EXPECT_EQ(d.stringForKey("temp"), "21");
  EXPECT_EQ(d.integerForKey("num"), 42);
  EXPECT_EQ(d.integerForKey("missing"), 0);
  EXPECT_FALSE(d.boolForKey("missing"));
  EXPECT_EQ(d.stringForKey("missing"), std::nullopt);
  EXPECT_EQ(d.arrayForKey("temp"), std::nullopt);
}

TEST(DefaultsStore, PersistsTypedValuesAtomicallyWithPrivateMode) {
  TempDir dir;
  // The folder "sub" does not exist yet, so saving has to create it before it can write the file.
  auto file = dir.path() / "sub" / "settings.json";
  // This dictionary has a key of its own that looks like the tag for dates. It must come back as a
  // plain dictionary holding the number 1, not as a date.
  Dictionary report{{"TempC", Value("21")}, {"$date", Value(1)}};
  {
    DefaultsStore d(file);
    d.registerDefaults({{"reg", Value(9)}});
    d.setBool("b", true);
    d.setInteger("i", 1);
    d.setDouble("d", 1.0);
    // This is 2^64 - 1, which does not fit a signed 64-bit integer. Like the date and the bytes
    // below, it has to survive a format that has no type of its own for it.
    d.setObject("u", Value(18446744073709551615ull));
    d.setObject("when", Value(DateValue{12.5}));
    d.setObject("bytes", Value(Bytes{{0, 1, 255}}));
    d.setObject("report", Value(Array{Value(report), Value(Null{})}));
    ASSERT_TRUE(d.synchronize());
  }
  // The word struct is needed because the function stat hides the type of the same name.
  struct stat st {};
  ASSERT_EQ(stat(file.c_str(), &st), 0);
  // The mask drops the file type bits, leaving only the permissions to compare.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  DefaultsStore again(file);
  EXPECT_EQ(again.objectForKey("b"), Value(true));
  EXPECT_EQ(again.objectForKey("i"), Value(1));
  EXPECT_EQ(again.objectForKey("d"), Value(1.0));
  EXPECT_EQ(again.objectForKey("u"), Value(18446744073709551615ull));
  EXPECT_EQ(again.objectForKey("when"), Value(DateValue{12.5}));
  EXPECT_EQ(again.objectForKey("bytes"), Value(Bytes{{0, 1, 255}}));
  EXPECT_EQ(again.objectForKey("report"), Value(Array{Value(report), Value(Null{})}));
  EXPECT_TRUE(again.objectForKey("reg").isAbsent());  // registrations are never written
  for (const auto& e : std::filesystem::directory_iterator(file.parent_path()))
    EXPECT_EQ(e.path().filename(), "settings.json");  // no temporary left behind
}

TEST(DefaultsStore, UnreadableFileIsKeptAsideAndReported) {
  TempDir dir;
  auto file = dir.path() / "settings.json";
  {
    // The stream is a temporary that ends with this statement, so the text is flushed and the file
    // closed before the store opens it.
    std::ofstream(file) << "{\"UDLocations\": [1, 2";  // truncated
  }
  // The mode is set openly, whatever the umask gave, so that the 0600 found on the kept copy below
  // must come from the store.
  std::filesystem::permissions(file, std::filesystem::perms(0644));
  std::ostringstream diag;
  {
    DefaultsStore d(file, &diag);
    EXPECT_EQ(d.integerForKey("UDLocations"), 0);
    d.setInteger("fresh", 1);
    ASSERT_TRUE(d.synchronize());
  }
  EXPECT_NE(diag.str().find("could not be read"), std::string::npos);
  int aside = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
    // Only the start of the name is fixed, so the kept copy is found by its prefix.
    if (e.path().filename().string().starts_with("settings.json.unreadable-")) {
      ++aside;
      std::ifstream in(e.path());
      std::string content((std::istreambuf_iterator<char>(in)), {});
      EXPECT_EQ(content, "{\"UDLocations\": [1, 2");
      // It may hold keys: readable by its owner only, like the settings file.
      EXPECT_EQ(std::filesystem::status(e.path()).permissions(), std::filesystem::perms(0600));
    }
  }
  EXPECT_EQ(aside, 1);
  DefaultsStore again(file);
  EXPECT_EQ(again.integerForKey("fresh"), 1);
}

// A lone 42 is valid JSON, but settings need an object at the top, so the store must report it
// like a damaged file.
TEST(DefaultsStore, ScalarAtTopLevelIsUnreadable) {
  TempDir dir;
  auto file = dir.path() / "s.json";
  std::ofstream(file) << "42";
  std::ostringstream diag;
  DefaultsStore d(file, &diag);
  EXPECT_FALSE(diag.str().empty());
}

// Names are sorted because a directory iterator gives them in no fixed order, and callers compare
// against a literal list. Folders are listed too, but not entered.
std::vector<std::string> fileNames(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The search goes on one character after each hit, so overlapping matches count: "aa" is found
// twice in "aaa", at 0 and at 1.
std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// A file that cannot be opened gives an empty string rather than an error, so a comparison with
// the expected content fails in the test that asked.
std::string fileText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

// What can stand at the settings path instead of a readable file. None of it may block the
// start or be read without end; each is said once with its real cause, kept (a folder where it
// is, anything else under a new name, a link as a link), and the program runs on defaults.
TEST(DefaultsStore, WhatIsNoReadableFileIsKeptAndTheStoreStartsEmptyAtOnce) {
  namespace fs = std::filesystem;
  struct Case {
    const char* what;
    std::function<void(const fs::path& file)> make;
    const char* cause;
    bool moved;  // false: left in place, settings then kept in memory only
    std::function<void(const fs::path& kept)> intact;
    // Mode bits do not stop a process running as root, so a case that relies on a refused read
    // asks for the helper that makes them apply. Cases that leave this out get false.
    bool unprivileged = false;
  };
  const std::vector<Case> cases = {
      {"a named pipe", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); },
       "it is a named pipe", true,
       [](const fs::path& kept) { EXPECT_TRUE(fs::is_fifo(fs::symlink_status(kept))); }},
      {"a link to /dev/zero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); },
       "it is a device", true,
       [](const fs::path& kept) {
         // The link itself must have been renamed. Had its target been copied or opened, the kept
         // entry would not be a link that still names /dev/zero.
         ASSERT_TRUE(fs::is_symlink(kept));
         EXPECT_EQ(fs::read_symlink(kept), "/dev/zero");
       }},
      {"a folder",
       [](const fs::path& f) {
         fs::create_directories(f / "mine");
         std::ofstream(f / "mine" / "notes.txt") << "notes";
       },
       "it is a folder", false,
       [](const fs::path& kept) { EXPECT_EQ(fileText(kept / "mine" / "notes.txt"), "notes"); }},
      {"a file over the size limit",
       [](const fs::path& f) {
         std::ofstream(f) << "{\"a\": 1}";
         fs::resize_file(f, DefaultsStore::kFileSizeLimit + 1);  // sparse: no disk used
       },
       "it is larger than 64 MiB", true,
       [](const fs::path& kept) {
         // The full size shows that the file was kept whole, not cut down to the limit.
         EXPECT_EQ(fs::file_size(kept), DefaultsStore::kFileSizeLimit + 1);
         EXPECT_EQ(fs::status(kept).permissions(), fs::perms(0600));
       }},
      {"a file its owner may not read",
       [](const fs::path& f) {
         std::ofstream(f) << "{\"a\": 1}";
         fs::permissions(f, fs::perms::none);
       },
       "Permission denied", true,
       [](const fs::path& kept) {
         // The file started with no permissions at all. The store must have given its owner read
         // and write access, or the next line could not read the content back.
         EXPECT_EQ(fs::status(kept).permissions(), fs::perms(0600));
         EXPECT_EQ(fileText(kept), "{\"a\": 1}");
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const fs::path file = dir.path() / "s.json";
    c.make(file);
    std::ostringstream diag;
    // The optional lets the store be built inside the inner block, where the permission helper is
    // active, and still be used after that block ends. The stream is declared first because the
    // store holds a pointer to it and must not outlive it.
    std::optional<DefaultsStore> d;
    {
      std::optional<wk::testing::ScopedFilePermissionsApply> unprivileged;
      if (c.unprivileged) unprivileged.emplace();
      d.emplace(file, &diag);
    }
    EXPECT_TRUE(d->persistentDomain().empty());
    EXPECT_EQ(occurrences(diag.str(), "could not be read"), 1u) << diag.str();
    // The cause is matched with its parentheses, so it must be the whole reason given and not part
    // of a longer one.
    EXPECT_NE(diag.str().find(std::string("(") + c.cause + ")"), std::string::npos) << diag.str();
    if (c.moved) {
      EXPECT_TRUE(d->unreadableFile().filename().string().starts_with("s.json.unreadable-"));
      // The status is taken without following links. A plain exists would also call a dangling
      // link gone, although its name would still be taken.
      EXPECT_FALSE(fs::exists(fs::symlink_status(file)));
      c.intact(d->unreadableFile());
      d->setInteger("fresh", 1);
      EXPECT_TRUE(d->synchronize());
      EXPECT_EQ(DefaultsStore(file).integerForKey("fresh"), 1);
    } else {
      // A folder is not moved, so the path reported is the settings path itself. The empty file()
      // marks a store that lives in memory only; synchronize still returns true there, and neither
      // the folder nor its surroundings gain an entry.
      EXPECT_EQ(d->unreadableFile(), file);
      EXPECT_TRUE(d->file().empty());
      d->setInteger("fresh", 1);
      EXPECT_TRUE(d->synchronize());
      EXPECT_EQ(d->integerForKey("fresh"), 1);
      EXPECT_EQ(fileNames(dir.path()), std::vector<std::string>{"s.json"});
      EXPECT_EQ(fileNames(file), std::vector<std::string>{"mine"});
      c.intact(file);
    }
  }
}

TEST(DefaultsStore, ByteOrderMarkIsPassedOverAndAnEmptyFileSaysSo) {
  struct Case {
    std::string text;
    const char* error;  // none: reads {"a": 1}
  };
  // The hex escapes end at the brace because it is no hex digit. A text beginning with a letter
  // from a to f there would be taken into the last escape.
  const std::vector<Case> cases = {
      {"\xEF\xBB\xBF{\"a\": 1}", nullptr},
      {"\xEF\xBB\xBF\r\n{\"a\": 1}\n", nullptr},
      {"", "the file is empty"},
      {" \n\t", "the file is empty"},
      {"\xEF\xBB\xBF", "the file is empty"},
      {"\xEF\xBB\xBF\xEF\xBB\xBF{\"a\": 1}", ""},  // one mark only
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.text));
    Dictionary values;
    std::string error;
    EXPECT_EQ(decodeSettings(c.text, values, error), c.error == nullptr);
    // A null error asks for success and the value {"a": 1}. A message with text must match
    // exactly, and one without text asks only that decoding fails.
    if (!c.error) {
      // The extra parentheses keep the commas inside the braces from splitting the macro's
      // arguments.
      EXPECT_EQ(values, (Dictionary{{"a", Value(1)}}));
    } else if (*c.error) {
      EXPECT_EQ(error, c.error);
    }
  }
  // A file saved with a mark keeps every setting and stays where it is.
  TempDir dir;
  const auto file = dir.path() / "s.json";
  std::ofstream(file) << "\xEF\xBB\xBF{\"UVUveraraTimer\": 15}";
  DefaultsStore d(file);
  EXPECT_EQ(d.integerForKey("UVUveraraTimer"), 15);
  EXPECT_TRUE(d.unreadableFile().empty());
}

TEST(DefaultsStore, NumbersPastTheRangeReadAsItsNearestEndNeverWrapped) {
  constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
  constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
  constexpr float kFloatMax = std::numeric_limits<float>::max();
  TempDir dir;
  const auto file = dir.path() / "s.json";
  // Values sit right at the edges: "top" is the largest signed 64-bit number and "above" is one
  // more. Read as an integer, "above" must stay at 9223372036854775807; a plain cast would turn it
  // into the smallest number instead.
  std::ofstream(file) << R"({"top": 9223372036854775807, "above": 9223372036854775808,
    "u64": 18446744073709551615, "tagged": {"$unsigned": "18446744073709551615"},
    "bottom": -9223372036854775808, "double": 9223372036854775808.0, "huge": 1e300,
    "tiny": -1e300, "text": "1e30", "inf": {"$double": "inf"}})";
  std::ostringstream diag;
  DefaultsStore d(file, &diag);
  // Stops here if an entry was reported, since the getters below would then be reading defaults.
  ASSERT_EQ(diag.str(), "");
  const std::vector<std::pair<const char*, std::int64_t>> integers = {
      {"top", kMax},    {"above", kMax}, {"u64", kMax},  {"tagged", kMax}, {"bottom", kMin},
      {"double", kMax}, {"huge", kMax},  {"tiny", kMin}, {"text", kMax},
  };
  for (const auto& [key, expected] : integers) EXPECT_EQ(d.integerForKey(key), expected) << key;
  EXPECT_EQ(d.doubleForKey("u64"), 18446744073709551615.0);
  EXPECT_EQ(d.stringForKey("u64"), "18446744073709551615");
  EXPECT_TRUE(d.boolForKey("above"));
  // A finite double too large for a float is held at the float's largest finite value, with its
  // sign, while a true infinity stays infinite.
  EXPECT_EQ(d.floatForKey("huge"), kFloatMax);
  EXPECT_EQ(d.floatForKey("tiny"), -kFloatMax);
  EXPECT_EQ(d.floatForKey("inf"), std::numeric_limits<float>::infinity());
}

// A number past what any integer holds (a hand edit, another tool) is read as a double, as JSON
// readers do: the file reads, every other setting and place is kept, and only that key reads as
// it would with a double (its nearest end as an integer); written again, it stays that double.
TEST(DefaultsStore, AnIntegerPast64BitsCostsOnlyItsOwnKey) {
  constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
  constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
  // The list of places expected back when the odd number stands outside it.
  const Value places(Array{Value(
      Dictionary{{"LocationCode", Value("Oslo")}, {"LocationDisplay", Value("Oslo, Norway")}})});
  struct Case {
    const char* where;
    const char* key;
    const char* number;
    double asDouble;
    std::int64_t asInteger;
  } cases[] = {
      {"a setting", "UVUveraraFeed", "18446744073709551616", 18446744073709551616.0, kMax},
      {"a setting below the range", "UDSelectedTheme", "-9223372036854775809",
       -9223372036854775808.0, kMin},
      {"inside a place", "UDLocations[0].Lat", "123456789012345678901234567890",
       1.2345678901234568e29, kMax},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    TempDir dir;
    const auto file = dir.path() / "s.json";
    // The key of such a case is only a label for the spot in the list. The number is then reached
    // through the first place's "Lat", not through a top-level key.
    const bool inPlace = std::string_view(c.key).starts_with("UDLocations");
    // Puts the number either inside the place or after the list as one more setting. The second
    // case, for instance, ends in "UDSelectedTheme": -9223372036854775809 and the closing brace.
    std::ofstream(file) << R"({"UVUveraraHome": "Oslo", "UDLocations": [{"LocationCode": "Oslo", )"
                        << (inPlace ? std::string(R"("Lat": )") + c.number + ", " : "")
                        << R"("LocationDisplay": "Oslo, Norway"}])"
                        << (inPlace ? "" : std::string(", \"") + c.key + "\": " + c.number) << "}";
    std::ostringstream diag;
    {
      DefaultsStore d(file, &diag);
      EXPECT_EQ(diag.str(), "");
      EXPECT_TRUE(d.unreadableFile().empty());
      EXPECT_EQ(d.stringForKey("UVUveraraHome"), "Oslo");
      Value stored = inPlace ? (*d.arrayForKey("UDLocations"))[0]["Lat"] : d.objectForKey(c.key);
      EXPECT_EQ(stored, Value(c.asDouble));
      if (!inPlace) {
        EXPECT_EQ(d.integerForKey(c.key), c.asInteger);
      }
      d.setString("UDLocationTXTSearch", "Bergen");  // any change writes the file again
      ASSERT_TRUE(d.synchronize());
    }
    DefaultsStore again(file);
    const Value stored =
        inPlace ? (*again.arrayForKey("UDLocations"))[0]["Lat"] : again.objectForKey(c.key);
    EXPECT_EQ(stored, Value(c.asDouble));
    if (!inPlace) {
      EXPECT_EQ(again.arrayForKey("UDLocations"), *places.asArray());
    }
  }
}

// Hand-edited entries whose tags do not read stay hidden from the program and are written back
// as they stood until the program sets or removes that key.
TEST(DefaultsStore, EntriesThatDoNotReadAreWrittenBackAsTheyStood) {
  TempDir dir;
  const auto file = dir.path() / "s.json";
  std::ofstream(file) << R"({"bad": {"$double": "1,5"}, "list": [1, {"$unsigned": "x"}, 3],
    "nested": {"$dict": {"when": {"$date": "soon"}, "ok": 1}},
    "replaced": {"$bytes": "!!"}, "removed": {"$date": "x"}, "fine": 2})";
  std::ostringstream diag;
  {
    DefaultsStore d(file, &diag);
    EXPECT_TRUE(d.objectForKey("bad").isAbsent());
    // An element that does not read is dropped from the visible list, so later ones move up: 3 is
    // at index 2 in the file but at index 1 here.
    EXPECT_EQ(d.objectForKey("list"), Value(Array{Value(1), Value(3)}));
    EXPECT_EQ(d.objectForKey("nested"), Value(Dictionary{{"ok", Value(1)}}));
    d.setInteger("fine", 3);
    // Setting or removing a key gives up its kept original, so the old "$bytes" and "$date"
    // entries must not return in the file.
    d.setInteger("replaced", 4);
    d.removeObjectForKey("removed");
    ASSERT_TRUE(d.synchronize());
  }
  // Both sides are parsed before comparing, so spacing and line breaks do not matter.
  const auto written = json::read(fileText(file));
  ASSERT_TRUE(written.ok()) << written.error;
  const auto original = json::read(
      R"({"bad": {"$double": "1,5"}, "list": [1, {"$unsigned": "x"}, 3],
          "nested": {"$dict": {"when": {"$date": "soon"}, "ok": 1}}, "replaced": 4, "fine": 3})");
  EXPECT_EQ(written.value, original.value);
  // Read again, they are said again, once each.
  std::ostringstream again;
  DefaultsStore reread(file, &again);
  // Messages name the path in the file, such as list[1] for the second element and nested.when
  // without the "$dict" wrapper. The total of three below shows that "replaced" and "removed" are
  // no longer reported.
  for (const char* name : {"\"bad\"", "\"list[1]\"", "\"nested.when\""})
    EXPECT_EQ(occurrences(again.str(), name), 1u) << name << again.str();
  EXPECT_EQ(occurrences(again.str(), "kept in the file"), 3u);
}

TEST(DefaultsStore, TagsReadStrictlyWithoutTheProcessLocale) {
  // German uses a decimal comma. Parsing that follows the process locale, as strtod does, would
  // take "1,5" and stop after the 1 in "1.5".
  wk::testing::ScopedProcessLocale german("de_DE");
  struct Case {
    const char* tagged;
    std::optional<Value> expected;  // none: the entry is left out
  };
  // The whole text must fit its tag: a leading space, a sign on an unsigned number, trailing
  // letters or the wrong JSON type are all refused. Inside "$dict" the key "$date" is an ordinary
  // key, while its value is still decoded, here to 2.25.
  const std::vector<Case> cases = {
      {R"({"$double": "1.5"})", Value(1.5)},
      {R"({"$double": "-2e-3"})", Value(-2e-3)},
      {R"({"$double": "1,5"})", std::nullopt},
      {R"({"$double": "1.5x"})", std::nullopt},
      {R"({"$double": ""})", std::nullopt},
      {R"({"$double": 1.5})", std::nullopt},
      {R"({"$unsigned": "18446744073709551615"})", Value(18446744073709551615ull)},
      {R"({"$unsigned": "18446744073709551616"})", std::nullopt},  // would wrap
      {R"({"$unsigned": "-1"})", std::nullopt},
      {R"({"$unsigned": "12abc"})", std::nullopt},
      {R"({"$unsigned": " 7"})", std::nullopt},
      {R"({"$bytes": "AAH/"})", Value(Bytes{{0, 1, 255}})},
      {R"({"$bytes": "not base64!"})", std::nullopt},
      {R"({"$date": 12.5})", Value(DateValue{12.5})},
      {R"({"$date": "12.5"})", std::nullopt},
      {R"({"$dict": {"$date": {"$double": "2.25"}}})", Value(Dictionary{{"$date", Value(2.25)}})},
      {R"({"$dict": 3})", std::nullopt},
  };
  TempDir dir;
  const auto file = dir.path() / "s.json";
  {
    // All cases go into one file under the names c0, c1 and so on, so each bad entry is also
    // tested for leaving its neighbours readable.
    std::ofstream out(file);
    out << "{\"keep\": 1.25,\n \"list\": [1, {\"$unsigned\": \"x\"}, 3]";
    for (std::size_t i = 0; i < cases.size(); ++i)
      out << ",\n \"c" << i << "\": " << cases[i].tagged;
    out << "}\n";
  }
  std::ostringstream diag;
  DefaultsStore d(file, &diag);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].tagged);
    const Value got = d.objectForKey("c" + std::to_string(i));
    if (cases[i].expected) {
      EXPECT_EQ(got, *cases[i].expected);
    } else {
      EXPECT_TRUE(got.isAbsent());
      // The quotes are part of the search, so "c1" does not also match "c10".
      EXPECT_EQ(occurrences(diag.str(), "\"c" + std::to_string(i) + "\""), 1u);
    }
  }
  // Everything around an unreadable entry is kept.
  EXPECT_EQ(d.objectForKey("keep"), Value(1.25));
  EXPECT_EQ(d.objectForKey("list"), Value(Array{Value(1), Value(3)}));
  EXPECT_EQ(occurrences(diag.str(), "\"list[1]\""), 1u);
  // Eleven of the cases are left out and list[1] makes the twelfth.
  EXPECT_EQ(occurrences(diag.str(), "cannot be read"), 12u);
}

TEST(DefaultsStore, FailedSaveRemovesItsTemporaryIsReportedOnceAndRetried) {
  struct Case {
    const char* name;
    // Makes saving `file` fail; the second call lets it succeed again.
    std::function<void(const std::filesystem::path& file, bool block)> arrange;
    const char* cause;
    bool unprivileged = false;
  };
  const std::vector<Case> cases = {
      {"the folder is read-only",
       [](const std::filesystem::path& file, bool block) {
         // Without write permission on the folder no temporary can be created in it; 0700 gives
         // that back.
         std::filesystem::create_directories(file.parent_path());
         std::filesystem::permissions(file.parent_path(),
                                      std::filesystem::perms(block ? 0500 : 0700));
       },
       "Permission denied", true},
      {"the folder is a file",
       [](const std::filesystem::path& file, bool block) {
         // A plain file stands where the parent folder should be, so no path below it can be
         // opened. It has to be removed before the folder can take its name.
         if (block) {
           std::ofstream(file.parent_path()) << "x";
         } else {
           std::filesystem::remove(file.parent_path());
           std::filesystem::create_directory(file.parent_path());
         }
       },
       "Not a directory"},
      {"the settings name is a folder",  // the temporary file is written, the rename fails
       [](const std::filesystem::path& file, bool block) {
         if (block) {
           std::filesystem::create_directories(file.parent_path());
           std::filesystem::create_directories(file / "inside");
         } else {
           std::filesystem::remove_all(file);
         }
       },
       "Is a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const auto file = dir.path() / "sub" / "s.json";
    std::ostringstream diag;
    DefaultsStore d(file, &diag);
    // The obstacle comes after the store has opened. Found at opening, a folder under the settings
    // name would leave the store in memory only, and its saves would succeed.
    c.arrange(file, true);
    d.setString("Report", "fetched");
    std::vector<std::pair<std::filesystem::path, std::string>> told;
    {
      std::optional<wk::testing::ScopedFilePermissionsApply> unprivileged;
      if (c.unprivileged) unprivileged.emplace();
      EXPECT_FALSE(d.synchronize());
      // A failure before the handler is set is handed to it then; later ones are not.
      d.setSaveFailureHandler([&](const std::filesystem::path& folder, const std::string& cause) {
        told.emplace_back(folder, cause);
      });
      d.setString("Report", "fetched again");
      EXPECT_FALSE(d.synchronize());
    }
    // Two saves failed but only one entry is expected: the first failure, handed over when the
    // handler was set.
    EXPECT_EQ(told, (decltype(told){{file.parent_path(), c.cause}}));
    EXPECT_EQ(occurrences(diag.str(), "could not be saved"), 1u);
    // In the case where the parent is a file, there is no folder to list and the iterator would
    // throw.
    if (std::filesystem::is_directory(file.parent_path())) {
      for (const auto& name : fileNames(file.parent_path()))
        EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
    }
    // The pending change is written by the next save without a new change.
    c.arrange(file, false);
    EXPECT_TRUE(d.synchronize());
    EXPECT_EQ(DefaultsStore(file).stringForKey("Report"), "fetched again");
    // The successful save does not call the handler either.
    EXPECT_EQ(told.size(), 1u);
  }
}

TEST(DefaultsStore, OpeningRemovesOnlyTemporariesNobodyIsWriting) {
  TempDir dir;
  const auto file = dir.path() / "s.json";
  std::ofstream(file) << "{\"a\": 1}";
  std::ofstream(dir.path() / "s.json.tmp-dead01") << "{\"key\": \"secret\"}";
  std::ofstream(dir.path() / "s.json.tmp-busy01") << "{";
  std::ofstream(dir.path() / "other.json.tmp-x") << "{";
  // A save in progress holds its lock.
  const int busy = ::open((dir.path() / "s.json.tmp-busy01").c_str(), O_RDONLY);
  ASSERT_GE(busy, 0);
  // The lock belongs to this open of the file, not to the process, so the store meets it as a
  // conflict even though it runs in the same process. It has to be held until the constructor has
  // returned, or the file would count as abandoned.
  ASSERT_EQ(::flock(busy, LOCK_EX), 0);
  DefaultsStore d(file);
  ::close(busy);
  EXPECT_EQ(d.integerForKey("a"), 1);
  // Only dead01 goes: busy01 is locked, and the third belongs to a different settings name.
  EXPECT_EQ(fileNames(dir.path()),
            (std::vector<std::string>{"other.json.tmp-x", "s.json", "s.json.tmp-busy01"}));
}

// A helper process saves settings in a loop and is killed with SIGKILL again and again; the
// next start finds the last whole file and no temporary copy of it.
TEST(DefaultsStore, KillsDuringSavesLeaveTheFileWholeAndNoTemporaryAfterTheNextStart) {
  TempDir dir;
  const auto file = dir.path() / "s.json";
  int killed = 0;
  for (int run = 0; run < 100; ++run) {
    QProcess writer;
    writer.start(QStringLiteral(WK_SETTINGS_WRITER), {QString::fromStdString(file.string())});
    ASSERT_TRUE(writer.waitForStarted(10000));
    // Kill it after a varying number of finished saves, while the next one runs.
    const int saves = 1 + run % 3;
    int seen = 0;
    // Several lines can arrive at once, so seen may pass the goal. A wait that times out ends the
    // loop and the check below then fails.
    while (seen < saves && writer.waitForReadyRead(10000)) {
      while (writer.canReadLine()) seen += writer.readLine().startsWith("saved") ? 1 : 0;
    }
    ASSERT_GE(seen, saves);
    writer.kill();
    ASSERT_TRUE(writer.waitForFinished(10000));
    // A writer that ended by itself would report a normal exit and not be counted, so the total of
    // 100 proves that each run was really cut off.
    killed += writer.exitStatus() == QProcess::CrashExit;
  }
  EXPECT_EQ(killed, 100);
  std::ostringstream diag;
  DefaultsStore d(file, &diag);
  EXPECT_EQ(diag.str(), "");
  const auto text = d.stringForKey("Report");
  ASSERT_TRUE(text.has_value());
  // The full length shows that the text was not cut short by a kill.
  EXPECT_EQ(text->size(), 200000u);
  EXPECT_EQ(fileNames(dir.path()), std::vector<std::string>{"s.json"});
}

TEST(DefaultsStore, ConcurrentWritersDoNotCorrupt) {
  DefaultsStore d;
  std::vector<std::thread> threads;
  // Each thread writes its own key, yet all share one store. The number t is captured by value
  // because the loop changes it while the threads are running.
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < 500; ++i) d.setInteger("k" + std::to_string(t), i);
    });
  // Reading starts only after all threads have ended, so each key must hold the last value of its
  // loop, 499.
  for (auto& t : threads) t.join();
  for (int t = 0; t < 4; ++t) EXPECT_EQ(d.integerForKey("k" + std::to_string(t)), 499);
}

TEST(DesktopGlobalDomain, DarkPreference) {
  wk::testing::ScopedEnv theme("GTK_THEME", "Adwaita:dark");
  EXPECT_EQ(desktopGlobalDomain()["AppleInterfaceStyle"], Value("Dark"));
  // A theme name without the dark suffix settles nothing, so the answer now depends on the
  // settings files.
  wk::testing::ScopedEnv light("GTK_THEME", "Adwaita");
  TempDir dir;
  // Points the search at an empty folder, so the settings of whoever runs the test cannot change
  // the result.
  wk::testing::ScopedEnv xdg("XDG_CONFIG_HOME", dir.path().string());
  EXPECT_TRUE(desktopGlobalDomain().empty());
  std::filesystem::create_directories(dir.path() / "gtk-3.0");
  std::ofstream(dir.path() / "gtk-3.0" / "settings.ini")
      << "[Settings]\ngtk-application-prefer-dark-theme = 1\n";
  EXPECT_EQ(desktopGlobalDomain()["AppleInterfaceStyle"], Value("Dark"));
  // A pipe in its place is passed over, never waited on.
  std::filesystem::create_directories(dir.path() / "gtk-4.0");
  ASSERT_EQ(::mkfifo((dir.path() / "gtk-4.0" / "settings.ini").c_str(), 0600), 0);
  // Once the gtk-3.0 file is gone, the pipe is the only candidate left. Opening a pipe for reading
  // normally waits for a writer, and none ever comes here.
  std::filesystem::remove(dir.path() / "gtk-3.0" / "settings.ini");
  EXPECT_TRUE(desktopGlobalDomain().empty());
}

}  // namespace
}  // namespace wk
