// Start-up part of the widget library: its resources, the fixed texts its dialogs,
// calendars and window buttons show (kept by position), the modal error dialog, and the
// codec and locale it formats with. The texts are held in one registry for the whole
// process, starting with the library's own English texts; the library's widgets read them
// through the getters.
#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

#include <functional>

class QDialog;
class QTextCodec;
class QWidget;

namespace BrixControl {

// Registers the compiled resource file when it exists (once per file). When
// loadLibraryStyle is true and the resources carry the library's style sheet
// (":/BrixControl/library.qss"), its text is appended to style; otherwise style is left as
// it was. Answers whether the resources are registered.
bool InitResource(const QString& rccPath, QString& style, bool loadLibraryStyle);

class CModalTipDialog
{
public:
    // Positions of the seven fixed texts.
    enum ConstString { Confirm, UndoMerge, Close, Succeeded, Error, Caution, Information, ConstStringCount };

    // Shows a modal error dialog with the text and one button, and returns when it closes.
    // size 0 small, 1 medium, 2 large.
    static void ShowMessageError(const QString& text, int size, QWidget* parent);
    // The dialog ShowMessageError shows (the caller owns it).
    static QDialog* createMessageDialog(const QString& text, int size, QWidget* parent);

    static void setConstStrings(const QStringList& texts);
    static QStringList constStrings();
    // The text at a position; the library's own English text when none was set there.
    static QString constString(int position);
};

class RangeDateTimeEdit
{
public:
    static void setDefaultPlaceholderText(const QString& beginText, const QString& endText);
    static QStringList defaultPlaceholderText();
};

class CCalendarTimeWidget
{
public:
    static void setButtonText(const QString& confirm, const QString& today, const QString& thisWeek);
    static QStringList buttonText();
};

class CBeginEndCalendarWidget
{
public:
    static void setTitleText(const QString& beginTitle, const QString& endTitle);
    static QStringList titleText();
    static void setErrorText(const QString& invalidTime, const QString& endBeforeBegin);
    static QStringList errorText();
};

class CCalendarWidget
{
public:
    // Suffix shown after a year number.
    static void setYearFormat(const QString& suffix);
    static QString yearFormat();
};

class CMonthTimeEditPopup
{
public:
    // Twelve month names, January first.
    static void setMonthFormat(const QStringList& months);
    static QStringList monthFormat();
};

class CBaseDialog
{
public:
    // Tool tips of the window buttons: close, minimise, maximise, restore.
    static void setToolTipStrings(const QStringList& tips);
    static QStringList toolTipStrings();
};

void InitGuiTextCodec(QTextCodec* codec);
QTextCodec* guiTextCodec();
void InitGuiLocale(const QLocale& locale);
QLocale guiLocale();

namespace TestControl {
// While a sink is installed, ShowMessageError hands it the text and size and returns at
// once instead of showing anything. An empty function removes it.
void setMessageSink(std::function<void(const QString&, int)> sink);
// The resource files registered so far.
QStringList registeredResources();
// Puts every text, the codec and the locale back to the library's own defaults.
void resetTexts();
} // namespace TestControl

} // namespace BrixControl
