// The basic-information dialog of the library as the library window fills it.
#include "app/control/library/collection/collectionmanager.h"
#include "app/control/library/database/filemgmtdatabase.h"
#include "app/control/library/material/material.h"
#include "app/control/library/material/materialmanager.h"
#include "app/model/materialInfoListModel/materialinfolistmodel.h"
#include "app/model/localfoldermodels.h"
#include "app/ui/mainframe/editormainframe.h"
#include "app/ui/materialsMgmt/librarydialogs.h"
#include "app/ui/materialsMgmt/localfileview.h"
#include "app/ui/materialsMgmt/materialmagmttabwindow.h"
#include "app/ui/materialsMgmt/materialsmgmt.h"
#include "app/ui/materialsMgmt/mgmttabpreview.h"
#include "core/app/tserver.h"
#include "core/paths/locationssetting.h"
#include "core/settings/userrecord.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "tests/fixtures/posted_waits.h"
#include "tests/screens/gallery.h"

#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QItemSelectionModel>
#include <QListView>
#include <QSortFilterProxyModel>

using namespace Tarvik;

namespace {

const bool registered = [] {
    Screens::registerScreen(QStringLiteral("MaterialLibInfoDlg"), QStringLiteral("basic-info"), [](auto&) {
        auto* dialog = new MaterialLibInfoDlg;
        const QString unit = QCoreApplication::translate("Tarvik::MaterialsMgmt", "Zhang");
        dialog->setInfo(QStringLiteral("2025/11/03 08:15:42"), QStringLiteral("2026/01/02 03:04:05"),
                        QStringLiteral("%1").arg(MgmtTabPreview::kAllCapacity) + unit, QStringLiteral("128") + unit);
        return dialog;
    });
    return true;
}();

} // namespace
