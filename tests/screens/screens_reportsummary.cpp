// The report editor's summary refresh: its progress overlay over a frame of the main window's
// size while the chief pictures are read (4 of 12), with its Cancel button.
#include "app/ui/publicWidget/ProgressWidget/progresswidget.h"
#include "tests/screens/gallery.h"

#include <QCoreApplication>

using namespace Tarvik;

namespace {

QWidget* gallerySummaryRefresh(Screens::GalleryContext&)
{
    auto* frame = new QWidget;
    frame->setObjectName(QStringLiteral("EditorMainFrame"));
    frame->resize(1280, 800);
    auto* overlay = new ProgressWidget(frame);
    overlay->setTotal(12);
    overlay->setDone(4);
    overlay->setMessageText(QCoreApplication::translate("ExportReportWidget", "RenewingMsg"));
    overlay->setCancelVisible(true);
    overlay->updateProgress();
    overlay->showOverParent();
    return frame;
}

const bool reportsummaryRegistered = [] {
    Screens::registerScreen("SummaryRefresh", "4-of-12-pictures", gallerySummaryRefresh);
    return true;
}();

} // namespace
