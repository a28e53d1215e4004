/*
 * Keeps the library's fixed texts, the codec, the locale and the list of registered resource files
 * in one process-wide registry behind one mutex. The static setters and getters of the widget
 * classes are thin wrappers around it: a setter swaps in a whole list, a getter hands out a copy
 * taken under the lock. Setting a text stores it and notifies nobody, so a widget that has already
 * read the old text keeps it; texts belong in place before the windows are built.
 */
#include "platform/brixcontrol/brixcontrol.h"

#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QResource>


namespace BrixControl {

namespace {

// Readers find the entries of the lists by position, so their order is part of the contract with
// the widgets. The codec is a bare pointer that is not deleted here; whoever sets it has to keep
// it alive.
struct Registry
{
    QStringList constStrings;
    QStringList placeholders;
    QStringList calendarButtons;
    QStringList rangeTitles;
    QStringList rangeErrors;
    QString yearFormat;
    QStringList months;
    QStringList toolTips;
    QTextCodec* codec = nullptr;
    QLocale locale;
    QStringList resources;
};

// Built at first use, so a call made during static initialisation finds it ready. The mutex is not
// recursive: code that holds it must not call setList or getList.
QMutex& registryMutex()
{
    static QMutex mutex;
    return mutex;
}

// Separate from applyDefaults because constString falls back to this list too, when the program's
// list is short or has empty entries.
QStringList defaultConstStrings()
{
    return {QStringLiteral("Confirm"), QStringLiteral("Cancel"),    QStringLiteral("Close"),
            QStringLiteral("Succeeded"), QStringLiteral("Error"), QStringLiteral("Caution"),
            QStringLiteral("Information")};
}

// The library's own English texts, in force until the program hands over translated ones.
void applyDefaults(Registry& r)
{
    r.constStrings = defaultConstStrings();
    r.placeholders = QStringList{QStringLiteral("All"), QStringLiteral("All")};
    r.calendarButtons = QStringList{QStringLiteral("Confirm"), QStringLiteral("Today"), QStringLiteral("This week")};
    r.rangeTitles = QStringList{QStringLiteral("Start time"), QStringLiteral("End time")};
    r.rangeErrors = QStringList{QStringLiteral("The current time is invalid."),
                     QStringLiteral("The end time shall not be earlier than the start time.")};
    r.yearFormat.clear();
    r.months = QStringList{"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    r.toolTips = QStringList{QStringLiteral("Close"), QStringLiteral("Minimize"), QStringLiteral("Maximize"),
                  QStringLiteral("Restore")};
    // The resources list is not touched here: the files stay registered with Qt after a reset, and
    // InitResource needs the list to recognise them.
    r.codec = nullptr;
    r.locale = QLocale();
}

// Hands out a reference without locking, so the caller must hold registryMutex for as long as it
// uses it.
Registry& registry()
{
    static Registry instance = [] {
        Registry r;
        applyDefaults(r);
        return r;
    }();
    return instance;
}

// The member pointer picks the list to replace. The number of texts is not checked, so a reader
// has to allow for a short list.
void setList(QStringList Registry::*field, const QStringList& texts)
{
    QMutexLocker lock(&registryMutex());
    registry().*field = texts;
}

QStringList getList(QStringList Registry::*field)
{
    QMutexLocker lock(&registryMutex());
    return registry().*field;
}

} // namespace

bool InitResource(const QString& rccPath, QString& style, bool loadLibraryStyle)
{
    const QFileInfo info(rccPath);
    if (!info.isFile())
        return false;
    // The absolute path is the key, so a relative and a full spelling of the same file count as
    // one entry.
    const QString path = info.absoluteFilePath();
    {
        // Held over the look-up, the registration and the append, so two threads cannot both
        // register the same file.
        QMutexLocker lock(&registryMutex());
        if (!registry().resources.contains(path)) {
            if (!QResource::registerResource(path))
                return false;
            registry().resources.append(path);
        }
    }
    // Runs on each call that asks for it, also when the file was registered earlier, so a second
    // call appends the sheet again. A sheet that cannot be opened does not change the answer.
    if (loadLibraryStyle) {
        QFile sheet(QStringLiteral(":/BrixControl/library.qss"));
        if (sheet.open(QIODevice::ReadOnly))
            style += QString::fromUtf8(sheet.readAll());
    }
    return true;
}

void CModalTipDialog::setConstStrings(const QStringList& texts)
{
    setList(&Registry::constStrings, texts);
}

QStringList CModalTipDialog::constStrings()
{
    return getList(&Registry::constStrings);
}

// Falls back position by position: with a program list of three texts, position 4 still gives
// "Error", while position 7 or -1 gives an empty string.
QString CModalTipDialog::constString(int position)
{
    const QStringList texts = constStrings();
    if (position >= 0 && position < texts.size() && !texts[position].isEmpty())
        return texts[position];
    const QStringList defaults = defaultConstStrings();
    return position >= 0 && position < defaults.size() ? defaults[position] : QString();
}

void RangeDateTimeEdit::setDefaultPlaceholderText(const QString& beginText, const QString& endText)
{
    setList(&Registry::placeholders, {beginText, endText});
}

QStringList RangeDateTimeEdit::defaultPlaceholderText()
{
    return getList(&Registry::placeholders);
}

void CCalendarTimeWidget::setButtonText(const QString& confirm, const QString& today, const QString& thisWeek)
{
    setList(&Registry::calendarButtons, {confirm, today, thisWeek});
}

QStringList CCalendarTimeWidget::buttonText()
{
    return getList(&Registry::calendarButtons);
}

void CBeginEndCalendarWidget::setTitleText(const QString& beginTitle, const QString& endTitle)
{
    setList(&Registry::rangeTitles, {beginTitle, endTitle});
}

QStringList CBeginEndCalendarWidget::titleText()
{
    return getList(&Registry::rangeTitles);
}

void CBeginEndCalendarWidget::setErrorText(const QString& invalidTime, const QString& endBeforeBegin)
{
    setList(&Registry::rangeErrors, {invalidTime, endBeforeBegin});
}

QStringList CBeginEndCalendarWidget::errorText()
{
    return getList(&Registry::rangeErrors);
}

void CCalendarWidget::setYearFormat(const QString& suffix)
{
    QMutexLocker lock(&registryMutex());
    registry().yearFormat = suffix;
}

QString CCalendarWidget::yearFormat()
{
    QMutexLocker lock(&registryMutex());
    return registry().yearFormat;
}

void CMonthTimeEditPopup::setMonthFormat(const QStringList& months)
{
    setList(&Registry::months, months);
}

QStringList CMonthTimeEditPopup::monthFormat()
{
    return getList(&Registry::months);
}

void CBaseDialog::setToolTipStrings(const QStringList& tips)
{
    setList(&Registry::toolTips, tips);
}

QStringList CBaseDialog::toolTipStrings()
{
    return getList(&Registry::toolTips);
}

void InitGuiTextCodec(QTextCodec* codec)
{
    QMutexLocker lock(&registryMutex());
    registry().codec = codec;
}

QTextCodec* guiTextCodec()
{
    QMutexLocker lock(&registryMutex());
    return registry().codec;
}

void InitGuiLocale(const QLocale& locale)
{
    QMutexLocker lock(&registryMutex());
    registry().locale = locale;
}

QLocale guiLocale()
{
    QMutexLocker lock(&registryMutex());
    return registry().locale;
}

namespace TestControl {

void setMessageSink(std::function<void(const QString&, int)> sink)
{
    if (!sink) {
        Testing::clearModalAnswerer();
        return;
    }
    // The answerer keeps its own copy of the sink. Its answer 0 also reaches the file and folder
    // choosers, which then return an empty path as if cancelled.
    Testing::setModalAnswerer([sink](QDialog* dialog, const Testing::ModalCall& call) {
        if (call.kind == Testing::ModalKind::Error)
            sink(call.text, call.size);
        if (dialog)
            dialog->reject();
        return 0;
    });
}

QStringList registeredResources()
{
    return getList(&Registry::resources);
}

void resetTexts()
{
    QMutexLocker lock(&registryMutex());
    applyDefaults(registry());
}

} // namespace TestControl

} // namespace BrixControl
