// The file-analysis module of the main window: a stack of the picture page (0) and the video
// page (1), each a tab window with its own panels. Module questions and dock-state operations
// go to the current page; each page's dock layout is stored when it is left and applied when
// it is entered.
#pragma once

#include "app/ui/mainframe/tabwindow.h"

class QGraphicsScene;
class QStackedWidget;

namespace Tarvik {

class FileAnalyzeWidgetControl;

class FileAnalysisTabWindow : public TabWindow
{
    Q_OBJECT
public:
    FileAnalysisTabWindow();
    // Stores the current page's layout first.
    ~FileAnalysisTabWindow() override;

    bool initModule() override;
    QMainWindow* dockMainWindow() override;
    bool canQuit() override;
    bool canLeave() override;
    void storeLayout() override;
    void restoreLayout() override;
    bool restoreDockState(const QByteArray& state, int version) override;
    QByteArray savedDockState() override;
    void saveDockState() override;

    TabWindow* picturePage() const;
    TabWindow* videoPage() const;
    void setCurrentPage(int index);
    // A null scene is ignored.
    void setFileListScene(QGraphicsScene* scene);
    FileAnalyzeWidgetControl* controller() const { return m_controller; }

public slots:
    void onTabShow() override;
    void onTabHide() override;

private slots:
    void onCurrentPageChanged(int index);

private:
    TabWindow* page(int index) const;
    TabWindow* currentTabPage() const;
    // Puts the page's panels away (false) or brings them back (true).
    void showPageDocks(int index, bool show);

    bool m_initialised = false;
    int m_currentPage = -1;
    QStackedWidget* m_pages = nullptr;
    FileAnalyzeWidgetControl* m_controller = nullptr;
};

} // namespace Tarvik
