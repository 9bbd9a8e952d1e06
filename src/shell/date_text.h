// The text form of file times in the configuration file and the file list:
// day.MM.year HH:MM:SS, written by DateText and read back by ParseDateText.
// Uses only the text utilities.
#pragma once

#include <string>
#include <string_view>

#include "support/calendar_time.h"

namespace scrivane {

// Decimal text of the value, with leading zeros so that sign and digits
// together are at least `width` characters ("05", "123", "-05").
std::string ZeroPad(int value, int width);

// Day without leading zero, the rest zero-padded: "5.03.2001 14:07:09".
// Weekday and millisecond are not written.
std::string DateText(const TCalendarTime& time);

// Reads a DateText back; missing or malformed numbers give 0, and each
// number keeps only its low 16 bits. Weekday and millisecond are 0.
TCalendarTime ParseDateText(std::string_view text);

}  // namespace scrivane
