// The report editor's export dialog with its defaults: a cover's title as the document name
// (with the day's date) and a remembered folder.
#include "app/ui/ExportReport/dialogs/exportdocumentdialog.h"
#include "app/ui/ExportReport/document/coverpageitemobj.h"
#include "app/ui/ExportReport/document/pageentryitems.h"
#include "app/ui/ExportReport/reportCell/textunititem.h"
#include "core/settings/userrecord.h"
#include "tests/screens/gallery.h"

#include <QDir>

#include <memory>

using namespace Tarvik;

namespace {

QWidget* galleryExportDocumentDialog(Screens::GalleryContext& context)
{
    const QString folder = QDir(context.homePath()).filePath(QStringLiteral("Documents/Reports"));
    QDir().mkpath(folder);
    UserDataRecord record;
    const QString previous = record.exportReportPath();
    record.setExportReportPath(folder);
    // The dialog reads the cover only while it is set up.
    const auto pages = std::make_unique<EntryContainer>();
    auto* cover = new CoverPageItemObj;
    const QList<ReportCellItem*> texts = cover->cellsOfType(TextUnitItem::Type);
    if (!texts.isEmpty())
        static_cast<TextUnitItem*>(texts.front())->setText(QStringLiteral("Substation North"));
    pages->appendEntryItem(new CoverEntryItem(cover));
    auto* dialog = new ExportDocumentDialog(pages.get());
    record.setExportReportPath(previous);
    return dialog;
}

const bool registered = [] {
    Screens::registerScreen("ExportDocumentDialog", "defaults", galleryExportDocumentDialog);
    return true;
}();

} // namespace
