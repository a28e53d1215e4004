// The widget library (dialogs, messages, controls, views, calendars, the test hook) and its
// start-up part: its resources, the fixed texts its dialogs, calendars and window buttons
// show (kept by position), and the codec and locale it formats with. The texts are held in one registry for the whole
// process, starting with the library's own English texts; the library's widgets read them
// through the getters.
#pragma once

#include "platform/brixcontrol/brixcalendar.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixdialogs.h"
#include "platform/brixcontrol/brixmessages.h"
#include "platform/brixcontrol/brixtesting.h"
#include "platform/brixcontrol/brixviews.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <functional>

class QTextCodec;
class QWidget;

namespace BrixControl {

// Registers the compiled resource file when it exists (once per file). When
// loadLibraryStyle is true and the resources carry the library's style sheet
// (":/BrixControl/library.qss"), its text is appended to style; otherwise style is left as
// it was. Answers whether the resources are registered.
bool InitResource(const QString& rccPath, QString& style, bool loadLibraryStyle);

class RangeDateTimeEdit
{
public:
    static void setDefaultPlaceholderText(const QString& beginText, const QString& endText);
    static QStringList defaultPlaceholderText();
};

void InitGuiTextCodec(QTextCodec* codec);
QTextCodec* guiTextCodec();
void InitGuiLocale(const QLocale& locale);
QLocale guiLocale();

namespace TestControl {
// While a sink is installed (as the modal answerer of the test hook), ShowMessageError hands
// it the text and size and returns at once; other modal windows are rejected. An empty
// function removes the answerer.
void setMessageSink(std::function<void(const QString&, int)> sink);
// The resource files registered so far.
QStringList registeredResources();
// Puts every text, the codec and the locale back to the library's own defaults.
void resetTexts();
} // namespace TestControl

} // namespace BrixControl
