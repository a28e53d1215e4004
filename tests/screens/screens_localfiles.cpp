// The local-folder browser's list models and delegates: a fixture folder as a thumbnail grid
// and as the detail table.
#include "app/model/localfiledelegates.h"
#include "app/model/localfoldermodels.h"
#include "app/ui/materialsMgmt/customheaderview.h"
#include "app/ui/materialsMgmt/localfileview.h"
#include "app/ui/materialsMgmt/localtabpreview.h"
#include "core/settings/userrecord.h"
#include "platform/brixcontrol/brixviews.h"
#include "tests/screens/gallery.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileSystemModel>
#include <QItemSelectionModel>
#include <QTabWidget>
#include <QEventLoop>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QImage>
#include <QListView>
#include <QPainter>
#include <QTableView>
#include <QTimer>

using namespace Tarvik;

namespace {

// A folder of four pictures, a video and two sub-folders, loaded into a file-system model.
QFileSystemModel* fixtureFolder(Screens::GalleryContext& context, QObject* owner, QString* folder)
{
    *folder = context.homePath() + QStringLiteral("LocalFolder");
    // mkpath also creates missing parents, so this call makes the fixture folder itself.
    QDir().mkpath(*folder + QStringLiteral("/Substation North"));
    QDir().mkpath(*folder + QStringLiteral("/Roof survey 2024"));
    const char* names[] = {"IR_0001.jpg", "IR_0002.jpg", "switchboard_left.jpeg", "pump.jpg"};
    // Each picture is one flat colour, with hues 0, 70, 140 and 210 to tell them apart.
    int hue = 0;
    for (const char* name : names) {
        QImage image(320, 240, QImage::Format_RGB32);
        image.fill(QColor::fromHsv(hue, 200, 200));
        hue += 70;
        image.save(*folder + QLatin1Char('/') + QLatin1String(name), "JPEG");
    }
    // Two bytes are enough for a listing, which needs an entry with a name and a size; the file
    // cannot be played.
    QFile video(*folder + QStringLiteral("/recording.rv"));
    if (video.open(QIODevice::WriteOnly))
        video.write("rv");
    auto* files = new QFileSystemModel(owner);
    // QFileSystemModel reads folders in the background, so the function waits in a local event
    // loop until the rows are there.
    QEventLoop loop;
    // Connected before the root path is set, so the report cannot be missed. Reports about other
    // folders are ignored; the path must equal the one given to setRootPath.
    QObject::connect(files, &QFileSystemModel::directoryLoaded, &loop, [&](const QString& loaded) {
        if (loaded == *folder)
            loop.quit();
    });
    // Ends the wait after five seconds if no matching report arrives, so the gallery cannot hang
    // here. The loop is the timer's context object, so a timer still running when the function
    // returns does nothing.
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    files->setRootPath(*folder);
    loop.exec();
    // Sorted by name once the rows are loaded, so that callers can pick entries by row number.
    files->sort(0);
    return files;
}

// Makes the thumbnails of the pictures of a folder shown through a list proxy, as the
// workers do, and waits until the proxy has them.
void loadThumbnails(ListDataFilterModel* proxy, const QModelIndex& folder)
{
    // Walks the rows as the proxy orders them and takes each path through it. Entries that
    // isPictureName rejects are passed over, so nothing is requested for them.
    for (int row = 0; row < proxy->rowCount(folder); ++row) {
        const QString path = proxy->index(row, 0, folder).data(QFileSystemModel::FilePathRole).toString();
        if (isPictureName(path))
            proxy->requestThumbnail(path);
    }
    QElapsedTimer timer;
    timer.start();
    // Events are processed in slices of up to 20 ms so that finished thumbnails can be delivered.
    // After ten seconds the wait ends even if some are still pending, and the screen is drawn with
    // what has arrived.
    while (proxy->pendingLoadCount() > 0 && timer.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // One more pass handles events that the last delivery may have queued, such as updates of the
    // view.
    QCoreApplication::processEvents();
}

// A folder of eight pictures and two sub-folders for the local file view.
QString viewFixture(Screens::GalleryContext& context, bool empty)
{
    // The name is joined on without a separator, so homePath has to end with one. The two cases
    // use different folders, so the empty one stays empty even after the other has been filled.
    const QString folder = context.homePath() + (empty ? QStringLiteral("EmptyFolder") : QStringLiteral("Survey"));
    QDir().mkpath(folder);
    if (empty)
        return folder;
    QDir().mkpath(folder + QStringLiteral("/Substation North"));
    QDir().mkpath(folder + QStringLiteral("/Roof survey 2024"));
    for (int i = 0; i < 8; ++i) {
        QImage image(320, 240, QImage::Format_RGB32);
        // A warm spot on a cool ground, a different place and colour for each picture.
        image.fill(QColor::fromHsv(220 + i * 4, 160, 90));
        QPainter painter(&image);
        // The centre moves right by 28 pixels per picture and steps through three heights: picture
        // 1 has it at (60, 80), picture 8 at (256, 120).
        QRadialGradient spot(QPointF(60 + i * 28, 80 + (i % 3) * 40), 70);
        spot.setColorAt(0, QColor::fromHsv(30 + i * 6, 230, 255));
        // The outer colour is the ground colour with alpha 0, so the spot fades out without a
        // visible edge.
        spot.setColorAt(1, QColor::fromHsv(220 + i * 4, 160, 90, 0));
        painter.fillRect(image.rect(), spot);
        painter.end();
        // The number is padded to four digits, IR_0001.jpg to IR_0008.jpg, so that order by name
        // is also order by number.
        image.save(folder + QStringLiteral("/IR_%1.jpg").arg(i + 1, 4, 10, QLatin1Char('0')), "JPEG");
    }
    return folder;
}

// The local file view showing a fixture folder, its pictures' thumbnails loaded.
QWidget* fileView(Screens::GalleryContext& context, bool empty, bool thumbnails)
{
    // The show mode is kept in the user record, not passed to the view, so it is written before
    // the view is built. It is set to true again at the end, so the table screen does not change
    // the mode for later ones.
    UIRecord().setSelTabShowMode(thumbnails);
    const QString folder = viewFixture(context, empty);
    auto* view = new LocalFileView;
    auto* files = new QFileSystemModel(view);
    // Leaving out "." and ".." matters for the wait below, which counts rows.
    files->setFilter(QDir::AllDirs | QDir::Files | QDir::Drives | QDir::NoSymLinks | QDir::NoDotAndDotDot);
    files->setRootPath(folder);
    view->initWithModel(files);
    view->enterFolder(files->index(folder));
    QElapsedTimer timer;
    timer.start();
    // Ten rows are eight pictures and two sub-folders; a change to viewFixture must change this
    // number too. An empty folder never gets a row, so it skips the wait.
    while (!empty && view->rootRowCount() < 10 && timer.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (!empty) {
        QEventLoop loop;
        QTimer::singleShot(100, &loop, &QEventLoop::quit); // the last directoryLoaded report
        loop.exec();
        loadThumbnails(view->listModel(), view->shownFolder());
        // Three pictures selected.
        for (int row : {2, 3, 5})
            view->selectionModel()->select(view->listModel()->index(row, 0, view->shownFolder()),
                                           QItemSelectionModel::Select);
    }
    // Room for four thumbnails across, 888 pixels, or a fixed 860 for the table.
    view->resize(thumbnails ? 4 * 212 + 40 : 860, 520);
    UIRecord().setSelTabShowMode(true);
    return Screens::onGround(view);
}

// The fixture folder through the list proxy, shown by the view.
ListDataFilterModel* showFolder(Screens::GalleryContext& context, QAbstractItemView* view)
{
    // Filled in by fixtureFolder. The order of the steps below matters: the proxy needs its source
    // before it can map an index, and the thumbnails are requested for the view's root, which must
    // be set by then.
    QString folder;
    QFileSystemModel* files = fixtureFolder(context, view, &folder);
    auto* proxy = new ListDataFilterModel(view);
    proxy->setSourceModel(files);
    view->setModel(proxy);
    // The view works on the proxy, so the folder's index has to be translated; an index of the
    // source model would not be valid there.
    view->setRootIndex(proxy->mapFromSource(files->index(folder)));
    loadThumbnails(proxy, view->rootIndex());
    return proxy;
}

const bool localfilesRegistered = [] {
    Screens::registerScreen(QStringLiteral("LocalFiles"), QStringLiteral("grid"), [](Screens::GalleryContext& context) {
        auto* view = new QListView;
        view->setObjectName(QStringLiteral("LocalFilesGrid"));
        view->setViewMode(QListView::IconMode);
        view->setSpacing(8);
        ListDataFilterModel* proxy = showFolder(context, view);
        view->setItemDelegate(new LocalFilesDelegate(view));
        view->setSelectionMode(QAbstractItemView::MultiSelection);
        // The selection model comes with the model that showFolder sets, so selecting is possible
        // only after that call.
        view->selectionModel()->select(proxy->index(2, 0, view->rootIndex()), QItemSelectionModel::Select);
        // Three tiles across and two full rows down, 603 by 378 pixels; the folder has seven
        // entries.
        view->resize(3 * 193 + 24, 2 * 181 + 16);
        return Screens::onGround(view);
    });
    Screens::registerScreen(QStringLiteral("LocalFiles"), QStringLiteral("details"), [](Screens::GalleryContext& context) {
        auto* view = new QTableView;
        view->setObjectName(QStringLiteral("LocalFilesDetails"));
        ListDataFilterModel* proxy = showFolder(context, view);
        view->setItemDelegate(new LocalDetailInfoDelegate(view));
        // The titles are set on the proxy, the model the table reads its header from. Their order
        // must match the model's columns.
        const char* headers[] = {"Name", "Size", "Type", "Date modified"};
        for (int column = 0; column < 4; ++column)
            proxy->setHeaderData(column, Qt::Horizontal, QLatin1String(headers[column]), Qt::DisplayRole);
        view->verticalHeader()->hide();
        view->verticalHeader()->setDefaultSectionSize(48);
        view->setShowGrid(false);
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The four widths add up to 780, which fits the 800 pixels of the table.
        view->setColumnWidth(0, 400);
        view->setColumnWidth(1, 110);
        view->setColumnWidth(2, 110);
        view->setColumnWidth(3, 160);
        view->selectRow(1);
        // Seven rows of 48 pixels, for four pictures, a video and two folders, plus 30 for the
        // header. The row height set above and the number of entries both enter here.
        view->resize(800, 7 * 48 + 30);
        return Screens::onGround(view);
    });
    Screens::registerScreen(QStringLiteral("LocalFileView"), QStringLiteral("thumbnails"),
                            [](Screens::GalleryContext& context) { return fileView(context, false, true); });
    Screens::registerScreen(QStringLiteral("LocalFileView"), QStringLiteral("table"),
                            [](Screens::GalleryContext& context) { return fileView(context, false, false); });
    Screens::registerScreen(QStringLiteral("LocalFileView"), QStringLiteral("empty"),
                            [](Screens::GalleryContext& context) { return fileView(context, true, true); });
    Screens::registerScreen(QStringLiteral("LocalTabPreview"), QStringLiteral("tree"), [](Screens::GalleryContext& context) {
        // A temporary tree three levels deep, one folder current.
        const QString base = QDir(context.homePath()).canonicalPath() + QStringLiteral("/Inspections");
        // Only the deepest folders are named; mkpath creates the levels above them.
        for (const char* folder : {"2024/Substation North/Transformers", "2024/Substation North/Switchgear",
                                   "2024/Roof survey", "2023/Pumps"})
            QDir().mkpath(base + QLatin1Char('/') + QLatin1String(folder));
        auto* panel = new LocalTabPreview;
        auto* files = new QFileSystemModel(panel);
        files->setFilter(QDir::AllDirs | QDir::Files | QDir::Drives | QDir::NoSymLinks | QDir::NoDotAndDotDot);
        QEventLoop loop;
        // Waits for the folder that contains Switchgear, the one made current below.
        QObject::connect(files, &QFileSystemModel::directoryLoaded, &loop, [&](const QString& loaded) {
            if (loaded == base + QStringLiteral("/2024/Substation North"))
                loop.quit();
        });
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        files->setRootPath(base);
        // Setting the root path reads only that folder. The lower levels are read on demand, so
        // both are asked for here; without it the awaited report would not come and the wait would
        // run its full five seconds.
        files->fetchMore(files->index(base + QStringLiteral("/2024")));
        files->fetchMore(files->index(base + QStringLiteral("/2024/Substation North")));
        loop.exec();
        files->sort(0);
        panel->initWithModel(files);
        // The argument is an index of the file model. The returned one is used with the tree view,
        // so scrollTo gets an index that belongs to the tree's own model.
        const QModelIndex current =
            panel->setCurrentSourceIndex(files->index(base + QStringLiteral("/2024/Substation North/Switchgear")));
        panel->treeView()->scrollTo(current);
        // On the dark ground of the library window's left column.
        panel->resize(320, 420);
        return Screens::onGround(panel);
    });
    return true;
}();

} // namespace
