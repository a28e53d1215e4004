/*
 * Keeps two tab windows in a stack and passes dock and layout calls on to the one on top.
 * initModule() has to run first: it builds the pages and then lets the controller fill them; until
 * then the page lookups answer null and the dock calls do nothing. A page switch reaches
 * onCurrentPageChanged() after the stack has already turned, so m_currentPage remembers the page
 * being left. Questions about quitting or leaving go to the controllers of both pages, whichever
 * page is on top.
 */
#include "app/ui/MaterialTakedAnalyze/fileanalysistabwindow.h"

#include "app/ui/MaterialTakedAnalyze/fileanalyzewidgetcontrol.h"
#include "app/ui/MaterialTakedAnalyze/matetakedanlyzwidgetmag.h"
#include "app/ui/MaterialTakedAnalyze/picanalyzetabwindow.h"
#include "app/ui/videoAnalyz/videoanalyztabwindow.h"
#include "app/ui/videoAnalyz/videoanalyzwidgetmag.h"

// The player facade comes with the video player's own work; until it is there no page holds
// a player.
#if __has_include("rvplayModule/include/ZelRVPlayer.h")
#include "rvplayModule/include/ZelRVPlayer.h"
// canLeave() compiles its call into the player only when this is defined.
#define CALIDREX_PLAYER_FACADE 1
#endif

#include <QStackedWidget>

namespace Tarvik {

FileAnalysisTabWindow::FileAnalysisTabWindow() : TabWindow(nullptr), m_controller(new FileAnalyzeWidgetControl(this)) {}

FileAnalysisTabWindow::~FileAnalysisTabWindow()
{
    // Runs while the pages and the controller, children of this window, still exist; the base
    // destructors delete them later.
    storeLayout();
}

bool FileAnalysisTabWindow::initModule()
{
    auto* pictures = new PicAnalyzeTabWindow(this);
    auto* videos = new VideoAnalyzTabWindow(this);
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("FileAnalysisPages"));
    // The order of adding fixes the indexes that picturePage(), videoPage() and showPageDocks()
    // rely on.
    m_pages->addWidget(pictures);
    m_pages->addWidget(videos);
    m_pages->setContentsMargins(0, 0, 0, 0);
    // The stack must hold its pages by now, because the controller fetches them through
    // picturePage() and videoPage().
    if (!m_initialised && m_controller) {
        m_controller->initPageWidgets(this);
        m_controller->installIntoTabWindow(this);
        m_initialised = true;
    }
    // The window's own area, not the page's dock host that the override answers.
    if (!areaWidget() && !TabWindow::dockMainWindow())
        setAreaWidget(m_pages, PlainArea);
    else
        replaceAreaWidget(m_pages, PlainArea);
    // Read before the signal is connected: the first addWidget() already made page 0 current, and
    // that step needs no layout work.
    m_currentPage = m_pages->currentIndex();
    connect(m_pages, &QStackedWidget::currentChanged, this, &FileAnalysisTabWindow::onCurrentPageChanged);
    return true;
}

TabWindow* FileAnalysisTabWindow::page(int index) const
{
    // An index outside the stack, such as the initial -1 of m_currentPage, gives null.
    return m_pages ? qobject_cast<TabWindow*>(m_pages->widget(index)) : nullptr;
}

TabWindow* FileAnalysisTabWindow::currentTabPage() const
{
    return m_pages ? qobject_cast<TabWindow*>(m_pages->currentWidget()) : nullptr;
}

TabWindow* FileAnalysisTabWindow::picturePage() const
{
    return page(0);
}

TabWindow* FileAnalysisTabWindow::videoPage() const
{
    return page(1);
}

void FileAnalysisTabWindow::setCurrentPage(int index)
{
    if (m_pages && m_pages->currentIndex() != index)
        m_pages->setCurrentIndex(index);
}

void FileAnalysisTabWindow::setFileListScene(QGraphicsScene* scene)
{
    if (scene && m_controller)
        m_controller->setFileListScene(scene);
}

QMainWindow* FileAnalysisTabWindow::dockMainWindow()
{
    TabWindow* current = currentTabPage();
    return current ? current->dockMainWindow() : nullptr;
}

bool FileAnalysisTabWindow::canQuit()
{
    if (!m_controller)
        return true;
    // Unsaved pictures refuse at once, so the user is not asked about a playing video when the
    // answer is already no.
    if (m_controller->pictureController() && m_controller->pictureController()->hasUnsavedMaterials())
        return false;
    return !m_controller->videoController() || m_controller->videoController()->confirmStopPlaying();
}

bool FileAnalysisTabWindow::canLeave()
{
    if (!m_controller)
        return true;
    // The player is paused before the picture page is asked, so it stays paused even if the user
    // then decides to stay.
    if (VideoAnalyzWidgetMag* video = m_controller->videoController()) {
        if (OndraSDK::ZelRVPlayer* player = video->player()) {
#ifdef CALIDREX_PLAYER_FACADE
            player->pause();
#endif
            video->setEditActionsEnabled(true);
        }
    }
    return !m_controller->pictureController() || m_controller->pictureController()->confirmClose();
}

void FileAnalysisTabWindow::showPageDocks(int index, bool show)
{
    // An index other than 0 or 1 does nothing; storeLayout() and restoreLayout() pass -1 when
    // there is no stack.
    if (!m_controller)
        return;
    if (index == 0) {
        if (MateTakedAnlyzWidgetMag* pictures = m_controller->pictureController())
            show ? pictures->showDocks() : pictures->hideDocks();
    } else if (index == 1) {
        if (VideoAnalyzWidgetMag* video = m_controller->videoController())
            show ? video->startDockHeaders() : video->stopDockHeaders();
    }
}

void FileAnalysisTabWindow::storeLayout()
{
    // Saved before the panels are put away, so that the state is taken with the panels still out.
    saveDockState();
    showPageDocks(m_pages ? m_pages->currentIndex() : -1, false);
}

void FileAnalysisTabWindow::restoreLayout()
{
    const QByteArray state = savedDockState();
    restoreDockState(state, 0);
    showPageDocks(m_pages ? m_pages->currentIndex() : -1, true);
}

bool FileAnalysisTabWindow::restoreDockState(const QByteArray& state, int version)
{
    TabWindow* current = currentTabPage();
    return current && current->restoreDockState(state, version);
}

QByteArray FileAnalysisTabWindow::savedDockState()
{
    TabWindow* current = currentTabPage();
    return current ? current->savedDockState() : QByteArray();
}

void FileAnalysisTabWindow::saveDockState()
{
    if (TabWindow* current = currentTabPage())
        current->saveDockState();
}

void FileAnalysisTabWindow::onTabShow()
{
    restoreLayout();
}

void FileAnalysisTabWindow::onTabHide()
{
    storeLayout();
}

void FileAnalysisTabWindow::onCurrentPageChanged(int index)
{
    // Going from 0 to 1, page(0) stores its layout and loses its panels, then page(1) gets its
    // layout and panels back, and 1 is kept for the next switch. currentTabPage() would already
    // answer page 1 here.
    if (TabWindow* previous = page(m_currentPage)) {
        previous->saveDockState();
        showPageDocks(m_currentPage, false);
    }
    if (TabWindow* next = page(index)) {
        next->restoreDockState(next->savedDockState(), 0);
        showPageDocks(index, true);
    }
    m_currentPage = index;
}

} // namespace Tarvik
