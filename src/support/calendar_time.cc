/*
 * Orders two calendar times from the year down to the millisecond: the first field that differs
 * decides, and later ones are not looked at.
 */
#include "support/calendar_time.h"

namespace scrivane {

int CompareDateTimes(const TCalendarTime& a, const TCalendarTime& b) {
  const uint16_t TCalendarTime::*const fields[] = {
      &TCalendarTime::Year,       &TCalendarTime::Month,  &TCalendarTime::Day,
      &TCalendarTime::Hour,       &TCalendarTime::Minute, &TCalendarTime::Second,
      &TCalendarTime::Millisecond};
  for (auto field : fields) {
    if (a.*field != b.*field) return a.*field < b.*field ? -1 : 1;
  }
  return 0;
}

}  // namespace scrivane
