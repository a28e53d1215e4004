// The live camera module tab: its controller, the quit and leave checks, the dock layout kept
// between visits (UILayout/UIUVCAnalyzDockState, and the first layout ever shown as the
// module's default), and the camera disconnected while the tab is hidden and connected
// again when it is shown.
#pragma once

#include "app/ui/mainframe/tabwindow.h"

namespace Tarvik {

class UvcAnalyzWidgetMag;

class UVCAnalyzTabWindow : public TabWindow
{
    Q_OBJECT
public:
    explicit UVCAnalyzTabWindow(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~UVCAnalyzTabWindow() override;

    bool initModule() override;
    bool canQuit() override;
    // No recording runs and the real-time curve may be thrown away.
    bool prepareLeave();
    // Saves the dock layout and stops the dock header.
    void leaveModule();
    // Stores the first layout ever shown as the default, restores the saved one and starts
    // the dock header.
    void enterModule();
    bool canLeave() override { return prepareLeave(); }
    void storeLayout() override { leaveModule(); }
    void restoreLayout() override { enterModule(); }
    QByteArray savedDockState() override;
    void saveDockState() override;

    bool isInitialised() const { return m_initialised; }
    UvcAnalyzWidgetMag* manager() const { return m_manager; }

public slots:
    void onTabShow() override;
    void onTabHide() override;

private:
    bool m_initialised = false;
    UvcAnalyzWidgetMag* m_manager = nullptr;
};

} // namespace Tarvik
