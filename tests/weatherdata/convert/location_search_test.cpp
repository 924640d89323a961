// Location-search answers of both services against their expected place lists
// (tests/fixtures/search/<answer>.expected.json; WK_UPDATE_EXPECTED=1 rewrites them).
#include <gmock/gmock.h>

#include "convert_test_support.h"
#include "weatherdata/convert/location_search.h"

namespace wk {
namespace {

Value document(const LocationSearchAnswer& answer) {
  return Value(
      Dictionary{{"providerError", Value(answer.providerError)}, {"places", Value(answer.places)}});
}

TEST(LocationSearchGolden, AnswersGiveTheirExpectedPlaces) {
  struct Case {
    const char* answer;
    std::int64_t requestType;
  } cases[] = {
      // Incomplete results are skipped; coordinates keep their text whether string or number.
      {"wwo_several", 2},
      // World Weather Online answers are not tested for errors: an error names no place.
      {"wwo_error", 2},
      {"wu_results", 0},
      // A single place; the user's own key (1) asks the same lookup.
      {"wu_location", 1},
      {"wu_error", 0},
      // Neither a list nor a place: one record of "null" members, as the screen always showed.
      {"wu_other", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    const JSON answer =
        JSON::fromData(testing::readFixture(std::string("search/") + c.answer + ".json"));
    testing::expectDocument(document(convertLocationSearch(answer, c.requestType)),
                            std::string("search/") + c.answer + ".expected.json");
  }
}
}  // namespace
}  // namespace wk
