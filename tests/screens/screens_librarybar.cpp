// The library window's local tool bar: a deep folder, the folded breadcrumb, the path being
// edited, and the breadcrumb's popover of folded nodes; the material tool bar on first start
// and with a filter in force, and its colour-tag strip.
#include "app/ui/materialsMgmt/colortagoperate.h"
#include "app/ui/materialsMgmt/customcrumb.h"
#include "app/ui/materialsMgmt/cuseditcombobox.h"
#include "app/ui/materialsMgmt/localfiletoolbar.h"
#include "app/ui/materialsMgmt/mgmttoolbar.h"
#include "platform/brixcontrol/brixdialogs.h"
#include "tests/screens/gallery.h"

#include <QDir>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

using namespace Tarvik;

namespace {

// The tool bar reads and writes the user record: point it at the gallery's home while the
// tool bar lives.
void keepRecordInHome(QWidget* toolBar, const QString& home)
{
    const QByteArray previous = qgetenv("XDG_DATA_HOME");
    const bool hadPrevious = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", home.toUtf8());
    QObject::connect(toolBar, &QObject::destroyed, [previous, hadPrevious] {
        if (hadPrevious)
            qputenv("XDG_DATA_HOME", previous);
        else
            qunsetenv("XDG_DATA_HOME");
    });
}

QString deepFolder(Screens::GalleryContext& context)
{
    const QString folder = context.homePath() + QStringLiteral("Inspections/2024/Substation North/Transformers");
    QDir().mkpath(folder);
    return folder;
}

QWidget* toolBar(Screens::GalleryContext& context, int width)
{
    const QString data = context.homePath() + QStringLiteral("data");
    QDir().mkpath(data);
    // On the window's ground, as the program's sheet draws it.
    auto* host = new QWidget;
    host->setObjectName(QStringLiteral("BrixGalleryHost"));
    host->setAttribute(Qt::WA_StyledBackground);
    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new LocalFileToolBar(host);
    layout->addWidget(bar);
    keepRecordInHome(host, data);
    bar->initUi();
    host->resize(width, 40);
    bar->commitEditPath(deepFolder(context));
    return host;
}

// A material tool bar on a dark host whose user record lies in the gallery's home (first
// start: nothing remembered).
QWidget* materialToolBar(Screens::GalleryContext& context, bool filterOn)
{
    const QString data = context.homePath() + QStringLiteral("data");
    QDir().mkpath(data);
    auto* host = new QWidget;
    host->setObjectName(QStringLiteral("BrixGalleryHost"));
    keepRecordInHome(host, data); // the tool bar reads the record as it is made
    host->setAttribute(Qt::WA_StyledBackground);
    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(8, 4, 8, 4);
    auto* bar = new MgmtToolBar(host);
    layout->addWidget(bar);
    bar->initUi();
    if (filterOn) {
        bar->setDeleteEnabled(true);
        bar->showFilterOn();
    }
    host->resize(854, 44);
    return host;
}

const bool librarybarRegistered = [] {
    Screens::registerScreen(QStringLiteral("MgmtToolBar"), QStringLiteral("default"),
                            [](Screens::GalleryContext& context) { return materialToolBar(context, false); });
    Screens::registerScreen(QStringLiteral("MgmtToolBar"), QStringLiteral("filter-on"),
                            [](Screens::GalleryContext& context) { return materialToolBar(context, true); });
    // The strip as the program's sheet draws it, and with the pointer on its red swatch.
    for (const bool pointed : {false, true}) {
        Screens::registerScreen(QStringLiteral("ColorTagOperate"), pointed ? QStringLiteral("pointer-on-red")
                                                                            : QStringLiteral("strip"),
                                [pointed](Screens::GalleryContext&) {
                                    auto* strip = new ColorTagOperate;
                                    strip->resize(strip->sizeHint().width(), 40);
                                    // The pointer on the red swatch once the strip is shown (showing
                                    // it tells every widget the pointer is elsewhere).
                                    if (auto* red = pointed ? strip->findChild<QWidget*>(QStringLiteral("R_Button"))
                                                            : nullptr) {
                                        QTimer::singleShot(0, red, [red] {
                                            red->setAttribute(Qt::WA_UnderMouse);
                                            red->update();
                                        });
                                    }
                                    return strip;
                                });
    }
    Screens::registerScreen(QStringLiteral("LocalFileToolBar"), QStringLiteral("path"),
                            [](Screens::GalleryContext& context) { return toolBar(context, 825); });
    Screens::registerScreen(QStringLiteral("LocalFileToolBar"), QStringLiteral("folded"),
                            [](Screens::GalleryContext& context) { return toolBar(context, 360); });
    Screens::registerScreen(QStringLiteral("LocalFileToolBar"), QStringLiteral("editing"),
                            [](Screens::GalleryContext& context) {
                                QWidget* host = toolBar(context, 825);
                                auto* bar = host->findChild<LocalFileToolBar*>();
                                emit bar->pathLineEdit()->SignalFocusIn();
                                bar->pathLineEdit()->selectAll();
                                return host;
                            });
    Screens::registerScreen(QStringLiteral("CustomCrumb"), QStringLiteral("popover"), [](Screens::GalleryContext& context) {
        auto* host = new QWidget;
        host->setObjectName(QStringLiteral("BrixGalleryHost"));
        host->setAttribute(Qt::WA_StyledBackground);
        auto* layout = new QVBoxLayout(host);
        layout->setContentsMargins(8, 8, 8, 8);
        auto* crumb = new CustomCrumb(host);
        crumb->setFixedSize(260, 24);
        crumb->enablePopover();
        crumb->appendNodes(CustomCrumb::splitPath(deepFolder(context)));
        layout->addWidget(crumb);
        // The popover is a window of its own: its picture stands below the bar, under the
        // ellipsis.
        auto* picture = new QLabel(host);
        picture->setObjectName(QStringLiteral("PopoverPicture"));
        if (crumb->popover()) {
            crumb->popover()->ensurePolished();
            picture->setPixmap(crumb->popover()->grab());
        }
        auto* row = new QHBoxLayout;
        row->addSpacing(crumb->ellipsis() ? crumb->ellipsis()->x() : 0);
        row->addWidget(picture);
        row->addStretch();
        layout->addLayout(row);
        layout->addStretch();
        host->resize(280, 60 + picture->sizeHint().height());
        return host;
    });
    return true;
}();

} // namespace
