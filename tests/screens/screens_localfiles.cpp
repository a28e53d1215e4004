// The local-folder browser's list models and delegates: a fixture folder as a thumbnail grid
// and as the detail table.
#include "app/model/localfiledelegates.h"
#include "app/model/localfoldermodels.h"
#include "app/ui/materialsMgmt/localtabpreview.h"
#include "platform/brixcontrol/brixviews.h"
#include "tests/screens/gallery.h"

#include <QDir>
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
    QDir().mkpath(*folder + QStringLiteral("/Substation North"));
    QDir().mkpath(*folder + QStringLiteral("/Roof survey 2024"));
    const char* names[] = {"IR_0001.jpg", "IR_0002.jpg", "switchboard_left.jpeg", "pump.jpg"};
    int hue = 0;
    for (const char* name : names) {
        QImage image(320, 240, QImage::Format_RGB32);
        image.fill(QColor::fromHsv(hue, 200, 200));
        hue += 70;
        image.save(*folder + QLatin1Char('/') + QLatin1String(name), "JPEG");
    }
    QFile video(*folder + QStringLiteral("/recording.rv"));
    if (video.open(QIODevice::WriteOnly))
        video.write("rv");
    auto* files = new QFileSystemModel(owner);
    QEventLoop loop;
    QObject::connect(files, &QFileSystemModel::directoryLoaded, &loop, [&](const QString& loaded) {
        if (loaded == *folder)
            loop.quit();
    });
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    files->setRootPath(*folder);
    loop.exec();
    files->sort(0);
    return files;
}

// The fixture folder through the list proxy, shown by the view.
ListDataFilterModel* showFolder(Screens::GalleryContext& context, QAbstractItemView* view)
{
    QString folder;
    QFileSystemModel* files = fixtureFolder(context, view, &folder);
    auto* proxy = new ListDataFilterModel(view);
    proxy->setSourceModel(files);
    view->setModel(proxy);
    view->setRootIndex(proxy->mapFromSource(files->index(folder)));
    return proxy;
}

const bool registered = [] {
    Screens::registerScreen(QStringLiteral("LocalFiles"), QStringLiteral("grid"), [](Screens::GalleryContext& context) {
        auto* view = new QListView;
        view->setObjectName(QStringLiteral("LocalFilesGrid"));
        view->setViewMode(QListView::IconMode);
        view->setSpacing(8);
        ListDataFilterModel* proxy = showFolder(context, view);
        view->setItemDelegate(new LocalFilesDelegate(view));
        view->setSelectionMode(QAbstractItemView::MultiSelection);
        view->selectionModel()->select(proxy->index(2, 0, view->rootIndex()), QItemSelectionModel::Select);
        view->setStyleSheet(QStringLiteral("QListView{background-color: #20252d;}"));
        view->resize(3 * 193 + 24, 2 * 181 + 16);
        return view;
    });
    Screens::registerScreen(QStringLiteral("LocalFiles"), QStringLiteral("details"), [](Screens::GalleryContext& context) {
        auto* view = new QTableView;
        view->setObjectName(QStringLiteral("LocalFilesDetails"));
        ListDataFilterModel* proxy = showFolder(context, view);
        view->setItemDelegate(new LocalDetailInfoDelegate(view));
        const char* headers[] = {"Name", "Size", "Type", "Date modified"};
        for (int column = 0; column < 4; ++column)
            proxy->setHeaderData(column, Qt::Horizontal, QLatin1String(headers[column]), Qt::DisplayRole);
        view->verticalHeader()->hide();
        view->verticalHeader()->setDefaultSectionSize(48);
        view->setShowGrid(false);
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->setColumnWidth(0, 400);
        view->setColumnWidth(1, 110);
        view->setColumnWidth(2, 110);
        view->setColumnWidth(3, 160);
        view->selectRow(1);
        view->setStyleSheet(QStringLiteral("QTableView{background-color: #20252d;}"));
        view->resize(800, 7 * 48 + 30);
        return view;
    });
    Screens::registerScreen(QStringLiteral("LocalTabPreview"), QStringLiteral("tree"), [](Screens::GalleryContext& context) {
        // A temporary tree three levels deep, one folder current.
        const QString base = QDir(context.homePath()).canonicalPath() + QStringLiteral("/Inspections");
        for (const char* folder : {"2024/Substation North/Transformers", "2024/Substation North/Switchgear",
                                   "2024/Roof survey", "2023/Pumps"})
            QDir().mkpath(base + QLatin1Char('/') + QLatin1String(folder));
        auto* panel = new LocalTabPreview;
        auto* files = new QFileSystemModel(panel);
        files->setFilter(QDir::AllDirs | QDir::Files | QDir::Drives | QDir::NoSymLinks | QDir::NoDotAndDotDot);
        QEventLoop loop;
        QObject::connect(files, &QFileSystemModel::directoryLoaded, &loop, [&](const QString& loaded) {
            if (loaded == base + QStringLiteral("/2024/Substation North"))
                loop.quit();
        });
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        files->setRootPath(base);
        files->fetchMore(files->index(base + QStringLiteral("/2024")));
        files->fetchMore(files->index(base + QStringLiteral("/2024/Substation North")));
        loop.exec();
        files->sort(0);
        panel->initWithModel(files);
        const QModelIndex current =
            panel->setCurrentSourceIndex(files->index(base + QStringLiteral("/2024/Substation North/Switchgear")));
        panel->treeView()->scrollTo(current);
        // On the dark ground of the library window's left column.
        panel->setAttribute(Qt::WA_StyledBackground);
        panel->setStyleSheet(QStringLiteral("QWidget#LocalTabPreview{background-color: #20252d;}"));
        panel->resize(320, 420);
        return panel;
    });
    return true;
}();

} // namespace
