/*
 * Builds date and time pickers on Qt widgets: a calendar with a time field, a begin/end pair of
 * them, and a read-only field pair that opens the begin/end picker in a popup. Edits inside a
 * picker stay local until its confirm button emits the result; the begin/end picker first checks
 * the range. The field pair keeps the accepted range in two QDateTime members, and its line edits
 * merely display them. Opening the popup copies that range, or today's defaults, into the picker,
 * and confirmation copies it back before listeners are told.
 */
#include "platform/brixcontrol/brixcalendar.h"

#include "platform/brixcontrol/brixcontrol.h"
#include "platform/brixcontrol/brixinternal.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace BrixControl {

namespace {

// Display format of the two range fields. It drops the seconds, so the text is never parsed back:
// 23:59:59 shows as 23:59 while the stored value keeps the 59 seconds.
const char kDateTimeFormat[] = "yyyy-MM-dd HH:mm";

QTimeEdit* makeTimeEdit(QWidget* parent, const char* name)
{
    auto* edit = new QTimeEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    return edit;
}

QPushButton* makeButton(const QString& text, QWidget* parent, const char* name)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

} // namespace

CCalendarWidget::CCalendarWidget(QWidget* parent) : QCalendarWidget(parent)
{
    setFirstDayOfWeek(Qt::Monday);
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    setGridVisible(false);
    setLocale(guiLocale());
    setMinimumSize(240, 200);
}

// The today and week buttons change the selected date but leave the time field alone and emit
// nothing; dateTimeConfirmed comes from the confirm button. Labels are read with value(), so a
// list that is too short gives a blank button instead of an out-of-range access.
CCalendarTimeWidget::CCalendarTimeWidget(QWidget* parent) : QWidget(parent)
{
    // A QWidget subclass does not paint a style sheet background unless this attribute is set.
    setAttribute(Qt::WA_StyledBackground, true);
    const QStringList texts = buttonText();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    m_calendar = new CCalendarWidget(this);
    m_calendar->setObjectName(QStringLiteral("BeginCalendar"));
    m_time = makeTimeEdit(this, "BeginTime");
    auto* buttons = new QHBoxLayout;
    auto* today = makeButton(texts.value(1), this, "CalendarTodayBtn");
    auto* week = makeButton(texts.value(2), this, "CalendarWeekBtn");
    auto* confirm = makeButton(texts.value(0), this, "CalendarConfirmBtn");
    confirm->setProperty("brixPrimary", true);
    buttons->addWidget(m_time);
    buttons->addStretch(1);
    buttons->addWidget(today);
    buttons->addWidget(week);
    buttons->addWidget(confirm);
    layout->addWidget(m_calendar);
    layout->addLayout(buttons);
    connect(today, &QPushButton::clicked, this, [this] { m_calendar->setSelectedDate(QDate::currentDate()); });
    connect(week, &QPushButton::clicked, this, [this] {
        const QDate day = QDate::currentDate();
        // Qt numbers Monday 1 to Sunday 7, so this steps back to the Monday of the current week: a
        // Wednesday moves by 1 - 3 = -2 days, a Sunday by -6, a Monday by 0.
        m_calendar->setSelectedDate(day.addDays(1 - day.dayOfWeek()));
    });
    connect(confirm, &QPushButton::clicked, this, [this] { emit dateTimeConfirmed(dateTime()); });
}

QDateTime CCalendarTimeWidget::dateTime() const
{
    return QDateTime(m_calendar->selectedDate(), m_time->time());
}

void CCalendarTimeWidget::setDateTime(const QDateTime& dateTime)
{
    m_calendar->setSelectedDate(dateTime.date());
    m_time->setTime(dateTime.time());
}

