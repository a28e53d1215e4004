// The library window's notices about the interrupted recordings of a folder it shows: the
// recordings finished (success) and, beside them, one that is kept as it was (caution).
#include "platform/brixcontrol/brixmessages.h"
#include "tests/screens/gallery.h"

#include <QCoreApplication>
#include <QWidget>

namespace {

// Puts one message bar in a host window. The window is the bar's parent and deletes it, so the
// caller has a single widget to look after.
QWidget* notice(int state, const QString& text)
{
    auto* window = new QWidget;
    window->setObjectName(QStringLiteral("RecordingRecoveryHost"));
    window->setAttribute(Qt::WA_StyledBackground, true);
    window->resize(620, 130);
    auto* bar = new BrixControl::CNomalMessage(window);
    bar->setState(state);
    bar->setMsgText(text);
    bar->setCloseEable(true);
    bar->setTimeOut(0);
    bar->setShadowIsShow(true);
    // Shown explicitly while the host is still hidden; the bar then appears together with the
    // host.
    bar->show();
    return window;
}

QString text(const char* key, const QString& names, int count)
{
    // translate() picks the plural form for count and fills in %n, and arg() then puts the names
    // into the text. The caller must keep count equal to the number of names.
    return QCoreApplication::translate("Tarvik::MaterialsMgmt", key, nullptr, count).arg(names);
}

const bool recordingrecoveryRegistered = [] {
    Screens::registerScreen(QStringLiteral("MaterialsMgmt"), QStringLiteral("RecordingsRecovered"), [](auto&) {
        return notice(BrixControl::CNomalMessage::Success,
                      text("RecordingsRecoveredMsg", QStringLiteral("survey_0412.hrv, survey_0413.hrv"), 2));
    });
    Screens::registerScreen(QStringLiteral("MaterialsMgmt"), QStringLiteral("RecordingsPartlyRecovered"), [](auto&) {
        // Two separate texts joined by a space, each with its own count of 1.
        return notice(BrixControl::CNomalMessage::Warning,
                      text("RecordingsRecoveredMsg", QStringLiteral("survey_0412.hrv"), 1) + QLatin1Char(' ') +
                          text("RecordingsNotRecoveredMsg", QStringLiteral("survey_0413.hrv.part"), 1));
    });
    return true;
}();

} // namespace
