// Minimal stand-in until the full implementation lands
#include "app/ui/materialsMgmt/materialmagmttabwindow.h"

namespace Tarvik {

MaterialMagmtTabWindow::MaterialMagmtTabWindow(QWidget* parent)
    : StandinTabWindow(QStringLiteral("Material library"), parent)
{
}

MaterialMagmtTabWindow::~MaterialMagmtTabWindow() = default;

MateMagThumbnailWidget* MaterialMagmtTabWindow::thumbnailWidget() const
{
    auto* manager = findChild<MaterialMagmtWidgetMag*>(QString(), Qt::FindDirectChildrenOnly);
    return manager ? manager->thumbnailWidget() : nullptr;
}

MaterialMagmtWidgetMag::MaterialMagmtWidgetMag(MaterialMagmtTabWindow* window) : QObject(window)
{
    setObjectName(QStringLiteral("MaterialMagmtWidgetMag"));
    m_strip = new MateMagThumbnailWidget(window);
    m_strip->hide();
}

MaterialMagmtWidgetMag* MaterialMagmtWidgetMag::installInto(MaterialMagmtTabWindow* window)
{
    if (!window)
        return nullptr;
    window->logCall(QStringLiteral("installInto"));
    window->initModule();
    return new MaterialMagmtWidgetMag(window);
}

} // namespace Tarvik