CBeginEndCalendarWidget::CBeginEndCalendarWidget(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_StyledBackground, true);
    const QStringList titles = titleText();
    const QStringList buttons = CCalendarTimeWidget::buttonText();
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setHorizontalSpacing(16);
    // Index 0 is the begin side and 1 the end side in these tables, in m_calendars and m_times,
    // and in the grid columns.
    static const char* const titleNames[] = {"BeginTitle", "EndTitle"};
    static const char* const calendarNames[] = {"BeginCalendar", "EndCalendar"};
    static const char* const timeNames[] = {"BeginTime", "EndTime"};
    for (int i = 0; i < 2; ++i) {
        auto* title = new QLabel(titles.value(i), this);
        title->setObjectName(QLatin1String(titleNames[i]));
        m_calendars[i] = new CCalendarWidget(this);
        m_calendars[i]->setObjectName(QLatin1String(calendarNames[i]));
        m_times[i] = makeTimeEdit(this, timeNames[i]);
        layout->addWidget(title, 0, i);
        layout->addWidget(m_calendars[i], 1, i);
        layout->addWidget(m_times[i], 2, i);
    }
    // The end time starts at the last second of the day, so choosing the same date on both sides
    // spans that day rather than an empty range.
    m_times[1]->setTime(QTime(23, 59, 59));
    m_error = new QLabel(this);
    m_error->setObjectName(QStringLiteral("RangeError"));
    m_error->setStyleSheet(QStringLiteral("color: #E5484D;"));
    m_error->hide();
    auto* confirm = makeButton(buttons.value(0), this, "CalendarConfirmBtn");
    confirm->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    confirm->setProperty("brixPrimary", true);
    auto* row = new QHBoxLayout;
    // The label takes the spare width, so the fixed-size confirm button keeps its size whether or
    // not an error is shown.
    row->addWidget(m_error, 1);
    row->addWidget(confirm);
    layout->addLayout(row, 3, 0, 1, 2);
    connect(confirm, &QPushButton::clicked, this, [this] {
        if (checkRange())
            emit rangeConfirmed(beginDateTime(), endDateTime());
    });
}

QDateTime CBeginEndCalendarWidget::beginDateTime() const
{
    return QDateTime(m_calendars[0]->selectedDate(), m_times[0]->time());
}

QDateTime CBeginEndCalendarWidget::endDateTime() const
{
    return QDateTime(m_calendars[1]->selectedDate(), m_times[1]->time());
}

// Each side is handled separately: an invalid value leaves that side's date and time as they were.
void CBeginEndCalendarWidget::setRange(const QDateTime& begin, const QDateTime& end)
{
    if (begin.isValid()) {
        m_calendars[0]->setSelectedDate(begin.date());
        m_times[0]->setTime(begin.time());
    }
    if (end.isValid()) {
        m_calendars[1]->setSelectedDate(end.date());
        m_times[1]->setTime(end.time());
    }
}

// Validity is tested before order, so the comparison only sees two valid values. Equal begin and
// end pass; an end one second earlier fails with the second message. A passing check also clears
// and hides the message of an earlier failure.
bool CBeginEndCalendarWidget::checkRange()
{
    const QStringList errors = errorText();
    QString error;
    if (!beginDateTime().isValid() || !endDateTime().isValid())
        error = errors.value(0);
    else if (endDateTime() < beginDateTime())
        error = errors.value(1);
    m_error->setText(error);
    m_error->setVisible(!error.isEmpty());
    return error.isEmpty();
}

CRangeDateTimeEdit::CRangeDateTimeEdit(QWidget* parent) : QFrame(parent)
{
    const QStringList placeholders = RangeDateTimeEdit::defaultPlaceholderText();
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    m_begin = new QLineEdit(this);
    m_begin->setObjectName(QStringLiteral("RangeBeginEdit"));
    m_end = new QLineEdit(this);
    m_end->setObjectName(QStringLiteral("RangeEndEdit"));
    auto* dash = new QLabel(QStringLiteral("\u2013"), this);
    dash->setObjectName(QStringLiteral("RangeDash"));
    for (int i = 0; i < 2; ++i) {
        QLineEdit* edit = i == 0 ? m_begin : m_end;
        edit->setReadOnly(true);
        edit->setPlaceholderText(placeholders.value(i));
        // The sample text has the same 16-character shape as kDateTimeFormat, plus 20 pixels of
        // slack; change both together or the text may be cut off.
        edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00 00:00")) + 20);
    }
    m_button = new QPushButton(this);
    m_button->setObjectName(QStringLiteral("RangeCalendarBtn"));
    m_button->setIcon(QIcon(Internal::pixmap(QStringLiteral("calendar"), {16, 16})));
    m_button->setStyleSheet(QStringLiteral("min-width: 28px; padding: 0;"));
    layout->addWidget(m_begin, 1);
    layout->addWidget(dash);
    layout->addWidget(m_end, 1);
    layout->addWidget(m_button);
    connect(m_button, &QPushButton::clicked, this, &CRangeDateTimeEdit::showCalendar);
}

