// TCalendarTime: a calendar time of eight unsigned 16-bit fields, as file
// times (last-write, in UTC) and the local clock deliver it.
#pragma once

#include <cstdint>

namespace scrivane {

struct TCalendarTime {
  uint16_t Year = 0;
  uint16_t Month = 0;  // 1 to 12
  uint16_t Weekday = 0;
  uint16_t Day = 0;  // 1 to 31
  uint16_t Hour = 0;
  uint16_t Minute = 0;
  uint16_t Second = 0;
  uint16_t Millisecond = 0;
};

// Compares year, month, day, hour, minute, second and millisecond in this
// order (the weekday is ignored): -1, 0 or 1.
int CompareDateTimes(const TCalendarTime& a, const TCalendarTime& b);

}  // namespace scrivane
