/*
 * Ties the live camera tab to one UvcAnalyzWidgetMag, which this window creates and deletes
 * itself. initModule wires and places the manager's widgets; until it has run, showing or hiding
 * the tab does nothing. Showing the tab reconnects the camera the live model still names and then
 * restores the dock layout. Hiding it stops the preview first and then stores the layout.
 */
#include "app/ui/uvcAnalyze/uvcanalyztabwindow.h"

#include "app/ui/mainframe/dockheader.h"
#include "app/ui/uvcAnalyze/uvcanalyzecentralwidget.h"
#include "app/ui/uvcAnalyze/uvcanalyzwidgetmag.h"
#include "app/ui/uvcAnalyze/uvcconnectwidget.h"
#include "app/ui/uvcAnalyze/uvctakedmaterialmodel.h"
#include "core/settings/basesetting.h"
#include "core/settings/userrecord.h"
#include "platform/brixcontrol/brixdialogs.h"

#include <QDockWidget>
#include <QMainWindow>

namespace Tarvik {

UVCAnalyzTabWindow::UVCAnalyzTabWindow(QWidget* parent, Qt::WindowFlags flags) : TabWindow(parent, flags)
{
    m_manager = new UvcAnalyzWidgetMag(this);
}

UVCAnalyzTabWindow::~UVCAnalyzTabWindow()
{
    // The manager stops its players before the widgets it feeds go with this window.
    delete m_manager;
    m_manager = nullptr;
}

bool UVCAnalyzTabWindow::initModule()
{
    // The widgets get their models and connections here, before addDockWidgets places them in the
    // window.
    m_manager->attachWindow(this);
    m_manager->addDockWidgets(this);
    m_initialised = true;
    m_manager->recoverRecordingsAtStart();
    return true;
}

bool UVCAnalyzTabWindow::canQuit()
{
    UvcAnalyzeCentralWidget* central = m_manager->centralWidget();
    if (central && !central->checkNotRecording())
        return false;
    // A running recording has already refused the quit above, so the question below concerns a
    // logged-in camera without a recording.
    if (!m_manager->hasConnectedDevice())
        return true;
    BrixControl::CModalTipDialog dialog(this);
    dialog.SetCloseBtnVisible(true);
    dialog.setDialogSize(1);
    dialog.setDialogModel(3);
    dialog.setContentText(tr("UVC is previewing whMsg"));
    dialog.SetConfirmBtnVisible(true);
    dialog.SetConfirmBtnText(tr("Yes"));
    dialog.SetCancelBtnText(tr("No"));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    m_manager->stopPreview();
    return true;
}

bool UVCAnalyzTabWindow::prepareLeave()
{
    UvcAnalyzeCentralWidget* central = m_manager->centralWidget();
    if (!central)
        return true;
    // The question about the curves is asked only when no recording runs.
    return central->checkNotRecording() && central->confirmDiscardCurves();
}

QByteArray UVCAnalyzTabWindow::savedDockState()
{
    return UIRecord().dockStateUvcAnalyz();
}

void UVCAnalyzTabWindow::saveDockState()
{
    if (QMainWindow* host = dockMainWindow())
        UIRecord().setDockStateUvcAnalyz(host->saveState(0));
}

void UVCAnalyzTabWindow::leaveModule()
{
    saveDockState();
    if (!m_manager)
        return;
    DockHeader* header = m_manager->dockHeader();
    if (header && header->isStateMachineRunning())
        header->stopStateMachine();
    if (QDockWidget* dock = m_manager->dockWidget())
        dock->hide();
}

void UVCAnalyzTabWindow::enterModule()
{
    AppearanceSetting appearance;
    // The default has to be taken before the saved layout is restored below; the other way round
    // the user's own layout would become the default.
    if (appearance.dockStateUvcAnalyz().isEmpty()) {
        if (QMainWindow* host = dockMainWindow())
            appearance.setDockStateUvcAnalyz(host->saveState(0));
    }
    restoreDockState(savedDockState(), 0);
    if (m_manager && m_manager->dockHeader())
        m_manager->dockHeader()->startStateMachine();
}

void UVCAnalyzTabWindow::onTabShow()
{
    if (!m_initialised)
        return;
    // stopPreview keeps the device id in the live model for this reconnection; 0 means there is no
    // camera to go back to.
    UvcAnalyzeCentralWidget* central = m_manager->centralWidget();
    if (const muint32 id = m_manager->liveModel()->deviceId(); id && central)
        central->connectWidget()->connectDevice(id);
    enterModule();
}

void UVCAnalyzTabWindow::onTabHide()
{
    if (!m_initialised)
        return;
    m_manager->stopPreview();
    leaveModule();
}

} // namespace Tarvik
