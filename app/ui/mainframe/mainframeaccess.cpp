// Minimal stand-in until the full implementation lands
#include "app/ui/mainframe/mainframeaccess.h"

#include <QPointer>
#include <QString>
#include <QWidget>

namespace Tarvik {

namespace {
QPointer<QWidget>& exportReportWidget()
{
    static QPointer<QWidget> widget;
    return widget;
}
} // namespace

QWidget* mainFrameExportReportWidget()
{
    return exportReportWidget().data();
}

void setMainFrameExportReportWidget(QWidget* widget)
{
    exportReportWidget() = widget;
}

QString currentModuleTabName()
{
    return QString();
}

} // namespace Tarvik
