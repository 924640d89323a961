// Animated changes of what a text field (a QLabel or QLineEdit) shows: a fade out and in around
// a new text, and counts from one number to another in steps of one, each step scheduled after
// the previous one on the field's scheduler (viewDelay). A newer count or text change on a field
// replaces the count still running on it, so a field never ends on an older value. A count that is
// not finite, or that would run for more than kMaxCountSteps steps, shows its end value at once.
// Steps hold the field weakly.
#pragma once

#include <QWidget>
#include <string>

namespace wk {

inline constexpr int kMaxCountSteps = 400;

// The text a QLabel or QLineEdit shows ("" for any other widget), and setting it.
std::string fieldText(const QWidget* field);
void setFieldText(QWidget* field, const std::string& text);

// Fades the field out over speed seconds (ease-out), sets the text, fades it in to full opacity
// (ease-in).
void strUpdate(QWidget* field, const std::string& str, double speed);
// The text the field ends on: while the latest update of the field is a strUpdate still fading
// out, its new text; otherwise what the field shows. Readers of what a screen says use it, so
// they do not take the text on its way out for the weather shown.
std::string fieldFinalText(const QWidget* field);

// fs + the number + es, with no decimals when intType, else one; the decimal point is ".".
std::string countText(const std::string& fs, double number, const std::string& es, bool intType);

// Shows from, then after speed seconds counts on by one (up while reverse and to >= the shown
// number, down while not reverse and the shown number > to), the pause shrinking by 0.005 s per
// step; ends by showing to.
void floatUpdate(QWidget* field, float from, float to, double speed, const std::string& fs,
                 const std::string& es, bool intType, bool reverse);

// Counts up in obj at a constant pace, with one decimal, then shows to; field only carries the
// chain (its going away ends the count).
void numUpdate(QWidget* field, float from, float to, QWidget* obj, double speed,
               const std::string& fs, const std::string& es);

// The background style of the field's cell (0 normal, 1 emphasized, 2 raised, 3 lowered); a
// widget that is no text field ignores it and reads 0.
int fontBackground(const QWidget* field);
void setFontBackground(QWidget* field, int style);

}  // namespace wk
