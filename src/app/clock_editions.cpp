// The clock editions' faces: a one-second timer turns every second hand and, at second 0 or
// after a missed tick, redraws the rest of each face in its own zone. Hours, minutes and seconds
// are calendar numbers, so day and night and the hands never depend on localised text. A face is
// a view whose first subview is the dial and whose second is the digital panel; a part that is
// missing or of another kind is skipped, and a face without a second hand is no face.
#include <QVariant>

#include "app/app_delegate.h"
#include "foundation/dates/date_members.h"
#include "platform/graphics/image.h"
#include "platform/text/text.h"
#include "platform/time/calendar.h"
#include "platform/time/date_formatter.h"
#include "platform/ui/image_view.h"
#include "platform/ui/view.h"
#include "shared/globals.h"
#include "widgets/animation/view_animation.h"
#include "widgets/images/image_drawing.h"

namespace wk {

namespace {

// The signed index lets callers count from the end without a length check: on a dial of three
// views, n - 4 is -1 and gives nullptr.
QWidget* at(const std::vector<QWidget*>& views, std::ptrdiff_t index) {
  if (index < 0 || index >= std::ptrdiff_t(views.size())) return nullptr;
  return views[std::size_t(index)];
}

// A missing view and one of another class both come back as nullptr, since qobject_cast passes
// null through.
BaseImageView* imageViewAt(const std::vector<QWidget*>& views, std::ptrdiff_t index) {
  return qobject_cast<BaseImageView*>(at(views, index));
}

// Text fields are the views with a text property (labels, line edits).
void setText(QWidget* field, const std::string& text) {
  // Without this check, setProperty would attach a dynamic "text" property to a widget that
  // declares none.
  if (field && field->metaObject()->indexOfProperty("text") >= 0) {
    field->setProperty("text", QString::fromStdString(text));
  }
}

// A null field and a widget without a text property both read as the empty string.
std::string textOf(QWidget* field) {
  return field ? field->property("text").toString().toStdString() : std::string();
}

void setNamedImage(BaseImageView* view, const std::string& name) {
  if (view) view->setImage(Image::named(name));
}

}  // namespace

// The old timer is invalidated before the new one takes its place, so two never tick the faces
// together. The closure holds the delegate weakly and calls the virtual clocksLoop, so an override
// decides what a tick does.
void AppDelegate::startClockTimer(double interval) {
  if (clockTimer) clockTimer->invalidate();
  QPointer<AppDelegate> self(this);
  clockTimer = RepeatingTimer::scheduled(
      interval,
      [self] {
        if (self) self->clocksLoop();
      },
      scheduler_);
}

void AppDelegate::clocksLoop() {
  clocksTick(false);
}

void AppDelegate::clocksLoop2() {
  clocksTick(true);
}

void AppDelegate::clocksTick(bool zoneAbbreviations) {
  const Date now = TimeContext::now();
  const std::int64_t second = Calendar::current().component(CalendarUnit::Second, now);
  const std::int64_t previous = lastSS;
  lastSS = second;
  // Second 11 after 10 only turns the second hands; 13 after 10 redraws the faces too. lastSS is
  // shared by all faces and both loops, so it is updated once per tick, before the faces are
  // visited.
  const bool fullUpdate = second == 0 || second > previous + 1;

  for (const QPointer<QWidget>& face : clocks) {
    if (!face) continue;
    const std::vector<QWidget*> parts = subviews(face);
    const std::vector<QWidget*> dial = parts.empty() ? parts : subviews(parts[0]);
    const std::vector<QWidget*> digital =
        parts.size() < 2 ? std::vector<QWidget*>{} : subviews(parts[1]);
    // The dial is read from both ends: background, weekday and day number from the front; second,
    // minute and hour hands, zone text, emblem image and emblem name backwards from the last view.
    // Adding or reordering subviews shifts these roles.
    const auto n = std::ptrdiff_t(dial.size());
    BaseImageView* secondHand = imageViewAt(dial, n - 1);
    if (!secondHand) continue;
    // A second hand without an image marks a face not yet drawn, so a new face is filled at once
    // instead of waiting for second 0.
    const bool firstPass = !secondHand->image().has_value();

    if (firstPass || fullUpdate) {
      const std::string zoneText = textOf(at(dial, n - 4));
      const std::optional<TimeZone> named =
          zoneText.empty()
              ? std::nullopt
              : (zoneAbbreviations ? TimeZone::abbreviation(zoneText) : TimeZone::named(zoneText));
      // An empty or unrecognised zone text falls back to the default time zone.
      const TimeZone zone = named.value_or(TimeContext::current().defaultTimeZone);
      Calendar calendar = Calendar::current();
      calendar.setTimeZone(zone);
      const std::int64_t hour = calendar.component(CalendarUnit::Hour, now);
      const std::int64_t minute = calendar.component(CalendarUnit::Minute, now);
      const bool afternoon = hour >= 12;
      // Hours 0 and 12 both become 12, and 13 becomes 1.
      const std::int64_t hour12 = hour % 12 == 0 ? 12 : hour % 12;

      DateFormatter formatter;
      formatter.setTimeZone(zone);
      auto format = [&](const char* pattern) {
        formatter.setDateFormat(pattern);
        return formatter.string(now);
      };
      setText(at(dial, 1), format("eee"));
      setText(at(dial, 2), format("dd"));
      setNamedImage(imageViewAt(digital, 0), afternoon ? "Digital_Night" : "Digital_Day");
      setNamedImage(imageViewAt(dial, 0), afternoon ? "NewFaceNight2" : "NewFaceDay2");
      // On a dial of five views, n - 5 would be 0 and the emblem would replace the background set
      // just above.
      if (n >= 6) {
        const std::string emblem = text::lower(textOf(at(dial, n - 6)));
        setNamedImage(imageViewAt(dial, n - 5), emblem);
        setNamedImage(imageViewAt(digital, 4), emblem);
      }
      if (zoneAbbreviations) {
        setText(at(digital, 1), string(now, "eee, dd MMM yyyy", zoneText));
        setText(at(digital, 2), string(now, "hh:mm a", zoneText));
      } else {
        setText(at(digital, 1), format("eee, dd MMM yyyy"));
        setText(at(digital, 2), format("hh:mm a"));
      }
      if (firstPass) {
        face->setHidden(false);
        if (auto* animated = qobject_cast<ViewAnimation*>(face.data())) animated->fadeIn();
        setNamedImage(secondHand, "NewDaySec");
      }
      const double minuteAngle = double(minute) * 6.0;
      // The hour hand moves half a degree per minute: at 3:30, minuteAngle is 180, giving 15 + 90
      // = 105 degrees.
      const double hourAngle = (minuteAngle / 6.0) * 0.5 + double(hour12) * 30.0;
      // The hands are held weakly because they may be destroyed before the queued closure runs; a
      // null hand is then skipped.
      QPointer<QWidget> minuteHand = at(dial, n - 2), hourHand = at(dial, n - 3);
      delay(0, [afternoon, minuteHand, hourHand, minuteAngle, hourAngle] {
        setClockHandImages(afternoon, minuteHand, hourHand, minuteAngle, hourAngle);
      });
    }
    // This runs on every tick, outside the full redraw; second 15 gives -90 degrees.
    secondHand->setFrameCenterRotation(double(second) * -6.0);
  }
}

void AppDelegate::setClockHandImages(bool afternoon, QWidget* minuteHand, QWidget* hourHand,
                                     double minuteAngle, double hourAngle) {
  // Each turn starts from the named, unrotated image, so angles do not add up from one redraw to
  // the next.
  auto turned = [](const char* name, double degrees) -> std::optional<Image> {
    auto image = Image::named(name);
    if (!image) return std::nullopt;
    return rotatedImage(*image, degrees);
  };
  if (auto* view = qobject_cast<BaseImageView*>(minuteHand)) {
    view->setImage(turned(afternoon ? "NewNightMin" : "NewDayMin", minuteAngle));
  }
  if (auto* view = qobject_cast<BaseImageView*>(hourHand)) {
    view->setImage(turned(afternoon ? "NewNightHr" : "NewDayHr", hourAngle));
  }
}

}  // namespace wk
