/*
 * Builds the library window into its tab: installInto creates the manager, hands it to the tab
 * window and then creates and initialises the library window. Both thumbnailWidget calls pass down
 * that chain and give null while a link of it is not there.
 */
#include "app/ui/materialsMgmt/materialmagmttabwindow.h"

#include "app/ui/materialsMgmt/materialsmgmt.h"

#include <QDebug>

namespace Tarvik {

MaterialMagmtTabWindow::MaterialMagmtTabWindow(QWidget* parent) : TabWindow(parent) {}

MaterialMagmtTabWindow::~MaterialMagmtTabWindow() = default;

MateMagThumbnailWidget* MaterialMagmtTabWindow::thumbnailWidget() const
{
    return m_manager ? m_manager->thumbnailWidget() : nullptr;
}

MaterialMagmtWidgetMag::MaterialMagmtWidgetMag(MaterialMagmtTabWindow* window) : QObject(window)
{
    setObjectName(QStringLiteral("MaterialMagmtWidgetMag"));
}

MateMagThumbnailWidget* MaterialMagmtWidgetMag::thumbnailWidget() const
{
    return m_mgmt ? m_mgmt->thumbnailWidget() : nullptr;
}

MaterialMagmtWidgetMag* MaterialMagmtWidgetMag::installInto(MaterialMagmtTabWindow* window)
{
    if (!window)
        return nullptr;
    auto* manager = new MaterialMagmtWidgetMag(window);
    window->setManager(manager);
    manager->m_mgmt = new MaterialsMgmt(window);
    manager->m_mgmt->init();
    qInfo().noquote() << "[SUCC]" << "MgmtStatusBar create finished.";
    // A tab window that already has an area widget keeps it.
    if (!window->areaWidget())
        window->setAreaWidget(manager->m_mgmt, TabWindow::PlainArea);
    return manager;
}

} // namespace Tarvik
