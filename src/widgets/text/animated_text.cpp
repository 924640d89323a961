/*
 * Text changes here run as chains of animation groups and delayed calls, with their state kept on
 * the field itself as dynamic properties. strUpdate and floatUpdate each raise the field's
 * generation number, and a floatUpdate step carrying an older number stops. strUpdate also stores
 * its new text as pending, which lets fieldFinalText answer before the fade out has finished.
 * Callbacks hold widgets through QPointer, since these may be destroyed between steps.
 */
#include "widgets/text/animated_text.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <charconv>
#include <cmath>

#include "platform/ui/layer.h"
#include "platform/ui/view.h"
#include "platform/ui/view_animator.h"

namespace wk {

namespace {

constexpr const char* kCountGeneration = "wkCountGeneration";
constexpr const char* kFontBackground = "fontBackground";
// The text a strUpdate fades to, with the generation that set it.
constexpr const char* kPendingText = "wkPendingText";
constexpr const char* kPendingGeneration = "wkPendingTextGeneration";

// A null pointer gives false, which lets the font background functions accept null.
bool isTextField(const QWidget* w) {
  return qobject_cast<const QLabel*>(w) || qobject_cast<const QLineEdit*>(w);
}

// A new update of the field: the counts started before it stop at their next step.
long long newGeneration(QWidget* field) {
  // A field without the property reads as 0, so its first update gets generation 1.
  const long long g = field->property(kCountGeneration).toLongLong() + 1;
  field->setProperty(kCountGeneration, g);
  return g;
}

bool isCurrent(const QWidget* field, long long generation) {
  return field && field->property(kCountGeneration).toLongLong() == generation;
}

// Whole steps a count takes; the rounding of a huge or broken range cannot overflow.
bool countIsBounded(float from, float to, double speed) {
  // The limit is inclusive: 0 to 400 is counted, while 0 to 401 is not.
  return std::isfinite(from) && std::isfinite(to) && std::isfinite(speed) &&
         std::fabs(static_cast<double>(to) - static_cast<double>(from)) <= kMaxCountSteps;
}

// Passed by value from step to step; only from and speed change on the way.
struct Count {
  QPointer<QWidget> field;
  float from, to;
  double speed;
  std::string fs, es;
  bool intType, reverse;
  long long generation;
};

void countStep(Count c) {
  if (!isCurrent(c.field, c.generation)) return;
  const QPointer<QWidget> field = c.field;
  const std::string shown = countText(c.fs, c.from, c.es, c.intType);
  // The changes callback captures locals by reference, so it relies on being run before this call
  // returns.
  runAnimationGroup(
      {c.speed, TimingFunction::EaseOut, field}, [&](Animator&) { setFieldText(field, shown); },
      [c]() mutable {
        // Checked again because a newer update may have begun, or the field gone, while the group
        // ran.
        if (!isCurrent(c.field, c.generation)) return;
        const bool up = c.reverse && c.to >= c.from;
        const bool down = !c.reverse && c.from > c.to;
        if (!up && !down) {
          // The end value is written outright because steps of one need not land on it: 2.5 down
          // to 1 shows 2.5, 1.5 and 0.5 before 1.0. A range that runs against reverse, such as 1
          // to 3 without it, comes here right after its first value.
          setFieldText(c.field, countText(c.fs, c.to, c.es, c.intType));
          return;
        }
        // Taken before speed shrinks: a step at 0.1 waits 0.1 s, and the next one runs at 0.095.
        const double pause = c.speed;
        c.from += up ? 1.0f : -1.0f;
        c.speed -= 0.005;
        viewDelay(c.field, pause, [c] { countStep(c); });
      });
}

}  // namespace

std::string fieldText(const QWidget* field) {
  if (auto* label = qobject_cast<const QLabel*>(field)) return label->text().toStdString();
  if (auto* edit = qobject_cast<const QLineEdit*>(field)) return edit->text().toStdString();
  return {};
}

void setFieldText(QWidget* field, const std::string& text) {
  if (auto* label = qobject_cast<QLabel*>(field)) label->setText(QString::fromStdString(text));
  if (auto* edit = qobject_cast<QLineEdit*>(field)) edit->setText(QString::fromStdString(text));
}

std::string countText(const std::string& fs, double number, const std::string& es, bool intType) {
  // The largest double has 309 digits before the point, so sign, point and one decimal still fit.
  // to_chars ignores the locale; 12.34 gives "12.3", or "12" with intType.
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, number,
                                    std::chars_format::fixed, intType ? 0 : 1);
  std::string text = result.ec == std::errc() ? std::string(buffer, result.ptr) : "";
  return fs + text + es;
}

void strUpdate(QWidget* field, const std::string& str, double speed) {
  if (!field) return;
  const long long generation = newGeneration(field);
  field->setProperty(kPendingText, QString::fromStdString(str));
  field->setProperty(kPendingGeneration, generation);
  const QPointer<QWidget> weak(field);
  runAnimationGroup(
      {speed, TimingFunction::EaseOut}, [&](Animator& a) { a.setAlpha(field, 0); },
      [weak, str, speed, generation] {
        if (!weak) return;
        runAnimationGroup({speed, TimingFunction::EaseIn}, [&](Animator& a) {
          setFieldText(weak, str);
          // A newer strUpdate has stored its own text under this property, so an older fade must
          // leave it in place.
          if (isCurrent(weak, generation)) weak->setProperty(kPendingText, QVariant());
          a.setAlpha(weak, 1.0);
        });
      });
}

std::string fieldFinalText(const QWidget* field) {
  if (!field) return {};
  const QVariant pending = field->property(kPendingText);
  // A floatUpdate raises the generation but leaves the pending text behind; comparing the numbers
  // keeps that stale text from being returned.
  if (pending.isValid() && isCurrent(field, field->property(kPendingGeneration).toLongLong()))
    return pending.toString().toStdString();
  return fieldText(field);
}

void floatUpdate(QWidget* field, float from, float to, double speed, const std::string& fs,
                 const std::string& es, bool intType, bool reverse) {
  if (!field) return;
  // Raised before the range check, so that a value shown at once also stops an older count.
  const long long generation = newGeneration(field);
  if (!countIsBounded(from, to, speed)) {
    setFieldText(field, countText(fs, to, es, intType));
    return;
  }
  countStep({field, from, to, speed, fs, es, intType, reverse, generation});
}

void numUpdate(QWidget* field, float from, float to, QWidget* obj, double speed,
               const std::string& fs, const std::string& es) {
  if (!field || !obj) return;
  if (!countIsBounded(from, to, speed)) {
    setFieldText(obj, countText(fs, to, es, false));
    return;
  }
  const QPointer<QWidget> carrier(field), target(obj);
  const std::string shown = countText(fs, from, es, false);
  runAnimationGroup(
      {speed, TimingFunction::EaseOut, carrier}, [&](Animator&) { setFieldText(target, shown); },
      [=] {
        // Losing either widget ends the chain.
        if (!carrier || !target) return;
        // A start above to is not counted down: 5 to 3 shows 5.0 and then 3.0.
        if (to >= from) {
          viewDelay(carrier, speed,
                    [=] { numUpdate(carrier, from + 1, to, target, speed, fs, es); });
        } else {
          setFieldText(target, countText(fs, to, es, false));
        }
      });
}

int fontBackground(const QWidget* field) {
  return isTextField(field) ? field->property(kFontBackground).toInt() : 0;
}

void setFontBackground(QWidget* field, int style) {
  if (isTextField(field)) field->setProperty(kFontBackground, style);
}

}  // namespace wk
