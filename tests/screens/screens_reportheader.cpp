// The report editor's header dialog (over a logo folder of the state's own), its fold-up
// strip, the editor with both side panels folded, the go-to-page dialog and the document
// property dialog.
#include "app/ui/ExportReport/dialogs/choosepageindexdialog.h"
#include "app/ui/ExportReport/dialogs/documentpropertydialog.h"
#include "app/ui/ExportReport/basket/reportmatebasketwidget.h"
#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/document/pageentryitems.h"
#include "app/ui/ExportReport/editor/exportreportwidget.h"
#include "app/ui/graphicsItem/entrycontainer.h"
#include "app/ui/ExportReport/header/documentheaderdialog.h"
#include "app/ui/ExportReport/header/documentheaderinfomgr.h"
#include "app/ui/ExportReport/header/packupnavigationwidget.h"
#include "core/app/tserver.h"
#include "core/paths/locationssetting.h"
#include "core/posting/taskprocessers.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "tests/fixtures/posted_waits.h"
#include "tests/screens/gallery.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QStandardItemModel>
#include <QVBoxLayout>

using namespace Tarvik;

namespace {

// A logo: a coloured band with a lettering block.
QImage galleryLogo(const QColor& colour, int width, int height)
{
    // The pixels of a new image are undefined, so it is filled white before the two shapes are
    // drawn.
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The gradient spans the full width but only the left third is painted with it, so the band
    // shows just the first third of the change in colour.
    QLinearGradient band(QPointF(0, 0), QPointF(width, 0));
    band.setColorAt(0, colour);
    band.setColorAt(1, colour.lighter(160));
    painter.fillRect(QRect(0, 0, width / 3, height), band);
    // The 6 pixels keep the block clear of the band. For 240 by 80 the band is 80 wide and the
    // block runs from x = 86 to 206, at y = 26 and 26 high.
    painter.fillRect(QRect(width / 3 + 6, height / 3, width / 2, height / 3), colour.darker(150));
    return image;
}

// Writes two logos to a folder, waits until the store has listed them, then gives the dialog a
// store whose three parts are already set.
QWidget* headerDialog(Screens::GalleryContext& context)
{
    // The threads and processers are started only if none exist yet, so building this screen again
    // doesn't start a second set. With an application that isn't a TServer, nothing is started.
    if (!DelayedProcesser::exists())
        if (auto* server = qobject_cast<TServer*>(QCoreApplication::instance())) {
            server->startContextThreads();
            server->createProcessers();
        }
    // The directory is a process-wide setting, so the old value is kept and put back at the end.
    // Returning early in between would leave later screens with this one's folder.
    const QString previous = LocationsSetting::publicUsersDir();
    LocationsSetting::setPublicUsersDir(context.homePath() + QStringLiteral("header"));
    // The logo folder is asked for only after the directory is switched, so the files land in this
    // screen's own folder.
    QDir().mkpath(DocumentHeaderInfoMgr::logoFolder());
    galleryLogo(QColor(0, 110, 190), 240, 80).save(QDir(DocumentHeaderInfoMgr::logoFolder()).filePath("Plant.png"));
    galleryLogo(QColor(200, 90, 20), 180, 90).save(QDir(DocumentHeaderInfoMgr::logoFolder()).filePath("Survey.png"));
    auto* dialog = new DocumentHeaderDialog;
    auto* store = new DocumentHeaderInfoMgr(dialog);
    // The listing arrives asynchronously, hence the wait. The test is for at least two rows, so
    // further images in the folder do no harm.
    Screens::setUpStep(PostedWaits::waitFor([store] { return store->logoModel()->rowCount() >= 2; }, 10000),
                       QStringLiteral("the logos listed"));
    ReportDocumentHeaderInfo info;
    info.left = {true, true, QStringLiteral("Plant.png"), QString()};
    info.centre = {true, false, QString(), QStringLiteral("Boiler house B")};
    // The right part is off but still carries a text, so the screen shows how the dialog treats
    // content that is switched off.
    info.right = {false, false, QString(), QStringLiteral("unused")};
    // The store is filled before the dialog receives it, so the dialog starts from these values.
    store->setDocumentHeaderInfo(info);
    dialog->setHeaderInfoMgr(store);
    LocationsSetting::setPublicUsersDir(previous);
    return dialog;
}

// Names and values are parallel arrays joined by index: row 0 becomes System-Property1 with
// names[0] and values[0]. A new property needs an entry in both arrays and a higher loop bound.
QWidget* propertyDialog()
{
    auto* dialog = new DocumentPropertyDialog;
    const char* names[] = {"CustomersName", "The addressName", "TheDateOf", "scrutineerName",
                           "Email",         "URLName",         "phoneName", "mobilePhoneName"};
    const char* values[] = {"Northern Utilities", "12 Harbour Road", "2026-01-02", "J. Smith",
                            "inspect@example.com", "www.example.com", "+44 20 7946 0000", ""};
    QList<DocumentProperty> rows;
    for (int i = 0; i < 8; ++i)
        rows.append({QStringLiteral("System-Property%1").arg(i + 1), QObject::tr(names[i]), QLatin1String(values[i])});
    dialog->setDocumentProperties(rows);
    return dialog;
}

// Returns the widget that onGround makes around the strip, not the strip itself.
QWidget* packupStrip()
{
    auto* strip = new PackupNavigationWidget;
    strip->resize(40, 420);
    strip->addPackupBtn(PackupNavigationWidget::Packup_PageThumbnail, QStringLiteral("Pages (12)"));
    strip->addPackupBtn(PackupNavigationWidget::Packup_MateBasket, QStringLiteral("Materials"));
    // On the report editor's side ground.
    return Screens::onGround(strip, QColor(0x1F, 0x23, 0x2B));
}

// The editor with two pages, the page list and then the basket folded away.
QWidget* foldedEditor()
{
    auto* made = new ExportReportWidget;
    made->init();
    made->resize(1280, 800);
    EntryContainer* container = made->entryContainer();
    for (int i = 0; i < 2; ++i)
        made->appendEntryItem(container, new ContentPageEntryItem(new ContentPageItemObj));
    // The mode is set and then applied as a separate step, after the pages exist and before the
    // panels are folded.
    made->setMode(ExportReportWidget::TemplateMode);
    made->applyMode();
    made->onHidePageThumbnailNaviBar();
    // The basket is hidden here before its handler runs, whereas the page list is folded by its
    // handler alone.
    made->basketWidget()->hide();
    made->onHideReportMateBasketWidget();
    return made;
}

// headerDialog already has the signature of a screen function and is passed directly; the builders
// without a context are wrapped in lambdas.
const bool reportheaderRegistered = [] {
    Screens::registerScreen("ExportReportWidget", "folded", [](Screens::GalleryContext&) { return foldedEditor(); });
    Screens::registerScreen("DocumentHeaderDialog", "logo-text-off", &headerDialog);
    Screens::registerScreen("DocumentPropertyDialog", "system-properties", [](Screens::GalleryContext&) {
        return propertyDialog();
    });
    Screens::registerScreen("ChoosePageIndexDialog", "12-pages", [](Screens::GalleryContext&) {
        auto* dialog = new ChoosePageIndexDialog;
        // The page count goes in before the index, so that index 2 falls within a range the dialog
        // already knows.
        dialog->setPageCount(12);
        dialog->setPageIndex(2);
        return dialog;
    });
    Screens::registerScreen("PackupNavigationWidget", "two-buttons", [](Screens::GalleryContext&) {
        return packupStrip();
    });
    return true;
}();

} // namespace
