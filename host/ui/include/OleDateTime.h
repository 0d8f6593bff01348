#pragma once
// COleDateTime: a date and time of day, valid, invalid or null (no value),
// as the date picker and its callers exchange it.

#include "CString.h"
#include "WinUser.h"

class COleDateTime {
public:
    enum DateTimeStatus { valid = 0, invalid = 1, null = 2 };

    COleDateTime() = default;
    // Invalid when a part is out of its range (months 1-12, days of the month ...).
    COleDateTime(int year, int month, int day, int hour, int minute, int second);
    explicit COleDateTime(const SYSTEMTIME& time);

    static COleDateTime GetCurrentTime();

    DateTimeStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeStatus status) { m_status = status; }
    int SetDate(int year, int month, int day);
    int GetYear() const { return m_year; }
    int GetMonth() const { return m_month; }
    int GetDay() const { return m_day; }
    int GetHour() const { return m_hour; }
    int GetMinute() const { return m_minute; }
    int GetSecond() const { return m_second; }
    // 1 for Sunday to 7 for Saturday.
    int GetDayOfWeek() const;
    bool GetAsSystemTime(SYSTEMTIME& time) const;

    // strftime's %Y %m %d %H %M %S %y %j %%; "Invalid DateTime" when invalid,
    // empty when null.
    CString Format(LPCTSTR format) const;

private:
    DateTimeStatus m_status = valid;
    int m_year = 1899, m_month = 12, m_day = 30, m_hour = 0, m_minute = 0, m_second = 0;
};
