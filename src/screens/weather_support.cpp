#include "screens/weather_support.h"

#include <QAbstractButton>
#include <QPalette>
#include <QPointer>
#include <charconv>

#include "app/label_colors.h"
#include "foundation/text/string_members.h"
#include "platform/graphics/color_qt.h"
#include "platform/ui/actions.h"
#include "shared/globals.h"
#include "weatherdata/service/feeds.h"
#include "weatherdata/service/weather.h"
#include "weatherdata/service/weather_report.h"

namespace wk {

void connectFormActions(QObject* target, QWidget* root) {
  QPointer<QObject> self(target);
  for (QAbstractButton* button : root->findChildren<QAbstractButton*>()) {
    const QVariant action = button->property("action");
    if (!action.isValid()) continue;
    QObject::connect(button, &QAbstractButton::clicked, target,
                     [self, button, name = action.toString().toStdString()] {
                       if (self) sendAction(self, name, button);
                     });
  }
}

std::string recordText(const Dictionary& record, std::string_view key) {
  auto it = record.find(key);
  if (it == record.end()) return {};
  const std::string* s = it->second.asString();
  return s ? *s : std::string();
}

std::string temperatureText(float value) {
  char buffer[64];
  auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, double(value), std::chars_format::fixed, 1);
  std::string text = ec == std::errc() ? std::string(buffer, end) : std::string("0.0");
  return replace(text, ".0", "");
}

void colourUnitLetter(QWidget* label, bool night, const Color& base) {
  if (!label) return;
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, toQColor(weatherLabelColors(night, base).mainText));
  label->setPalette(palette);
}

std::optional<render::SkyGradient> skyOf(const std::vector<Color>& colours) {
  if (colours.empty()) return std::nullopt;
  return render::SkyGradient{colours.front(), colours.back()};
}

void requestLocationWeather(const std::string& code, int attempt,
                            std::shared_ptr<ArrayController> answer, WeatherCallback callback) {
  const std::string query = userDefaults().stringForKey(weatherQueryKey(code)).value_or("");
  const std::int64_t feed = Weather::feedProvider();
  if (feed == kWorldWeatherOnlineResult) {
    Feeds::fetchWorlvUveraraOnlineForecast(
        query,
        [answer, callback, code, query, feed](std::optional<Dictionary> model, std::int64_t type) {
          handleModelWeatherResponse(type, code, *answer, callback, query, feed, model);
        });
  } else {
    Feeds::fetchForecast(
        query, attempt,
        [answer, callback, code, feed](std::optional<Bytes> data, std::int64_t type) {
          handleJSONWeatherResponse(data, type, feed, callback, code, *answer);
        });
  }
}

}  // namespace wk
