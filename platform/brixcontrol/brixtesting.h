// Test hook of the widget library, compiled in and inert until an answerer is set. While
// one is set, every modal dialog of the library (and every program dialog built on CDialog,
// the static message functions and the folder chooser of CPathFrame) is recorded in a call
// log and answered by the answerer instead of running an event loop.
#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>

#include <functional>
#include <string>
#include <vector>

class QAction;
class QDialog;
class QMenu;

namespace BrixControl {
namespace Testing {

// What opened the modal window.
enum class ModalKind {
    Exec,            // exec() of a dialog
    Information,     // CModalTipDialog::ShowMessageInfo
    Warning,         // CModalTipDialog::ShowMessageWarn
    Success,         // CModalTipDialog::ShowMessageSuccess
    Error,           // CModalTipDialog::ShowMessageError
    WarningInfo,     // CWarningDlg::ShowMessageInfo
    FolderChooser,   // the folder chooser of CPathFrame (no dialog object)
    SaveFileChooser, // the save-file chooser (no dialog object; start path as text)
    OpenFileChooser, // the open-file chooser (no dialog object; start folder as text)
};

struct ModalCall
{
    ModalKind kind = ModalKind::Exec;
    QString className; // meta-object class name of the dialog
    QString title;
    QString text;      // content text (tip and warning dialogs), empty otherwise
    int size = -1;     // dialog size of a tip dialog, -1 elsewhere
    int model = -1;    // dialog model of a tip dialog, -1 elsewhere
    QStringList buttons; // texts of the visible bottom buttons, left to right
    QString answer;    // set by the answerer (setAnswerText), e.g. "refused" or a folder
};

using Answerer = std::function<int(QDialog*, const ModalCall&)>;

void setModalAnswerer(Answerer answerer);
void clearModalAnswerer();
bool hasModalAnswerer();

// Sets an answerer for its lifetime and puts the previous one back afterwards.
class ScopedModalAnswerer
{
public:
    explicit ScopedModalAnswerer(Answerer answerer);
    ~ScopedModalAnswerer();
    ScopedModalAnswerer(const ScopedModalAnswerer&) = delete;
    ScopedModalAnswerer& operator=(const ScopedModalAnswerer&) = delete;

private:
    Answerer m_previous;
};

// Ready answerers. Each returns the dialog's result; when the dialog stays open after the
// click (its own accept refused), the call's answer becomes "refused" and the dialog is
// rejected.
Answerer accept();
Answerer reject();
Answerer clickConfirm();
Answerer clickCustom(int index);
// Answers the folder chooser with the folder (and accepts any dialog).
Answerer chooseFolder(const QString& folder);
// Answers the save-file chooser with the path (and accepts any dialog).
Answerer chooseFile(const QString& path);

// Every unexpected modal window is reported through fail (class, title and text), then
// rejected. Without fail the report goes to the warning log.
void installStrictAnswerer(std::function<void(const std::string&)> fail = {});

// The answer text of the call being answered (the last log entry).
void setAnswerText(const QString& text);

std::vector<ModalCall> modalCalls();
void clearModalCalls();

// From a zero-delay timer finds the active popup menu, hands it to choose and activates
// the action it returns (null: none), then closes the menu, so QMenu::exec returns it.
void expectPopup(std::function<QAction*(QMenu*)> choose);

struct ToolTipCall
{
    QPoint point;
    QString text;
    // For a tip beside a widget: the widget's object name, the direction and the gap
    // (-1 and 0 for a tip at a point).
    QString widgetName;
    int direction = -1;
    int gap = 0;
};
// The notice and tip logs record while an answerer is set, and, after recordLogs(true), also
// without one (a program driven from outside that answers its dialogs itself).
void recordLogs(bool always);
// Every tip shown while the logs record.
std::vector<ToolTipCall> toolTipCalls();

struct MessageCall
{
    int state = 0;
    QString text;
};
// Every CNomalMessage shown while the logs record.
std::vector<MessageCall> messageCalls();
void clearLogs();

// Library-internal: used by the widgets to report to the logs and to ask the answerer.
namespace Internal {
bool answer(QDialog* dialog, ModalCall call, int* result);
void logToolTip(const ToolTipCall& call);
// Records a shown notice; the number names its entry for restateMessage (0: not recorded).
quint64 logMessage(int state, const QString& text);
// The notice of that entry changed its kind while shown: the entry records the new kind.
void restateMessage(quint64 entry, int state);
} // namespace Internal

} // namespace Testing
} // namespace BrixControl
