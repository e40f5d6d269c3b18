// The DOS date and time, from the back end's clock.
#include <algorithm>
#include <chrono>
#include <ctime>

#include "console/screen.h"

namespace orfiles {

ClockReading ConsoleBackend::Now() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    ClockReading r;
    if (localtime_r(&seconds, &local) == nullptr) return r;
    r.year = static_cast<int16_t>(local.tm_year + 1900);
    r.month = static_cast<int16_t>(local.tm_mon + 1);
    r.day = static_cast<int16_t>(local.tm_mday);
    r.hour = static_cast<int16_t>(local.tm_hour);
    r.minute = static_cast<int16_t>(local.tm_min);
    r.second = static_cast<int16_t>(std::min(local.tm_sec, 59));  // no leap second in DOS
    const auto sinceSecond = now - std::chrono::system_clock::from_time_t(seconds);
    const auto centis =
        std::chrono::duration_cast<std::chrono::milliseconds>(sinceSecond).count() / 10;
    r.hundredths = static_cast<int16_t>(centis < 0 ? 0 : (centis > 99 ? 99 : centis));
    return r;
}

void GetDate(Console& c, int16_t& year, int16_t& month, int16_t& day) {
    const ClockReading r = c.backend != nullptr ? c.backend->Now() : ClockReading{};
    year = r.year;
    month = r.month;
    day = r.day;
}

void GetTime(Console& c, int16_t& hour, int16_t& minute, int16_t& second, int16_t& hundredths) {
    const ClockReading r = c.backend != nullptr ? c.backend->Now() : ClockReading{};
    hour = r.hour;
    minute = r.minute;
    second = r.second;
    hundredths = r.hundredths;
}

}  // namespace orfiles
