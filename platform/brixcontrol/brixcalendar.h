// Calendar widgets of the widget library and the date-time range field. Their fixed texts
// come from the library's text registry (set at start-up, the library's English before).
//
// Fixed object names: "BeginCalendar", "EndCalendar", "BeginTitle", "EndTitle",
// "BeginTime", "EndTime", "RangeError", "CalendarConfirmBtn", "CalendarTodayBtn",
// "CalendarWeekBtn", "RangeBeginEdit", "RangeEndEdit", "RangeCalendarBtn".
#pragma once

#include <QCalendarWidget>
#include <QDateTime>
#include <QFrame>
#include <QPair>
#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimeEdit;

namespace BrixControl {

// A month calendar in the library's look (monday first, no week numbers).
class CCalendarWidget : public QCalendarWidget
{
    Q_OBJECT
public:
    explicit CCalendarWidget(QWidget* parent = nullptr);

    // Suffix shown after a year number.
    static void setYearFormat(const QString& suffix);
    static QString yearFormat();
};

// A calendar with a time and the buttons Confirm, Today and This week.
class CCalendarTimeWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CCalendarTimeWidget(QWidget* parent = nullptr);

    QDateTime dateTime() const;
    void setDateTime(const QDateTime& dateTime);

    static void setButtonText(const QString& confirm, const QString& today, const QString& thisWeek);
    static QStringList buttonText();

signals:
    // Confirm was clicked.
    void dateTimeConfirmed(const QDateTime& dateTime);

private:
    CCalendarWidget* m_calendar = nullptr;
    QTimeEdit* m_time = nullptr;
};

// Two calendars with times for a start and an end. Confirm checks the range: an end before
// the start shows the error text and keeps the panel open.
class CBeginEndCalendarWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CBeginEndCalendarWidget(QWidget* parent = nullptr);

    QDateTime beginDateTime() const;
    QDateTime endDateTime() const;
    void setRange(const QDateTime& begin, const QDateTime& end);
    // Checks the range; shows the error text when it is wrong.
    bool checkRange();

    static void setTitleText(const QString& beginTitle, const QString& endTitle);
    static QStringList titleText();
    static void setErrorText(const QString& invalidTime, const QString& endBeforeBegin);
    static QStringList errorText();

signals:
    void rangeConfirmed(const QDateTime& begin, const QDateTime& end);

private:
    CCalendarWidget* m_calendars[2] = {nullptr, nullptr};
    QTimeEdit* m_times[2] = {nullptr, nullptr};
    QLabel* m_error = nullptr;
};

// Month names of the month chooser.
class CMonthTimeEditPopup
{
public:
    // Twelve month names, January first.
    static void setMonthFormat(const QStringList& months);
    static QStringList monthFormat();
};

// A start and an end field with a calendar button that opens the range calendar.
class CRangeDateTimeEdit : public QFrame
{
    Q_OBJECT
public:
    explicit CRangeDateTimeEdit(QWidget* parent = nullptr);
    ~CRangeDateTimeEdit() override;

    void ClearContent();
    void setEnabled(bool enabled);
    // Start and end; a null date-time is an open bound.
    QPair<QDateTime, QDateTime> GetDateTimeRange() const;
    void setDateTimeRange(const QDateTime& begin, const QDateTime& end);
    // The open calendar panel, or null.
    CBeginEndCalendarWidget* calendarPopup() const;
    void showCalendar();

signals:
    void rangeChanged(const QDateTime& begin, const QDateTime& end);

private:
    void showRange();

    QLineEdit* m_begin = nullptr;
    QLineEdit* m_end = nullptr;
    QPushButton* m_button = nullptr;
    QPointer<QFrame> m_popup;
    CBeginEndCalendarWidget* m_calendar = nullptr;
    QDateTime m_beginValue;
    QDateTime m_endValue;
};

} // namespace BrixControl
