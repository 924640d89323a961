/*
 * Follows an icon name to its outline: the name resolves to a group, and the group is drawn in the
 * style stored under UDSelectedIcon. The first test checks the names alone, while the fixture's
 * tests put a store of their own in place, select a style and compare outlines. The style is read
 * at each request, so an outline from one style must be fetched before the next select(). The last
 * test looks at the table of styles directly.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "icons/weather_icon2.h"
#include "icons/weather_icons.h"
#include "platform/core/defaults.h"

namespace wk {
namespace {

using G = IconGroup;

struct NameCase {
  const char* description;
  std::string name;
  // Absent means that the name belongs to no group; its outline is then empty.
  std::optional<IconGroup> group;
};

// Whole names are matched without regard to case, but surrounding blanks count. A digit in the
// text sends it to the numeric codes, so "rain1" is absent and does not fall back to "rain".
TEST(IconCatalogue, NamesLeadToTheirGroups) {
  const NameCase cases[] = {
      {"empty text", "", G::cloudyIcon},
      {"missing value", "unknown", G::rainIcon},
      {"word", "rain", G::rainIcon},
      {"capital initial", "Rain", G::rainIcon},
      {"all capitals", "RAIN", G::rainIcon},
      {"moon phase with capitals", "Moon Waxing Gibbous", G::moonWaxingGibbousIcon},
      {"code", "113", G::clearIcon},
      {"code", "116", G::partlyCloudyIcon},
      {"code", "335", G::cloudyIcon},
      {"code", "386", G::cloudyIcon},
      {"negative code", "-1", G::cloudyIcon},
      {"negative code", "-4", G::hazyIcon},
      {"code", "395", G::snowIcon},
      {"code", "389", G::stormIcon},
      {"sun is clear", "sun", G::clearIcon},
      {"clear", "clear", G::clearIcon},
      {"sunny is not clear", "sunny", G::sunnyIcon},
      {"mist is overcast", "mist", G::overcastIcon},
      {"wind is hazy", "wind", G::hazyIcon},
      {"hail is storm", "hail", G::stormIcon},
      {"sleet", "sleet", G::rainIcon},
      {"heavy rain", "heavyrain", G::rainIcon},
      {"light rain", "lightrain", G::lightRainIcon},
      {"new moon", "new moon", G::moonNewIcon},
      {"moon new", "moon new", G::moonNewIcon},
      {"moon new moon", "moon new moon", G::moonNewIcon},
      {"three-letter point", "windnnw", G::windNorthWestIcon},
      {"three-letter point", "windene", G::windNorthEastIcon},
      {"three-letter point", "windsse", G::windSouthEastIcon},
      {"three-letter point", "windwnw", G::windNorthWestIcon},
      {"detail name", "thermometer", G::thermometerIcon},
      {"night", "partlysunnynight", G::partlyCloudyNightIcon},
      {"no trimming before", " rain", std::nullopt},
      {"no trimming after", "rain ", std::nullopt},
      {"no trimming of codes", " 113", std::nullopt},
      {"digit sends a word to the codes", "rain1", std::nullopt},
      {"not a code", "0", std::nullopt},
      {"not a code", "100", std::nullopt},
      {"not a code", "999", std::nullopt},
      {"not a code", "-5", std::nullopt},
      {"arabic-indic digit", "\u0661\u0661\u0663", std::nullopt},
      {"arabic-indic digit in a word", "rain\u0663", std::nullopt},
      {"unlisted compass point", "windnne", std::nullopt},
      {"unlisted compass point", "windese", std::nullopt},
      {"unlisted compass point", "windssw", std::nullopt},
      {"unlisted compass point", "windwsw", std::nullopt},
      {"detail row", "-1|humidity|80%|Humidity|rain|1 mm|Rain|sun|5|UV", std::nullopt},
      {"prefix only", "partly", std::nullopt},
  };
  for (const NameCase& c : cases) {
    // Several rows share a description, so the trace adds the name to tell them apart.
    SCOPED_TRACE(std::string(c.description) + ": \"" + c.name + "\"");
    EXPECT_EQ(WeatherIcons::iconGroupForName(c.name), c.group);
  }
}

class IconStyleTest : public ::testing::Test {
 protected:
  void select(long long style) { store_.setInteger("UDSelectedIcon", style); }

  // Declared before installed_, which is built on it; members are destroyed in reverse order, so
  // the store outlives the object that refers to it.
  DefaultsStore store_;
  ScopedStandardDefaults installed_{store_};
};

TEST_F(IconStyleTest, NamesDrawInTheSelectedStyle) {
  select(2);
  EXPECT_EQ(WeatherIcons::iconPath("rain"), WeatherIcon2::rainIcon());
  EXPECT_EQ(WeatherIcons::iconPath(""), WeatherIcon2::cloudyIcon());
  EXPECT_EQ(WeatherIcons::iconPath("113"), WeatherIcon2::clearIcon());
  // Without this check two empty outlines would satisfy the comparisons above.
  EXPECT_FALSE(WeatherIcons::iconPath("rain").isEmpty());
  EXPECT_TRUE(WeatherIcons::iconPath("rain ").isEmpty());
  EXPECT_TRUE(WeatherIcons::iconPath("100").isEmpty());
}

TEST_F(IconStyleTest, ATilesWindInDegreesDrawsTheNearestCompassPoint) {
  // Must come before the table, whose expected outlines are themselves drawn in the selected
  // style.
  select(2);
  // The sixteen compass points lie 22.5 degrees apart and the nearest wins: 11 / 22.5 is 0.49 and
  // gives N, 12 / 22.5 is 0.53 and gives NNE. Points between two main ones draw a diagonal, so
  // 202, nearest to 202.5, draws SW. Angles wrap around, which makes -90 the same as 270 and 360
  // the same as 0.
  const struct {
    const char* name;
    GlyphOutline expected;
  } cases[] = {
      {"wind270", WeatherIcons::windWestIcon()},
      {"wind0", WeatherIcons::windNorthIcon()},
      {"wind11", WeatherIcons::windNorthIcon()},      // nearer N than NNE (22.5)
      {"wind12", WeatherIcons::windNorthEastIcon()},  // NNE draws NE
      {"wind349", WeatherIcons::windNorthIcon()},     // past NNW (337.5), nearer N
      {"wind360", WeatherIcons::windNorthIcon()},
      {"wind202", WeatherIcons::windSouthWestIcon()},  // SSW
      {"wind157.5", WeatherIcons::windSouthEastIcon()},
      {"wind-90", WeatherIcons::windWestIcon()},
      {"windWest", WeatherIcons::windWestIcon()},  // the other provider's names as before
      {"wind", WeatherIcons::hazyIcon()},
      {"humidity", WeatherIcons::humidityIcon()},
      {"windnowhere", GlyphOutline{}},
  };
  for (const auto& c : cases) EXPECT_EQ(WeatherIcons::tileIconPath(c.name), c.expected) << c.name;
}

TEST_F(IconStyleTest, StyleTwoDrawsItsOwnGlyphsExceptTwoGroups) {
  select(2);
// Applied by the list macro to each group it names; it brings its own semicolon, and #name puts
// the group into the failure message.
#define WK_EXPECT_STYLE2(name) EXPECT_EQ(WeatherIcons::name(), WeatherIcon2::name()) << #name;
  WK_LINE_STYLE_GROUPS(WK_EXPECT_STYLE2)
#undef WK_EXPECT_STYLE2
  for (int style : {2, 3}) {
    select(style);
    // Both outlines are kept before switching to style 1, because a later call would already draw
    // in the new style. For these two groups styles 2 and 3 must give the outline of style 1.
    const GlyphOutline partlySunny = WeatherIcons::partlySunnyIcon();
    const GlyphOutline partlyCloudyNight = WeatherIcons::partlyCloudyNightIcon();
    select(1);
    EXPECT_EQ(partlySunny, WeatherIcons::partlySunnyIcon()) << style;
    EXPECT_EQ(partlyCloudyNight, WeatherIcons::partlyCloudyNightIcon()) << style;
  }
}

TEST_F(IconStyleTest, StylesFourToSevenDrawStyleOne) {
  // Walking the groups by number relies on the enumerators running from 0 to kIconGroupCount - 1
  // without gaps.
  for (int g = 0; g < kIconGroupCount; ++g) {
    const auto group = static_cast<IconGroup>(g);
    select(1);
    const GlyphOutline first = WeatherIcons::iconForGroup(group);
    for (int style = 4; style <= 7; ++style) {
      select(style);
      EXPECT_EQ(WeatherIcons::iconForGroup(group), first) << g << " in style " << style;
    }
  }
}

TEST_F(IconStyleTest, NoStyleSelectedGivesEmptyOutlines) {
  // Looks at the style selected at the moment of the call, so it has to be called again after each
  // select().
  const auto allEmpty = [] {
    for (int g = 0; g < kIconGroupCount; ++g)
      if (!WeatherIcons::iconForGroup(static_cast<IconGroup>(g)).isEmpty()) return false;
    return true;
  };
  // The fixture is built anew for each test, so nothing has written the setting yet.
  EXPECT_TRUE(allEmpty()) << "setting absent";
  // 0 and 8 lie just outside the range 1 to 7. -2 and 12 would pass as valid styles if the sign or
  // the second digit were ignored.
  for (long long style : {0LL, -1LL, 8LL, 100LL, -2LL, 12LL}) {
    select(style);
    EXPECT_TRUE(allEmpty()) << style;
  }
  store_.setString("UDSelectedIcon", "2");  // a numeric text reads as its number
  EXPECT_FALSE(WeatherIcons::iconPath("rain").isEmpty());
}

TEST_F(IconStyleTest, SettingIsReadOnEveryRequest) {
  select(2);
  GlyphOutline first = WeatherIcons::iconPath("snow");
  // Changes only this outline; if requests shared a stored one, the next comparison would fail.
  first.closePath();  // the caller owns its outline
  EXPECT_EQ(WeatherIcons::iconPath("snow"), WeatherIcon2::snowIcon());
  select(0);
  EXPECT_TRUE(WeatherIcons::iconPath("snow").isEmpty());
  select(2);
  EXPECT_EQ(WeatherIcons::iconPath("snow"), WeatherIcon2::snowIcon());
}

TEST(IconStyleTable, HasSevenEntriesInOrder) {
  const WeatherIcons::IconStyleTable table = WeatherIcons::iconStyleTable(G::rainIcon);
  const char* keys[] = {"1", "2", "3", "4", "5", "6", "7"};
  for (std::size_t i = 0; i < table.size(); ++i) {
    EXPECT_EQ(table[i].key, keys[i]);
    // Stops the test at a null entry, since one of these functions is called after the loop.
    ASSERT_NE(table[i].make, nullptr);
  }
  // Keys count from 1 and positions from 0, so position 1 holds the entry with key "2".
  EXPECT_EQ(table[1].make(), WeatherIcon2::rainIcon());
}

}  // namespace
}  // namespace wk
