#include <gtest/gtest.h>

#include "console/backends.h"
#include "console/screen.h"

namespace orfiles {
namespace {

TEST(Clock, DateAndTimeComeFromTheBackEnd) {
    ScriptedBackend b;
    b.clock = ClockReading{1994, 11, 30, 23, 59, 58, 99};
    Console c;
    c.backend = &b;
    int16_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, hundredths = 0;
    GetDate(c, year, month, day);
    GetTime(c, hour, minute, second, hundredths);
    EXPECT_EQ(year, 1994);
    EXPECT_EQ(month, 11);
    EXPECT_EQ(day, 30);
    EXPECT_EQ(hour, 23);
    EXPECT_EQ(minute, 59);
    EXPECT_EQ(second, 58);
    EXPECT_EQ(hundredths, 99);
}

TEST(Clock, TheHostClockGivesADosReading) {
    HeadlessBackend b(nullptr);
    const ClockReading r = b.Now();
    EXPECT_GE(r.year, 2000);
    EXPECT_GE(r.month, 1);
    EXPECT_LE(r.month, 12);
    EXPECT_GE(r.day, 1);
    EXPECT_LE(r.day, 31);
    EXPECT_LE(r.hour, 23);
    EXPECT_LE(r.minute, 59);
    EXPECT_LE(r.second, 59);
    EXPECT_GE(r.hundredths, 0);
    EXPECT_LE(r.hundredths, 99);
}

}  // namespace
}  // namespace orfiles
