// The report editor's page list with the entries of every page kind ("EntryContainer"): a
// cover, a summary, a content page whose chief picture is a generated picture (named after
// its file, its thermal picture as thumbnail), a content page without chief picture and an
// appendix, in the page-list view.
#include "app/ui/ExportReport/document/coverpageitemobj.h"
#include "app/ui/ExportReport/document/pageentryitems.h"
#include "app/ui/graphicsItem/graphicsscene.h"
#include "tests/app/ui/ExportReport/picturecell/picturecell_fixtures.h"
#include "tests/screens/gallery.h"

#include <QGraphicsLayout>

using namespace Tarvik;

namespace {

QWidget* reportPages()
{
    auto* view = new EntryView;
    view->setObjectName(QStringLiteral("EntryView"));
    auto* scene = new GraphicsScene(view);
    scene->setView(view);
    scene->setBackgroundBrush(QColor(40, 45, 54));
    view->setFrameShape(QFrame::NoFrame);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    view->resize(200, 940);
    auto* container = new EntryContainer;
    container->setObjectName(QStringLiteral("EntryContainer"));
    container->appendEntryItem(new CoverEntryItem(new CoverPageItemObj));
    container->appendEntryItem(new SummaryPageEntryItem);

    // The entry hears of the chief picture set on its page.
    auto* page = new ContentPageItemObj(false);
    auto* pictureEntry = new ContentPageEntryItem(page);
    auto* cell = new RadiometricCellItem(30, 20);
    page->lineAt(0)->insertCell(cell);
    cell->setTakedMaterial(PictureCellTest::newPicture("/pictures/Substation north.jpg", false));
    page->setChiefCell(cell);
    container->appendEntryItem(pictureEntry);

    auto* emptyEntry = new ContentPageEntryItem(new ContentPageItemObj(false));
    emptyEntry->setName(ContentPageEntryItem::tr("ThereIsNoHeatcOvjWepmcj"));
    container->appendEntryItem(emptyEntry);
    container->appendEntryItem(new AppendixPageEntryItem);
    container->renumberEntries();
    scene->addItem(container);
    container->layout()->activate();
    container->selectEntryItem(pictureEntry);
    return view;
}

const bool reportentriesRegistered = [] {
    Screens::registerScreen(QStringLiteral("EntryContainer"), QStringLiteral("report-pages"),
                            [](Screens::GalleryContext&) { return reportPages(); });
    return true;
}();

} // namespace
