/*
 * Stores a calendar date and time as separate fields plus a status that the constructor sets by
 * checking every field's range. The other members act only on valid values: they return -1, false
 * or a marker string otherwise. Weekdays and day-of-year numbers come from a day count relative to
 * 1970-01-01. GetLocalTime fills a SYSTEMTIME from the POSIX real-time clock converted to local
 * time.
 */
#include "OleDateTime.h"

#include <ctime>
#include <cwchar>
#include <string>

namespace {

// For example, 1900 is not a leap year but 2000 is.
bool leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysIn(int year, int month) {
    // The table is indexed by month minus 1, so month must lie in 1..12.
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && leap(year) ? 29 : days[month - 1];
}

// Days since 1970-01-01 of a proleptic Gregorian date.
long long daysFromCivil(int y, int m, int d) {
    // The year is shifted to start in March, so the leap day falls at the end of the year.
    y -= m <= 2;
    // Floors negative years to their 400-year era.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Counts March as day 0. Tracing 1970-01-01: y becomes 1969, era 4, yoe 369, doy 306, doe
    // 135080; adding 4×146097 and subtracting 719468 gives 0.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

}  // namespace

COleDateTime::COleDateTime(int year, int month, int day, int hour, int minute, int second) {
    m_year = year;
    m_month = month;
    m_day = day;
    m_hour = hour;
    m_minute = minute;
    m_second = second;
    // The month is range-checked before daysIn runs; && stops evaluation early, so the table is
    // never indexed out of range.
    const bool dateOk = year >= 100 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= daysIn(year, month);
    const bool timeOk = hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
    m_status = dateOk && timeOk ? valid : invalid;
}

COleDateTime::COleDateTime(const SYSTEMTIME& t)
    : COleDateTime(t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond) {}

COleDateTime COleDateTime::GetCurrentTime() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return COleDateTime(now);
}

int COleDateTime::SetDate(int year, int month, int day) {
    *this = COleDateTime(year, month, day, 0, 0, 0);
    // The whole object is replaced, so the time also resets to midnight; the return is 0 if valid
    // and 1 if not.
    return m_status == valid ? 0 : 1;
}

int COleDateTime::GetDayOfWeek() const {
    if (m_status != valid) return -1;
    // 1970-01-01 was a Thursday (5 counting Sunday as 1).
    const long long days = daysFromCivil(m_year, m_month, m_day);
    // The +7 brings negative remainders from dates before 1970 back into range. For example, day 0
    // gives (0+7+4)%7+1 = 5, and day -1 gives 4, Wednesday.
    return static_cast<int>(((days % 7) + 7 + 4) % 7) + 1;
}

bool COleDateTime::GetAsSystemTime(SYSTEMTIME& t) const {
    if (m_status != valid) return false;
    // SYSTEMTIME counts weekdays from 0 for Sunday, hence the minus 1; milliseconds are always 0.
    t = SYSTEMTIME{static_cast<WORD>(m_year), static_cast<WORD>(m_month), static_cast<WORD>(GetDayOfWeek() - 1),
                   static_cast<WORD>(m_day),  static_cast<WORD>(m_hour),  static_cast<WORD>(m_minute),
                   static_cast<WORD>(m_second), 0};
    return true;
}

CString COleDateTime::Format(LPCTSTR format) const {
    if (m_status == null) return CString();
    if (m_status == invalid) return CString(L"Invalid DateTime");
    std::wstring out;
    auto number = [&](int value, int width) {
        wchar_t buffer[16];
        // Zero-pads to the given width, so %y for 2024 prints 24 and %j for February 1 prints 032.
        std::swprintf(buffer, 16, L"%0*d", width, value);
        out += buffer;
    };
    for (const wchar_t* p = format ? format : L""; *p; ++p) {
        // A '%' at the very end of the format is copied literally.
        if (*p != L'%' || !p[1]) {
            out += *p;
            continue;
        }
        switch (*++p) {
        case L'Y': number(m_year, 4); break;
        case L'y': number(m_year % 100, 2); break;
        case L'm': number(m_month, 2); break;
        case L'd': number(m_day, 2); break;
        case L'H': number(m_hour, 2); break;
        case L'M': number(m_minute, 2); break;
        case L'S': number(m_second, 2); break;
        case L'j':
            number(static_cast<int>(daysFromCivil(m_year, m_month, m_day) - daysFromCivil(m_year, 1, 1)) + 1, 3);
            break;
        // An unknown specifier emits its character without the '%', so "%%" yields "%".
        default: out += *p; break;
        }
    }
    return CString(out.c_str());
}

void GetLocalTime(SYSTEMTIME* time) {
    if (!time) return;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::tm t{};
    // localtime_r writes into the caller's tm. Its year counts from 1900 and its month from 0,
    // hence the adjustments below; its weekday already counts from 0 for Sunday, like
    // SYSTEMTIME's.
    localtime_r(&now.tv_sec, &t);
    *time = SYSTEMTIME{static_cast<WORD>(t.tm_year + 1900), static_cast<WORD>(t.tm_mon + 1), static_cast<WORD>(t.tm_wday),
                       static_cast<WORD>(t.tm_mday),        static_cast<WORD>(t.tm_hour),    static_cast<WORD>(t.tm_min),
                       static_cast<WORD>(t.tm_sec),         static_cast<WORD>(now.tv_nsec / 1000000)};
}
