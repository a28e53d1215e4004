// The video page's save-as dialog as it opens (a proposed folder and name) and after a
// confirm refused for too little free space (the warning line with its icon).
#include "app/ui/publicWidget/PublicChartWidget/pathselectlineedit.h"
#include "app/ui/videoAnalyz/videosaveaspathcfgdlg.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/os/osservices.h"
#include "tests/screens/gallery.h"

#include <QDir>
#include <QPushButton>

using namespace Tarvik;

namespace {

VideoSaveAsPathCfgDlg* saveAsDialog(Screens::GalleryContext& context)
{
    auto* dialog = new VideoSaveAsPathCfgDlg;
    dialog->videoPathSelectEdit()->setText(QDir::toNativeSeparators(QDir::cleanPath(context.homePath())) + QDir::separator());
    dialog->fileNameEdit()->setText(QStringLiteral("IR_20260102_030405(1).hrv"));
    return dialog;
}

const bool videosaveasRegistered = [] {
    Screens::registerScreen(QStringLiteral("videoSaveAsPathCfgDlg"), QStringLiteral("default"),
                            [](Screens::GalleryContext& context) { return saveAsDialog(context); });
    Screens::registerScreen(QStringLiteral("videoSaveAsPathCfgDlg"), QStringLiteral("low-space"),
                            [](Screens::GalleryContext& context) {
                                auto* dialog = saveAsDialog(context);
                                Os::TestControl::setFreeBytes(1073741824);
                                dialog->GetConfirmBtn()->click();
                                Os::TestControl::clearFreeBytes();
                                return dialog;
                            });
    return true;
}();

} // namespace
