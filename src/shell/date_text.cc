/*
 * Turns a calendar time into text and cuts that text apart again at the same separators, so the
 * two directions must change together. DetectChanges compares the text for equality, so a new
 * format marks recorded files as changed.
 */
#include "shell/date_text.h"

#include "support/text.h"

namespace scrivane {

std::string ZeroPad(int value, int width) {
  std::string digits = IntToText(value);
  std::string sign;
  // The sign comes off first so the zeros land behind it: -5 at width 3 lacks 3 - 2 = 1 character
  // and gives "-05".
  if (!digits.empty() && digits[0] == '-') {
    sign = "-";
    digits.erase(0, 1);
  }
  int missing = width - static_cast<int>(digits.size() + sign.size());
  if (missing > 0) digits.insert(0, static_cast<size_t>(missing), '0');
  return sign + digits;
}

std::string DateText(const TCalendarTime& time) {
  return IntToText(time.Day) + "." + ZeroPad(time.Month, 2) + "." + IntToText(time.Year) + " " +
         ZeroPad(time.Hour, 2) + ":" + ZeroPad(time.Minute, 2) + ":" + ZeroPad(time.Second, 2);
}

TCalendarTime ParseDateText(std::string_view text) {
  std::string rest(text);
  // Each call consumes the front of rest, so the fields must be read in written order.
  auto next = [&rest](const char* separator) {
    return static_cast<uint16_t>(TextToInt(CutToken(rest, separator)));
  };
  TCalendarTime t;
  t.Day = next(".");
  t.Month = next(".");
  t.Year = next(" ");
  t.Hour = next(":");
  t.Minute = next(":");
  t.Second = static_cast<uint16_t>(TextToInt(rest));
  return t;
}

}  // namespace scrivane
