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

LocalFileToolBar* toolBar(Screens::GalleryContext& context, int width)
{
    const QString data = context.homePath() + QStringLiteral("data");
    QDir().mkpath(data);
    auto* bar = new LocalFileToolBar;
    keepRecordInHome(bar, data);
    bar->setStyleSheet(QStringLiteral("QWidget#LocalFileToolBar{background-color: #20252d;}"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->initUi();
    bar->resize(width, 40);
    bar->commitEditPath(deepFolder(context));
    return bar;
}

// A material tool bar on a dark host whose user record lies in the gallery's home (first
// start: nothing remembered).
QWidget* materialToolBar(Screens::GalleryContext& context, bool filterOn)
{
    const QString data = context.homePath() + QStringLiteral("data");
    QDir().mkpath(data);
    auto* host = new QWidget;
    host->setObjectName(QStringLiteral("MgmtToolBarHost"));
    keepRecordInHome(host, data); // the tool bar reads the record as it is made
    host->setStyleSheet(QStringLiteral("QWidget#MgmtToolBarHost{background-color: #20252d;}"));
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

const bool registered = [] {
    Screens::registerScreen(QStringLiteral("MgmtToolBar"), QStringLiteral("default"),
                            [](Screens::GalleryContext& context) { return materialToolBar(context, false); });
    Screens::registerScreen(QStringLiteral("MgmtToolBar"), QStringLiteral("filter-on"),
                            [](Screens::GalleryContext& context) { return materialToolBar(context, true); });
    Screens::registerScreen(QStringLiteral("ColorTagOperate"), QStringLiteral("strip"), [](Screens::GalleryContext&) {
        auto* strip = new ColorTagOperate;
        strip->setStyleSheet(QStringLiteral(
            "QFrame#ColorTagOperate{background-color: #2b313b;}"
            "QPushButton{border: none; border-radius: 10px;}"
            "QPushButton#R_Button{background-color: #f24848;} QPushButton#Y_Button{background-color: #f5c518;}"
            "QPushButton#B_Button{background-color: #2d7aff;} QPushButton#G_Button{background-color: #36c46b;}"
            "QPushButton#Grey_Button{background-color: #9aa0a8;}"
            "QPushButton#N_Button{background-color: transparent; border: 1px solid #9aa0a8;}"));
        strip->setAttribute(Qt::WA_StyledBackground);
        strip->resize(180, 40);
        return strip;
    });
    Screens::registerScreen(QStringLiteral("LocalFileToolBar"), QStringLiteral("path"),
                            [](Screens::GalleryContext& context) { return toolBar(context, 825); });
    Screens::registerScreen(QStringLiteral("LocalFileToolBar"), QStringLiteral("folded"),
                            [](Screens::GalleryContext& context) { return toolBar(context, 360); });
    Screens::registerScreen(QStringLiteral("LocalFileToolBar"), QStringLiteral("editing"),
                            [](Screens::GalleryContext& context) {
                                LocalFileToolBar* bar = toolBar(context, 825);
                                emit bar->pathLineEdit()->SignalFocusIn();
                                bar->pathLineEdit()->selectAll();
                                return bar;
                            });
    Screens::registerScreen(QStringLiteral("CustomCrumb"), QStringLiteral("popover"), [](Screens::GalleryContext& context) {
        auto* host = new QWidget;
        host->setObjectName(QStringLiteral("CustomCrumbHost"));
        host->setStyleSheet(QStringLiteral("QWidget#CustomCrumbHost{background-color: #20252d;}"));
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
