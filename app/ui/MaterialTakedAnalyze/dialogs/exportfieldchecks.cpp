/*
 * Shared checks for the export dialogs. A refusal comes back as translated text and an empty
 * string means accepted, so a caller can show the text and stay open. folderRefusal puts the fault
 * that folderFault finds into words and takes the texts of the last two faults from
 * commonFolderFaultKey. The methods are static and hold no state; the two message boxes block
 * until the user closes them.
 */
#include "app/ui/MaterialTakedAnalyze/dialogs/exportfieldchecks.h"

#include "core/files/filehelpers.h"
#include "platform/brixcontrol/brixdialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

namespace Tarvik {

QString ExportFieldChecks::nameRefusal(const QString& name)
{
    if (name.isEmpty())
        return tr("TheFileNameCannotBeEswZZNxhZ");
    // A name made up of blanks is refused, but blanks around other characters pass: " a " is
    // accepted untrimmed.
    if (name.trimmed().isEmpty())
        return tr("IllegalSpace5OHVM57N");
    // A name must stay a name: no separator can lead the file out of the folder.
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QChar(0)))
        return tr("FileNameHasSeparatorMsg");
    return QString();
}

ExportFieldChecks::FolderFault ExportFieldChecks::folderFault(const QString& folder, quint32 minFreeBytes)
{
    if (folder.isEmpty())
        return FolderFault::Empty;
    // isDir is false for a plain file too, so a path that names a file counts as Missing.
    if (!QFileInfo(folder).isDir())
        return FolderFault::Missing;
    bool writable = isPathWritable(folder);
    if (writable) {
        // XXXXXX is replaced so that the name is unique, which keeps the probe from opening a file
        // that is already there.
        QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".export-probe-XXXXXX")));
        writable = probe.open();
    }
    if (!writable)
        return FolderFault::NotWritable;
    if (!hasEnoughDiskSpace(QDir(folder).filePath(QStringLiteral(".")), minFreeBytes))
        return FolderFault::NoRoom;
    return FolderFault::None;
}

const char* ExportFieldChecks::commonFolderFaultKey(FolderFault fault)
{
    switch (fault) {
    case FolderFault::NotWritable:
        return "DirectoryWritesWithovNBIbbtM";
    case FolderFault::NoRoom:
        return "InsufficientDiskSpacevbnDqtcm";
    default:
        return nullptr;
    }
}

QString ExportFieldChecks::folderRefusal(const QString& folder, quint32 minFreeBytes)
{
    const FolderFault fault = folderFault(folder, minFreeBytes);
    switch (fault) {
    case FolderFault::None:
        return QString();
    case FolderFault::Empty:
        return tr("TheSavePathCannotBeEriGCTdR");
    case FolderFault::Missing:
        return tr("TheFolderWhereTheFilbLZbJdjV");
    default:
        // Reached for NotWritable and NoRoom, so the key is not null here. A new fault needs its
        // text in this switch or in commonFolderFaultKey.
        return tr(commonFolderFaultKey(fault));
    }
}

void ExportFieldChecks::warnFolderTooLong(QWidget* parent, const QString& objectName)
{
    BrixControl::CWarningDlg warning(parent, 1);
    warning.setObjectName(objectName);
    warning.SetTitle(tr("PromptU8IQO549"));
    warning.SetText(tr("TheFilePathIsTooLong"));
    warning.SetConfirmBtnText(tr("Confirm"));
    warning.exec();
}

bool ExportFieldChecks::askOverwrite(QWidget* parent, const QString& objectName, int model, const char* context)
{
    // tr() would fix the context to ExportFieldChecks; this looks the keys up in the context the
    // caller names.
    const auto text = [context](const char* key) { return QCoreApplication::translate(context, key); };
    BrixControl::CModalTipDialog question(parent);
    question.setObjectName(objectName);
    question.setDialogSize(0);
    question.setDialogModel(model);
    question.SetTitle(text("Caution"));
    question.setContentText(text("TheFileAlreadyExistselsWvfIh"));
    question.SetConfirmBtnVisible(true);
    question.SetConfirmBtnText(text("Confirm"));
    question.SetCancelBtnText(text("UndoMerge"));
    // Over the dialog it asks for, below that dialog's title bar, so that the dialog's title
    // stays readable.
    if (QWidget* over = parent ? parent->window() : nullptr) {
        const QRect frame(over->mapToGlobal(QPoint()), over->size());
        // Centred, but at least 8 pixels below the title bar. With a frame at top 100 and 220
        // high, a question 200 high and a bar ending at 140, centring gives 110 and the bar gives
        // 148, so 148 is used.
        int top = frame.top() + (frame.height() - question.height()) / 2;
        if (auto* bar = over->findChild<QWidget*>(QStringLiteral("TitleBar"), Qt::FindDirectChildrenOnly))
            top = qMax(top, bar->mapToGlobal(QPoint(0, bar->height())).y() + 8);
        question.move(frame.left() + (frame.width() - question.width()) / 2, top);
    }
    return question.exec() == QDialog::Accepted;
}

} // namespace Tarvik
