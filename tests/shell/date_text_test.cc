/*
 * Checks the text form of a calendar time, such as "5.03.2001 14:07:09", in both directions, and
 * the padding of numbers. Writing has one fixed form, while reading accepts any text and puts
 * zeros where it finds no number.
 */
#include "shell/date_text.h"

#include <gtest/gtest.h>

namespace scrivane {
namespace {

// The sign counts towards the width: -5 in width 3 is "-05", in width 2 just "-5". Longer numbers
// are not cut.
TEST(ZeroPad, PadsSignAndDigitsToTheWidth) {
  struct Case {
    int value, width;
    const char* expected;
  } cases[] = {
      {5, 2, "05"}, {123, 2, "123"}, {-5, 3, "-05"},   {-5, 2, "-5"},
      {0, 2, "00"}, {7, 0, "7"},     {42, 5, "00042"}, {-123, 6, "-00123"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ZeroPad(c.value, c.width), c.expected) << c.value << " width " << c.width;
}

// Weekday and milliseconds do not appear, and 999 milliseconds do not round the second up.
TEST(DateText, WritesDayWithoutAndTheRestWithLeadingZeros) {
  struct Case {
    TCalendarTime time;
    const char* expected;
  } cases[] = {
      // Year, month, weekday, day, hour, minute, second, millisecond.
      {{2001, 3, 1, 5, 14, 7, 9, 0}, "5.03.2001 14:07:09"},
      {{1999, 12, 6, 31, 0, 0, 0, 999}, "31.12.1999 00:00:00"},
      {{2024, 1, 0, 1, 9, 5, 59, 0}, "1.01.2024 09:05:59"},
      {{}, "0.00.0 00:00:00"},
  };
  for (const Case& c : cases) EXPECT_EQ(DateText(c.time), c.expected);
}

// A bad field does not stop the ones after it: "12.x.2020" loses only the month.
TEST(ParseDateText, ReadsFieldsAndGivesZerosWhereNumbersAreMissing) {
  struct Case {
    const char* text;
    int day, month, year, hour, minute, second;
  } cases[] = {
      {"5.03.2001 14:07:09", 5, 3, 2001, 14, 7, 9},
      {"", 0, 0, 0, 0, 0, 0},
      {"5.03.2001", 5, 3, 2001, 0, 0, 0},
      {"garbage", 0, 0, 0, 0, 0, 0},
      {"12.x.2020 1:2:3", 12, 0, 2020, 1, 2, 3},
      // Only the low 16 bits of each number are stored.
      {"65537.1.70000 0:0:0", 1, 1, 70000 - 65536, 0, 0, 0},
  };
  for (const Case& c : cases) {
    TCalendarTime t = ParseDateText(c.text);
    EXPECT_EQ(t.Day, c.day) << c.text;
    EXPECT_EQ(t.Month, c.month) << c.text;
    EXPECT_EQ(t.Year, c.year) << c.text;
    EXPECT_EQ(t.Hour, c.hour) << c.text;
    EXPECT_EQ(t.Minute, c.minute) << c.text;
    EXPECT_EQ(t.Second, c.second) << c.text;
    EXPECT_EQ(t.Weekday, 0) << c.text;
    EXPECT_EQ(t.Millisecond, 0) << c.text;
  }
}

// The weekday 4 is lost in the text and reads back as 0, so the comparison must disregard it.
TEST(ParseDateText, ReadsBackWhatDateTextWrote) {
  TCalendarTime t{2013, 11, 4, 28, 23, 59, 1, 0};
  EXPECT_EQ(CompareDateTimes(ParseDateText(DateText(t)), t), 0);
}

}  // namespace
}  // namespace scrivane
