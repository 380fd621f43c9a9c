/*
 * Reads a number from the start of a text and rounds doubles to integers, clamped to the 32-bit
 * signed range.
 */
#include "base/numbers.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace orun {

double LeadingNumber(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  // Only spaces and tabs are skipped, and no exponent is read, so "1e3" gives 1, "-.5x" gives
  // -0.5, and "-" or "." alone gives 0.
  size_t start = i;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  bool digits = false;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
    ++i;
    digits = true;
  }
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
      ++i;
      digits = true;
    }
  }
  if (!digits) return 0;
  return std::strtod(text.substr(start, i - start).c_str(), nullptr);
}

long RoundHalfEven(double value) {
  double r = std::nearbyint(value);  // the default rounding mode rounds halves to even
  // Clamping keeps the result within 32 bits even where long is wider.
  if (r > 2147483647.0) return 2147483647L;
  if (r < -2147483648.0) return -2147483647L - 1;
  return static_cast<long>(r);
}

}  // namespace orun
