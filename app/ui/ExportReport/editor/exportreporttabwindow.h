// The report module tab of the main window and the manager that puts the report editor into it
// and ties the editor to the working collection's batch parsing. GUI thread only.
#pragma once

#include "app/ui/mainframe/tabwindow.h"

#include <QObject>

#include <cstdint>

namespace Tarvik {

class ExportReportWidget;

class ExportReportWidgetMag : public QObject
{
    Q_OBJECT
public:
    explicit ExportReportWidgetMag(QObject* parent = nullptr);

    // Creates and initialises the editor, then connects the working collection's end of batch
    // parsing to it (only when that collection is a taken collection).
    void createWidget(QWidget* parent);
    // Makes the editor the tab window's plain area.
    void showInTabWindow(TabWindow* window);
    ExportReportWidget* exportReportWidget() const { return m_pExportReportWidget; }

public slots:
    void onMaterialsBatchParseEnd(uint32_t iSuccessedCount);

private:
    ExportReportWidget* m_pExportReportWidget = nullptr;
};

class ExportReportTabWindow : public TabWindow
{
    Q_OBJECT
public:
    ExportReportTabWindow();
    ~ExportReportTabWindow() override;

    // The first call creates and installs the editor; true.
    bool initModule() override;
    // False while the page list holds a page.
    bool canQuitWithoutLoss();
    bool canQuit() override { return canQuitWithoutLoss(); }
    ExportReportWidgetMag* widgetMag() const { return m_pWidgetMag; }
    bool isModuleInited() const { return m_bModuleInited; }

public slots:
    // Refreshes the current page once the application is idle.
    void onTabShow() override;

private:
    bool m_bModuleInited = false;
    ExportReportWidgetMag* m_pWidgetMag = nullptr;
};

} // namespace Tarvik
