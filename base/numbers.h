#pragma once
// Numbers read from the game's texts.
#include <string>

namespace orun {

// The numeric value of a text from its leading number ("1500 " is 1500, "abc" is 0).
double LeadingNumber(const std::string& text);
// Rounds to the nearest integer, halves to even.
long RoundHalfEven(double value);

}  // namespace orun
