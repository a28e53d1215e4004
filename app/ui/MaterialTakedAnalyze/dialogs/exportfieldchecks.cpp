#include "app/ui/MaterialTakedAnalyze/dialogs/exportfieldchecks.h"

#include "core/files/filehelpers.h"
#include "platform/brixcontrol/brixdialogs.h"

#include <QDir>
#include <QFileInfo>

namespace Tarvik {

QString ExportFieldChecks::nameRefusal(const QString& name)
{
    if (name.isEmpty())
        return tr("TheFileNameCannotBeEswZZNxhZ");
    if (name.trimmed().isEmpty())
        return tr("IllegalSpace5OHVM57N");
    // A name must stay a name: no separator can lead the file out of the folder.
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QChar(0)))
        return tr("FileNameHasSeparatorMsg");
    return QString();
}

QString ExportFieldChecks::folderRefusal(const QString& folder, quint32 minFreeBytes)
{
    if (folder.isEmpty())
        return tr("TheSavePathCannotBeEriGCTdR");
    if (!QFileInfo(folder).isDir())
        return tr("TheFolderWhereTheFilbLZbJdjV");
    if (!isPathWritable(folder))
        return tr("DirectoryWritesWithovNBIbbtM");
    if (!hasEnoughDiskSpace(QDir(folder).filePath(QStringLiteral(".")), minFreeBytes))
        return tr("InsufficientDiskSpacevbnDqtcm");
    return QString();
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

bool ExportFieldChecks::askOverwrite(QWidget* parent, const QString& objectName)
{
    BrixControl::CModalTipDialog question(parent);
    question.setObjectName(objectName);
    question.setDialogSize(0);
    question.setDialogModel(5);
    question.SetTitle(tr("Caution"));
    question.setContentText(tr("TheFileAlreadyExistselsWvfIh"));
    question.SetConfirmBtnText(tr("Confirm"));
    question.SetCancelBtnText(tr("UndoMerge"));
    return question.exec() == QDialog::Accepted;
}

} // namespace Tarvik
