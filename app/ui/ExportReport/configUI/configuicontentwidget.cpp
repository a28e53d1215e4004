/*
 * Swaps configuration panels in one host widget: the old panel clears its widgets, then the new
 * one builds its own. The shown panel and both collections are held through QPointer, so a getter
 * returns null once its object has been destroyed, and the widget deletes none of them.
 */
#include "app/ui/ExportReport/configUI/configuicontentwidget.h"

#include "app/control/library/collection/takedcollection.h"
#include "app/ui/ExportReport/reportCell/configui.h"

namespace Tarvik {

ConfigUiContentWidget::ConfigUiContentWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("configUiContentWidget"));
    setMinimumWidth(222);
    resize(222, 452);
}

void ConfigUiContentWidget::setConfigUI(ConfigUI* panel)
{
    ConfigUI* current = m_currentConfigUI.data();
    if (!panel) {
        if (current)
            current->clearUi(this);
        m_currentConfigUI = nullptr;
        return;
    }
    if (panel == current) {
        if (auto* tablePanel = qobject_cast<ConfigUIForTable*>(panel))
            tablePanel->refreshUi();
        return;
    }
    // The old panel goes first because a widget holds one layout, and Qt refuses to install a
    // second over it.
    if (current)
        current->clearUi(this);
    m_currentConfigUI = panel;
    panel->setupUi(this);
    panel->shown = true;
    panel->m_shownIn = this;
}

ConfigUI* ConfigUiContentWidget::configUI() const
{
    return m_currentConfigUI.data();
}

void ConfigUiContentWidget::setReportCollection(TakedCollectionReport* collection)
{
    m_reportCollection = collection;
}

TakedCollectionReport* ConfigUiContentWidget::reportCollection() const
{
    return m_reportCollection.data();
}

void ConfigUiContentWidget::setBasicReportCollection(TakedCollection* collection)
{
    m_basicReportCollection = collection;
}

TakedCollection* ConfigUiContentWidget::basicReportCollection() const
{
    return m_basicReportCollection.data();
}

} // namespace Tarvik
