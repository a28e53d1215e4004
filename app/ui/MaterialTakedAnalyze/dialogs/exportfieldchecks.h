// The checks the export dialogs share before they close: a file name that must stay a plain
// name, a folder that must exist, be writable and have room, and the question before a file
// is replaced. Also the icon of their folder buttons.
#pragma once

#include <QCoreApplication>
#include <QString>

class QWidget;

namespace Tarvik {

// The icon of the export dialogs' folder buttons.
inline constexpr char kExportFolderIcon[] = ":/Editor/Button/Images/Button/common_folder.svg";

class ExportFieldChecks
{
    Q_DECLARE_TR_FUNCTIONS(ExportFieldChecks)
public:
    // Why the name is refused (empty, blanks only, holding a separator), or empty.
    static QString nameRefusal(const QString& name);
    // What is wrong with a folder for a file to be written into it, checked in this order.
    // Writable means a file can be made there (the permission bits alone do not tell: root
    // passes them); a temporary file is made and removed at once.
    enum class FolderFault { None, Empty, Missing, NotWritable, NoRoom };
    static FolderFault folderFault(const QString& folder, quint32 minFreeBytes);
    // The text key of a fault that every export dialog words alike (not writable, no room);
    // null for the others.
    static const char* commonFolderFaultKey(FolderFault fault);
    // Why the folder is refused (empty, missing, not writable, less than minFreeBytes free),
    // or empty.
    static QString folderRefusal(const QString& folder, quint32 minFreeBytes);
    // Tells that a chosen folder is longer than the folder field takes.
    static void warnFolderTooLong(QWidget* parent, const QString& objectName);
    // Asks before an existing file is replaced; true for Confirm. The dialog's model and the
    // translation context of its texts are the asking dialog's.
    static bool askOverwrite(QWidget* parent, const QString& objectName, int model = 5,
                             const char* context = "ExportFieldChecks");
};

} // namespace Tarvik
