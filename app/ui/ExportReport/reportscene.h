// The scene behind the report editor's page view: it shows one page at a time, keeps the
// current cell (the current cell of the page's current line) in step with the selection,
// lists the selected cells and owns the insertion prompt. GUI thread only.
#pragma once

#include "app/ui/graphicsItem/graphicsscene.h"

#include <QList>
#include <QPointer>

class QMenu;

namespace Tarvik {

class PromptItem;
class ReportCellItem;
class ReportPageItemObj;

class ReportScene : public GraphicsScene
{
    Q_OBJECT
public:
    explicit ReportScene(QObject* parent = nullptr);
    // The prompt goes with the scene only while it is one of its items.
    ~ReportScene() override;

    ReportPageItemObj* currentPage() const;
    // Shows the page (null shows none); the page shown before leaves the scene hidden.
    void setCurrentPage(ReportPageItemObj* page);
    // The page is being deleted (from its destructor): it leaves the scene, and the scene
    // shows no page when it was the shown one.
    void pageDeleted(ReportPageItemObj* page);
    // Makes the cell the current cell of its line and the line the current line of its page,
    // which becomes the shown page; null clears the current cell of the current line.
    void setCurrentCell(ReportCellItem* cell);
    ReportCellItem* currentCell() const;

    // The selected items that are report cells, in the scene's order.
    QList<QGraphicsItem*> selectedCells() const;

    // The prompt, made anew when there is none.
    PromptItem* promptItem();
    // Deletes the prompt; the next promptItem makes a new one.
    void deletePromptItem();
    // The prompt if it exists (never creates one).
    PromptItem* existingPromptItem() const;
    // The prompt was deleted by its owner (the page holding it).
    void forgetPromptItem(PromptItem* prompt);

    // The editor's menus (not owned): the cell menu and the custom-table menu.
    QMenu* cellMenu = nullptr;
    QMenu* customTableMenu = nullptr;

signals:
    void currentCellChanged(Tarvik::ReportCellItem* current, Tarvik::ReportCellItem* previous);

public slots:
    void onSelectionChanged();

private:
    // Guarded as well: a page taken out of the scene by other means may be deleted later.
    QPointer<ReportPageItemObj> m_currentPage;
    PromptItem* m_prompt = nullptr;
    // Making a cell current selects it, which reports a selection change again while the
    // first is handled: that inner report is the same change.
    bool m_handlingSelection = false;
};

} // namespace Tarvik