CRangeDateTimeEdit::~CRangeDateTimeEdit()
{
    // The popup is created without a parent, so Qt does not delete it with this widget. Deleting
    // it also destroys the calendar inside it, and if it was never opened the pointer is null and
    // nothing happens.
    delete m_popup.data();
}

// Default-constructed QDateTime values are invalid, which showRange turns into empty fields,
// bringing the placeholders back. No rangeChanged is emitted.
void CRangeDateTimeEdit::ClearContent()
{
    m_beginValue = QDateTime();
    m_endValue = QDateTime();
    showRange();
}

void CRangeDateTimeEdit::setEnabled(bool enabled)
{
    QFrame::setEnabled(enabled);
    // The popup is a separate top-level window, so disabling this frame does not reach it and it
    // has to be hidden here.
    if (!enabled && m_popup)
        m_popup->hide();
}

QPair<QDateTime, QDateTime> CRangeDateTimeEdit::GetDateTimeRange() const
{
    return {m_beginValue, m_endValue};
}

// Stores the values unchecked and emits nothing, so callers can set a range without triggering
// their own rangeChanged handler.
void CRangeDateTimeEdit::setDateTimeRange(const QDateTime& begin, const QDateTime& end)
{
    m_beginValue = begin;
    m_endValue = end;
    showRange();
}

void CRangeDateTimeEdit::showRange()
{
    const QString format = QLatin1String(kDateTimeFormat);
    m_begin->setText(m_beginValue.isValid() ? m_beginValue.toString(format) : QString());
    m_end->setText(m_endValue.isValid() ? m_endValue.toString(format) : QString());
}

// Null unless the popup is on screen, even though the calendar is kept between openings. The popup
// owns the returned widget.
CBeginEndCalendarWidget* CRangeDateTimeEdit::calendarPopup() const
{
    return m_popup && m_popup->isVisible() ? m_calendar : nullptr;
}

// The popup is built on the first opening and reused afterwards, so the signal is connected once.
void CRangeDateTimeEdit::showCalendar()
{
    if (!m_popup) {
        m_popup = new QFrame(nullptr, Qt::Popup | Qt::FramelessWindowHint);
        m_popup->setObjectName(QStringLiteral("RangeCalendarPopup"));
        Internal::applyLook(m_popup);
        m_popup->setAutoFillBackground(true);
        auto* layout = new QVBoxLayout(m_popup.data());
        layout->setContentsMargins(0, 0, 0, 0);
        m_calendar = new CBeginEndCalendarWidget(m_popup);
        layout->addWidget(m_calendar);
        connect(m_calendar, &CBeginEndCalendarWidget::rangeConfirmed, this,
                [this](const QDateTime& begin, const QDateTime& end) {
                    // The range is stored before the signal goes out, so a slot that calls
                    // GetDateTimeRange already gets the new values.
                    setDateTimeRange(begin, end);
                    m_popup->hide();
                    emit rangeChanged(begin, end);
                });
    }
    const QDate today = QDate::currentDate();
    // Reloaded at every opening, so edits left unconfirmed last time are discarded. An unset side
    // falls back to today, from 00:00:00 to 23:59:59.
    m_calendar->setRange(m_beginValue.isValid() ? m_beginValue : QDateTime(today, QTime(0, 0)),
                         m_endValue.isValid() ? m_endValue : QDateTime(today, QTime(23, 59, 59)));
    // The size must be settled first, because the next line uses it to place the popup, starting
    // from 2 pixels below this frame.
    m_popup->adjustSize();
    m_popup->move(GetAvailableGeometry(QRect(mapToGlobal(QPoint(0, height() + 2)), m_popup->size()), this).topLeft());
    m_popup->show();
}

} // namespace BrixControl
