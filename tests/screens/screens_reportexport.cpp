// The report editor's export dialog with its defaults: a cover's title as the document name
// (with the day's date) and a remembered folder; the export's progress overlay over a frame
// of the main window's size at 3 of 8 pages, with its Cancel button; the dialog of a written
// document with its OpenFolder button.
#include "app/ui/ExportReport/dialogs/exportdocumentdialog.h"
#include "app/ui/ExportReport/document/coverpageitemobj.h"
#include "app/ui/ExportReport/document/pageentryitems.h"
#include "app/ui/ExportReport/reportCell/textunititem.h"
#include "app/ui/publicWidget/ProgressWidget/progresswidget.h"
#include "core/settings/userrecord.h"
#include "tests/screens/gallery.h"

#include <QCoreApplication>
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

QWidget* galleryExportProgress(Screens::GalleryContext&)
{
    auto* frame = new QWidget;
    frame->setObjectName(QStringLiteral("EditorMainFrame"));
    frame->resize(1280, 800);
    auto* overlay = new ProgressWidget(frame);
    overlay->setTotal(8);
    overlay->setDone(3);
    overlay->setMessageText(QCoreApplication::translate("ExportReportWidget", "GenerateTheDocumentBtpqqgKTQw"));
    overlay->setCancelVisible(true);
    overlay->updateProgress();
    overlay->showOverParent();
    return frame;
}

QWidget* galleryExportSucceeded(Screens::GalleryContext& context)
{
    return createExportSucceededDialog(
        QDir(context.homePath()).filePath(QStringLiteral("Documents/Reports/Substation North_20261217.pdf")));
}

const bool reportexportRegistered = [] {
    Screens::registerScreen("ExportDocumentDialog", "defaults", galleryExportDocumentDialog);
    Screens::registerScreen("ExportProgress", "3-of-8-pages", galleryExportProgress);
    Screens::registerScreen("ExportSucceeded", "open-folder", galleryExportSucceeded);
    return true;
}();

} // namespace
