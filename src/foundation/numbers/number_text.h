// Number texts shared by the number members, all without the process locale: a decimal cut
// to a number of fraction digits, and the default text of a number ("1.0", "1e-05", "nan").
#pragma once

#include <string>

namespace wk {

// The shortest decimal that reads back as v, cut (towards zero) to at most `maxFractionDigits`
// fraction digits, trailing zeros dropped: (0.15, 1) -> "0.1", (1.999, 0) -> "1", (-1.5, 1) ->
// "-1.5". A negative value cut to zero keeps its sign ("-0").
std::string truncatedDecimalText(double v, int maxFractionDigits);

// The default text of a floating-point number: the shortest digits that read back as the
// value, always with a fraction ("1.0"), in exponent form below 1e-4 and above 2^53 (2^24 for
// float): "1e-05", "1.5e+16"; "nan", "inf", "-inf", "-0.0".
std::string numberDescription(double v);
std::string numberDescription(float v);

}  // namespace wk
