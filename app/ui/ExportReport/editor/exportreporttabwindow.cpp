/*
 * Connects the report editor to its tab. The tab owns a manager, and the first initModule call has
 * it create the editor, subscribe it to the end of batch parsing and place it in the tab. Later
 * calls change nothing. Quitting depends on whether the editor holds entries, and showing the tab
 * queues a refresh of the current page.
 */
#include "app/ui/ExportReport/editor/exportreporttabwindow.h"

#include "app/control/library/collection/collectionmanager.h"
#include "app/control/library/collection/takedcollection.h"
#include "app/ui/ExportReport/editor/exportreportwidget.h"
#include "app/ui/graphicsItem/entrycontainer.h"
#include "core/posting/posting.h"

#include <QCoreApplication>
#include <QLayout>
#include <QPointer>

namespace Tarvik {

ExportReportWidgetMag::ExportReportWidgetMag(QObject* parent) : QObject(parent) {}

void ExportReportWidgetMag::createWidget(QWidget* parent)
{
    m_pExportReportWidget = new ExportReportWidget(parent);
    m_pExportReportWidget->init();
    auto* manager =
        QCoreApplication::instance()
            ? QCoreApplication::instance()->findChild<CollectionManager*>(QStringLiteral("CollectionManager"),
                                                                          Qt::FindDirectChildrenOnly)
            : nullptr;
    auto* taken = manager ? dynamic_cast<TakedCollection*>(manager->getWorkCollection()) : nullptr;
    // Without a taken collection the editor still exists and can be shown; it just gets no signal
    // when a batch ends.
    if (!taken)
        return;
    // The editor belongs to its parent widget and may be destroyed before this manager, so the
    // lambda holds a guarded pointer. Passing this as the context drops the connection when the
    // manager goes.
    QPointer<ExportReportWidget> editor(m_pExportReportWidget);
    connect(taken, &TakedCollection::signalMaterialsBatchParseEnd, this, [editor](uint32_t) {
        if (editor)
            editor->materialBatchParseEnded();
    });
}

void ExportReportWidgetMag::showInTabWindow(TabWindow* window)
{
    if (!m_pExportReportWidget || !window)
        return;
    // An empty tab takes the editor directly; one that already has content needs the content
    // exchanged, unless it is the editor itself.
    if (!window->areaWidget() && !window->dockMainWindow()) {
        window->setAreaWidget(m_pExportReportWidget, TabWindow::PlainArea);
        return;
    }
    if (window->areaWidget() == m_pExportReportWidget)
        return;
    window->changeAreaWidget(m_pExportReportWidget, TabWindow::PlainArea);
}

void ExportReportWidgetMag::onMaterialsBatchParseEnd(uint32_t iSuccessedCount)
{
    Q_UNUSED(iSuccessedCount);
    if (m_pExportReportWidget)
        m_pExportReportWidget->materialBatchParseEnded();
}

ExportReportTabWindow::ExportReportTabWindow() : TabWindow(nullptr, {})
{
    m_pWidgetMag = new ExportReportWidgetMag(this);
}

ExportReportTabWindow::~ExportReportTabWindow() = default;

bool ExportReportTabWindow::initModule()
{
    if (!m_bModuleInited && m_pWidgetMag) {
        // The editor must be created first, since showInTabWindow returns without effect when
        // there is none.
        m_pWidgetMag->createWidget(this);
        m_pWidgetMag->showInTabWindow(this);
        m_bModuleInited = true;
    }
    return true;
}

bool ExportReportTabWindow::canQuitWithoutLoss()
{
    ExportReportWidget* editor = m_pWidgetMag ? m_pWidgetMag->exportReportWidget() : nullptr;
    // A tab whose editor was not created yet has nothing to lose and may quit.
    return !editor || !editor->hasEntries();
}

void ExportReportTabWindow::onTabShow()
{
    // The task runs later, when the tab and its manager may be gone, so manager and editor are
    // both checked at that moment rather than here.
    QPointer<ExportReportWidgetMag> manager(m_pWidgetMag);
    postFreeTimeTask([manager] {
        if (manager && manager->exportReportWidget())
            manager->exportReportWidget()->refreshCurrentPage();
    });
}

} // namespace Tarvik
