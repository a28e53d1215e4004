// The report editor: editing commands on cells and pages, and its keys.
#include "app/ui/ExportReport/editor/exportreportwidget.h"

#include "app/ui/ExportReport/configUI/configuicontentwidget.h"
#include "app/ui/ExportReport/configUI/panels/customtableconfigui.h"
#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/document/coverpageitemobj.h"
#include "app/ui/ExportReport/document/pageentryitems.h"
#include "app/ui/ExportReport/document/summarypageitemobj.h"
#include "app/ui/ExportReport/document/reportlineitemobj.h"
#include "app/ui/ExportReport/document/reportpageclipboard.h"
#include "app/ui/ExportReport/document/reportpageitemobj.h"
#include "app/ui/ExportReport/editor/reporteditview.h"
#include "app/ui/ExportReport/reportCell/arearesitem.h"
#include "app/ui/ExportReport/reportCell/biologyinfoitem.h"
#include "app/ui/ExportReport/reportCell/configui.h"
#include "app/ui/ExportReport/reportCell/curvechartitem.h"
#include "app/ui/ExportReport/reportCell/customtableitem.h"
#include "app/ui/ExportReport/reportCell/deviceinfoitem.h"
#include "app/ui/ExportReport/reportCell/expertmeasureitem.h"
#include "app/ui/ExportReport/reportCell/globalmeasureitem.h"
#include "app/ui/ExportReport/reportCell/histogramchartitem.h"
#include "app/ui/ExportReport/reportCell/instrumentinfoitem.h"
#include "app/ui/ExportReport/reportCell/logoitem.h"
#include "app/ui/ExportReport/reportCell/noteitem.h"
#include "app/ui/ExportReport/reportCell/pictureinfoitem.h"
#include "app/ui/ExportReport/reportCell/pictureunititem.h"
#include "app/ui/ExportReport/reportCell/promptitem.h"
#include "app/ui/ExportReport/reportCell/radiometriccellitem.h"
#include "app/ui/ExportReport/reportCell/reportcellitemwithlinkedpic.h"
#include "app/ui/ExportReport/reportCell/tempdifftableitem.h"
#include "app/ui/ExportReport/reportCell/tempresulttableitem.h"
#include "app/ui/ExportReport/reportCell/textannotationitem.h"
#include "app/ui/ExportReport/reportCell/textunititem.h"
#include "app/ui/ExportReport/reportscene.h"
#include "app/ui/ExportReport/configUI/reporttemplatesettingwidget.h"
#include "app/ui/ExportReport/template/reporttemplate.h"
#include "app/ui/ExportReport/templateMgr/reporttemplatemgr.h"
#include "app/ui/graphicsItem/entrycontainer.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixmessages.h"

#include <QAction>
#include <QDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>
#include <QStackedWidget>
#include <QWidget>

#include <algorithm>

namespace Tarvik {

namespace {

// The cell-command notice: made on first use, deleted when the user closes it (the next one
// is made anew), centred over the editor's window 64 px below its top.
void showCellNotice(ExportReportWidget* editor, BrixControl::CNomalMessage*& notice, int state, const QString& text)
{
    if (!notice) {
        notice = new BrixControl::CNomalMessage(editor);
        // The slot is the editor's member: the connection ends with the editor.
        BrixControl::CNomalMessage** slot = &notice;
        BrixControl::CNomalMessage* made = notice;
        QObject::connect(made, &BrixControl::CNomalMessage::nomalMessageClose, editor, [slot, made] {
            made->deleteLater();
            if (*slot == made)
                *slot = nullptr;
        });
    }
    notice->setCloseEable(true);
    notice->setMsgText(text);
    notice->setState(state);
    notice->adjustSize();
    const QRect frame = editor->window()->geometry();
    const QRect own = notice->geometry();
    notice->customMove(QPoint(frame.left() + ((frame.right() - frame.left()) - (own.right() - own.left())) / 2,
                              frame.top() + 64));
    notice->show();
}

ContentPageItemObj* asContentPage(ReportPageItemObj* page)
{
    return page && page->type() == ExportReportWidget::ContentPageType ? static_cast<ContentPageItemObj*>(page)
                                                                        : nullptr;
}

// Makes a cell for the current page and places it (a cell that does not fit is destroyed);
// nothing is made without a page. Answers the placed cell, else null. The panel is told the
// page that will hold the cell when asked.
template <typename Make>
ReportCellItem* addNewCell(ExportReportWidget* editor, bool tellPanel, Make make)
{
    ReportPageItemObj* pageItem = editor->currentPage();
    if (!pageItem)
        return nullptr;
    ReportCellItem* cell = make();
    if (tellPanel && cell->configUI())
        cell->configUI()->page = pageItem;
    editor->addCellToCurrentPage(cell);
    // Only addresses are compared: a refused cell is gone.
    return pageItem->cellsOfType(-1).contains(cell) ? cell : nullptr;
}

// The current cell of the current page when it is a custom table, else null.
CustomTableItem* currentCustomTable(ExportReportWidget* editor)
{
    ReportPageItemObj* pageItem = editor->currentPage();
    return pageItem ? dynamic_cast<CustomTableItem*>(pageItem->currentCell()) : nullptr;
}

CustomTableConfigUI* tablePanel(CustomTableItem* table)
{
    return dynamic_cast<CustomTableConfigUI*>(table->configUI());
}

// The page view instead of the guide.
void showEditView(QStackedWidget* stack)
{
    if (stack && stack->currentIndex() == 1)
        stack->setCurrentIndex(0);
}

// Delete shown, cut and copy enabled with a real cell selected; paste and paste-content
// enabled with report cells on the clipboard.
void setCellActions(QAction* deleteAction, QAction* cut, QAction* copy, QAction* paste, QAction* pasteContent,
                    bool realCellSelected)
{
    deleteAction->setVisible(realCellSelected);
    cut->setEnabled(realCellSelected);
    copy->setEnabled(realCellSelected);
    const bool cells = hasReportCellInClipboard();
    paste->setEnabled(cells);
    pasteContent->setEnabled(cells);
}

// A column (or row) before or after the table's current one, the current index kept on the
// same column when inserting before it; false at the limit.
bool insertTableLine(CustomTableItem* table, bool column, bool before)
{
    const int count = column ? table->columnCount() : table->rowCount();
    if (count >= (column ? CustomTableItem::kMaxColumns : CustomTableItem::kMaxRows))
        return false;
    const int current = column ? table->currentColumn() : table->currentRow();
    const int after = before ? current - 1 : current;
    if (column)
        table->insertColumn(after);
    else
        table->insertRow(after);
    if (before) {
        if (column)
            table->setCurrentCell(table->currentRow(), current + 1);
        else
            table->setCurrentCell(current + 1, table->currentColumn());
    }
    if (CustomTableConfigUI* panel = tablePanel(table)) {
        if (column)
            panel->showColumnCount(table->columnCount());
        else
            panel->showRowCount(table->rowCount());
    }
    return true;
}

// The editor watches the template manager's "SwitchTemplate" menu (installing twice keeps
// one filter).
void watchTemplateMenu(ExportReportWidget* editor, ReportTemplateMgr* manager)
{
    if (manager && manager->templateMenu())
        manager->templateMenu()->installEventFilter(editor);
}

} // namespace

void ExportReportWidget::addCellToCurrentPage(ReportCellItem* cell)
{
    ReportPageItemObj* pageItem = currentPage();
    if (!cell || !pageItem)
        return;
    QList<ReportCellItem*> selected = pageItem->selectedCellsInOrder();
    bool placed = false;
    if (selected.isEmpty()) {
        // The last line that holds a cell; line 0 when lines 1 to the last are empty.
        int lineIndex = pageItem->lineCount() - 1;
        while (lineIndex > 0 && pageItem->lineAt(lineIndex)->isEmpty())
            --lineIndex;
        if (canInsertCellAtLine(pageItem, cell, lineIndex))
            placed = insertCellAtLine(pageItem, cell, lineIndex);
    } else {
        ReportCellItem* last = selected.last();
        const int lineIndex = last->lineNum();
        int position = last->ordinalNum() + 1;
        if (last->cellKind() == PromptCellKind) {
            position = last->ordinalNum();
            if (m_pScene)
                m_pScene->deletePromptItem();
        }
        if (pageItem->canInsertCell(cell, position, lineIndex))
            placed = pageItem->insertCell(cell, position, lineIndex);
    }
    if (!placed) {
        // Nothing owns a cell that was not placed.
        delete cell;
        return;
    }
    for (ReportCellItem* item : pageItem->selectedCellsInOrder())
        item->setSelected(false);
    if (auto* linked = dynamic_cast<ReportCellItemWithLinkedPic*>(cell)) {
        if (auto* picture = dynamic_cast<RadiometricCellItem*>(pageItem->mainPictureCell())) {
            linked->setLinkedCell(picture);
            if (auto* area = dynamic_cast<AreaResItem*>(cell))
                area->rebuildRows();
        }
    }
    ReportLineItemObj* line = pageItem->lineAt(cell->lineNum());
    PromptItem* prompt = m_pScene ? m_pScene->promptItem() : nullptr;
    if (line && prompt) {
        line->insertPromptItem(prompt, line->indexOfCell(cell), 1);
        prompt->setSelected(true);
        prompt->setFocus(Qt::OtherFocusReason);
    }
}

EntryItem* ExportReportWidget::addCoverPage()
{
    EntryContainer* container = entryContainer();
    if (!container || container->containsEntryType(CoverEntryType))
        return nullptr;
    auto* entry = new CoverEntryItem(new CoverPageItemObj);
    if (!container->insertEntryItem(container->indexOfEntryItem(nullptr) + 1, entry)) {
        delete entry;
        return nullptr;
    }
    m_pAddCoverPageAction->setEnabled(false);
    return entry;
}

EntryItem* ExportReportWidget::addSummaryPage()
{
    EntryContainer* container = entryContainer();
    if (!container || container->containsEntryType(SummaryEntryType))
        return nullptr;
    auto* entry = new SummaryPageEntryItem;
    bool added = false;
    if (container->entryCount() > 0 && m_pCurrentEntry) {
        added = container->insertEntryItem(container->indexOfEntryItem(m_pCurrentEntry) + 1, entry);
        if (added)
            m_pAddSummaryPageAction->setEnabled(false);
    } else {
        added = appendEntryItem(container, entry);
    }
    if (!added) {
        delete entry;
        return nullptr;
    }
    if (auto* summary = dynamic_cast<SummaryPageItemObj*>(entry->contentItem()))
        connect(summary, &SummaryPageItemObj::signalUpdateSummaryItem, this, &ExportReportWidget::onUpdateSummaryPageItem);
    refreshChiefEntries();
    return entry;
}

EntryItem* ExportReportWidget::addAppendixPage()
{
    EntryContainer* container = entryContainer();
    if (!container || container->containsEntryType(AppendixEntryType))
        return nullptr;
    auto* entry = new AppendixPageEntryItem;
    if (!container->insertEntryItem(container->entryCount(), entry)) {
        delete entry;
        return nullptr;
    }
    m_pAddAppendixPageAction->setEnabled(false);
    return entry;
}

EntryItem* ExportReportWidget::addContentPageFromTemplate(ReportTemplate* pageTemplate)
{
    EntryContainer* container = entryContainer();
    if (!container || !pageTemplate)
        return nullptr;
    auto* pageItem = new ContentPageItemObj;
    pageTemplate->beginRead();
    const bool readable = pageTemplate->readContentPage(pageItem);
    pageTemplate->endRead();
    if (!readable) {
        // No page of a template that cannot be read (it would come out empty or half made).
        qWarning("ExportReportWidget: the content template %s cannot be read", pageTemplate->name().c_str());
        delete pageItem;
        showMessage(2, editorText("TemplateUnreadableMsg"));
        return nullptr;
    }
    auto* entry = new ContentPageEntryItem(pageItem);
    const bool added = container->entryCount() > 0 && m_pCurrentEntry
        ? container->insertEntryItem(container->indexOfEntryItem(m_pCurrentEntry) + 1, entry)
        : appendEntryItem(container, entry);
    if (!added) {
        delete entry;
        return nullptr;
    }
    const QString name = QString::fromStdString(pageTemplate->name());
    if (pTemplateSettingWidget)
        pTemplateSettingWidget->setTemplateName(ReportTemplateMgr::templateTypeNames(name));
    pageItem->setProperty("templateName", name);
    pageItem->linkElectricNotesToPictures();
    return entry;
}

void ExportReportWidget::updateEditActions()
{
    QMenu* cellMenu = m_pScene ? m_pScene->cellMenu : nullptr;
    if (!cellMenu)
        return;
    const bool content = asContentPage(currentPage()) != nullptr;
    for (QAction* action : cellMenu->actions())
        action->setEnabled(content);
    cellMenu->setEnabled(content);
    if (content)
        setCellActions(m_pDeleteCellAction, m_pCutAction, m_pCopyAction, m_pPasteAction, m_pPasteContentAction,
                       hasRealCellSelected());
}

void ExportReportWidget::insertEntryAfterCurrent(EntryItem* entry)
{
    EntryContainer* container = entryContainer();
    if (!container || !entry)
        return;
    const bool placed = container->entryCount() == 0 || !m_pCurrentEntry
        ? appendEntryItem(container, entry)
        : container->insertEntryItem(container->indexOfEntryItem(m_pCurrentEntry) + 1, entry);
    // A full page list refuses the entry; nothing else owns it.
    if (!placed)
        delete entry;
}

void ExportReportWidget::addAppendixPageAndSignal()
{
    emit signalPageGenerateFinished(addAppendixPage() != nullptr);
}

void ExportReportWidget::onCellItemSelectedChanged(ReportCellItem* pCurrentCell, ReportCellItem* pPreviousCell)
{
    if (paramConfigWidgetContents) {
        paramConfigWidgetContents->show();
        if (pCurrentCell) {
            paramConfigWidgetContents->setConfigUI(pCurrentCell->configUI());
            if (pPreviousCell && pPreviousCell != pCurrentCell && pPreviousCell->cellKind() != PromptCellKind
                && pPreviousCell->cellKind() != LineBreakCellKind)
                pPreviousCell->setSelected(false);
        } else {
            paramConfigWidgetContents->setConfigUI(nullptr);
        }
    }
    if (currentPage()) {
        setCellActions(m_pDeleteCellAction, m_pCutAction, m_pCopyAction, m_pPasteAction, m_pPasteContentAction,
                       hasRealCellSelected());
    } else {
        m_pDeleteCellAction->setEnabled(true);
        m_pCutAction->setEnabled(false);
        m_pCopyAction->setEnabled(false);
        m_pPasteAction->setEnabled(false);
        m_pPasteContentAction->setEnabled(false);
    }
    if (pCurrentCell)
        m_pSetChiefCellAction->setVisible(pCurrentCell->cellKind() == RadiometricCellKind);
}

void ExportReportWidget::onPageSelectedChanged()
{
    EntryContainer* container = entryContainer();
    if (!container)
        return;
    if (ReportPageItemObj* previous = currentPage()) {
        if (ContentPageItemObj* content = asContentPage(previous))
            content->clearPictureMaterials();
        else
            m_pCurrentEntry->setPagePixmap(previous->thumbnailPixmap());
    }
    const QList<EntryItem*> selected = container->selectedEntryItems();
    if (selected.isEmpty())
        return;
    EntryItem* entry = selected.last();
    auto* pageItem = dynamic_cast<ReportPageItemObj*>(entry->contentItem());
    if (!pageItem)
        return;
    if (ContentPageItemObj* content = asContentPage(pageItem)) {
        content->loadPictureMaterials();
        content->releasePictureCache();
    }
    setCurrentEntry(entry);
    watchTemplateMenu(this, m_pTemplateMgr);
    if (pWorkPreview)
        pWorkPreview->scrollToTop();
    showPageTemplate();
    updateToolBarState();
    updateMenuState();
    onUpdateReportDocumentProperty();
    if (paramConfigWidgetContents)
        paramConfigWidgetContents->hide();
}

void ExportReportWidget::onEntryItemCountChanged(int count)
{
    if (pPageTotalNumLabel)
        pPageTotalNumLabel->setText(editorText("PageCountName").arg(count));
    if (pClearPageBtn)
        pClearPageBtn->setEnabled(count != 0);
    if (pDeleteOnePageBtn)
        pDeleteOnePageBtn->setEnabled(count != 0);
}

void ExportReportWidget::onTempUnitChanged(InternationalSetting::TempUnitEnum previous, InternationalSetting::TempUnitEnum current)
{
    EntryContainer* container = entryContainer();
    if (!container)
        return;
    for (EntryItem* entry : container->entryItems()) {
        auto* pageItem = entry ? dynamic_cast<ReportPageItemObj*>(entry->contentItem()) : nullptr;
        if (!pageItem)
            continue;
        for (ReportCellItem* cell : pageItem->cellsOfType(-1))
            cell->tempUnitChanged(static_cast<int>(previous), static_cast<int>(current));
    }
}

void ExportReportWidget::onDisUnitChanged(InternationalSetting::MetricSystemEnum previous, InternationalSetting::MetricSystemEnum current)
{
    EntryContainer* container = entryContainer();
    if (!container)
        return;
    for (EntryItem* entry : container->entryItems()) {
        auto* pageItem = entry ? dynamic_cast<ReportPageItemObj*>(entry->contentItem()) : nullptr;
        if (!pageItem)
            continue;
        for (ReportCellItem* cell : pageItem->cellsOfType(-1))
            cell->lengthUnitChanged(static_cast<int>(previous), static_cast<int>(current));
    }
}

void ExportReportWidget::onAddTextUnitItem()
{
    addNewCell(this, true, [] { return new TextUnitItemV2(64, 3, 1); });
}

void ExportReportWidget::onAddCustomTableItem()
{
    addNewCell(this, true, [] { return new CustomTableItem(1, 2, 32, 1); });
}

void ExportReportWidget::onAddRadiometricCellItem()
{
    auto* added = dynamic_cast<RadiometricCellItem*>(addNewCell(this, false, [] { return new RadiometricCellItem(32, 53); }));
    ContentPageItemObj* pageItem = asContentPage(currentPage());
    if (!added || !pageItem)
        return;
    if (!pageItem->mainPictureCell())
        pageItem->setMainPictureCell(added);
    if (!pageItem->chiefCell())
        pageItem->setChiefCell(added);
    pageItem->linkElectricNotesToPictures();
    // The picture index follows from the radiometric cells before the new one; linked cells
    // without a picture take the new one.
    for (ReportCellItem* cell : pageItem->cellsOfType(-1)) {
        auto* linked = dynamic_cast<ReportCellItemWithLinkedPic*>(cell);
        if (linked && !linked->linkedCell())
            linked->setLinkedCell(added);
    }
}

void ExportReportWidget::onAddPictureCellItem()
{
    addNewCell(this, true, [] { return new PictureUnitItemV2(32, 53); });
}

void ExportReportWidget::onAddLogoItem()
{
    addNewCell(this, true, [] { return new LogoItem(25, 12); });
}

void ExportReportWidget::onAddPictureInfoItem()
{
    addNewCell(this, true, [] { return new PictureInfoItem(32); });
}

void ExportReportWidget::onAddInstrumentItem()
{
    addNewCell(this, true, [] { return new InstrumentInfoItemV3(32); });
}

void ExportReportWidget::onAddDeviceInfoItem()
{
    addNewCell(this, true, [] { return new DeviceInfoItemV2(32); });
}

void ExportReportWidget::onAddTextAnnotationItem()
{
    addNewCell(this, true, [] { return new TextAnnotationItemV2(64); });
}

void ExportReportWidget::onAddTempMeasureResTableItem()
{
    ReportCellItem* cell = addNewCell(this, true, [] { return new TempResTableItem(32); });
    if (auto* table = dynamic_cast<TempResTableItem*>(cell))
        table->attachTempDiffTable();
}

void ExportReportWidget::onAddGlobalMeasureItem()
{
    addNewCell(this, true, [] { return new GlobalMeasureItemV3(32); });
}

void ExportReportWidget::onAddExpertMeasureItem()
{
    addNewCell(this, true, [] { return new ExpertMeasureItemV3(32); });
}

void ExportReportWidget::onAddTempDifferentTable()
{
    ContentPageItemObj* pageItem = asContentPage(currentPage());
    if (pageItem && pageItem->firstTempDiffTable()) {
        showCellNotice(this, m_pTemplateNotice, 1, editorText("VMuwaWiwaddPQmaWH"));
        return;
    }
    if (!addNewCell(this, true, [] { return new TempDiffTableItemV2(64, 1); }) || !pageItem
        || !pageItem->firstTempDiffTable())
        return;
    for (ReportCellItem* cell : pageItem->cellsOfType(-1)) {
        if (auto* table = dynamic_cast<TempResTableItem*>(cell))
            table->attachTempDiffTable();
    }
}

void ExportReportWidget::onAddHistogramChartItem()
{
    addNewCell(this, true, [] { return new HistogramChartItem(32, 52); });
}

void ExportReportWidget::onAddCurveChartItem()
{
    addNewCell(this, true, [] { return new CurveChartItem(64, 58); });
}

void ExportReportWidget::onAddNoteItem()
{
    addNewCell(this, true, [] { return new NoteItemV2(64); });
}

void ExportReportWidget::onAddAreaTable()
{
    addNewCell(this, false, [] {
        auto* table = new CustomTableItem(2, 3, 32, 1);
        table->setTitleVisible(true);
        return table;
    });
}

void ExportReportWidget::onAddBiologyInfoItem()
{
    addNewCell(this, true, [] { return new BiologyInfoItem(32); });
}

void ExportReportWidget::onDeleteSelectedItem()
{
    ContentPageItemObj* pageItem = asContentPage(currentPage());
    if (!pageItem)
        return;
    // The panel shown may be a deleted cell's.
    releaseConfigArea();
    bool chiefDeleted = false;
    bool linkedDeleted = false;
    for (ReportCellItem* cell : pageItem->selectedCellsInOrder()) {
        if (cell->cellKind() == PromptCellKind)
            continue;
        chiefDeleted = chiefDeleted || (cell == pageItem->chiefCell());
        linkedDeleted = linkedDeleted || (cell == pageItem->mainPictureCell());
        ReportLineItemObj* line = pageItem->lineContaining(cell);
        if (line && line->removeCell(cell))
            delete cell;
    }
    const QList<RadiometricCellItem*> remaining = pageItem->radiometricCells();
    RadiometricCellItem* first = remaining.isEmpty() ? nullptr : remaining.first();
    if (chiefDeleted)
        pageItem->setChiefCell(first);
    if (linkedDeleted)
        pageItem->setMainPictureCell(first);
}

void ExportReportWidget::onCopySelectedItem()
{
    ContentPageItemObj* pageItem = asContentPage(currentPage());
    if (!pageItem)
        return;
    pageItem->copySelectedCells();
    updateEditActions();
}

void ExportReportWidget::onCutSelectedItem()
{
    ContentPageItemObj* pageItem = asContentPage(currentPage());
    if (!pageItem)
        return;
    releaseConfigArea();
    pageItem->cutSelectedCells();
    updateEditActions();
}

void ExportReportWidget::onPasteItem()
{
    ContentPageItemObj* pageItem = asContentPage(currentPage());
    if (!pageItem)
        return;
    pageItem->pasteCells();
}

void ExportReportWidget::onPasteItemOnlyContent()
{
    ContentPageItemObj* pageItem = asContentPage(currentPage());
    if (!pageItem)
        return;
    pageItem->pasteCellContents();
}

void ExportReportWidget::onSetChiefCell()
{
    ContentPageItemObj* pageItem = asContentPage(currentPage());
    if (!pageItem)
        return;
    const QList<ReportCellItem*> selected = pageItem->selectedCellsInOrder();
    if (selected.size() != 1 || selected.first()->cellKind() != RadiometricCellKind)
        return;
    pageItem->setChiefCell(dynamic_cast<RadiometricCellItem*>(selected.first()));
}

void ExportReportWidget::onCustomTableAddCol()
{
    m_lastCommandSender = sender();
    CustomTableItem* table = currentCustomTable(this);
    if (table && !insertTableLine(table, true, sender() == m_pInsertColLeftAction))
        showCellNotice(this, m_pTemplateNotice, 2, editorText("ReachColsNumUpperMsg"));
}

void ExportReportWidget::onCustomTableAddRow()
{
    m_lastCommandSender = sender();
    CustomTableItem* table = currentCustomTable(this);
    if (table && !insertTableLine(table, false, sender() == m_pInsertRowUpAction))
        showCellNotice(this, m_pTemplateNotice, 2, editorText("ReachRowsNumUpperMsg"));
}

void ExportReportWidget::onCustomTableDeleteCol()
{
    CustomTableItem* table = currentCustomTable(this);
    if (!table)
        return;
    table->deleteColumn(table->currentColumn());
    if (CustomTableConfigUI* panel = tablePanel(table))
        panel->showColumnCount(table->columnCount());
}

void ExportReportWidget::onCustomTableDeleteRow()
{
    CustomTableItem* table = currentCustomTable(this);
    if (!table)
        return;
    table->deleteRow(table->currentRow());
    if (CustomTableConfigUI* panel = tablePanel(table))
        panel->showRowCount(table->rowCount());
}

void ExportReportWidget::onLeftAlignment()
{
    if (ReportPageItemObj* pageItem = currentPage())
        pageItem->setLinesAlignment(Qt::AlignLeft);
}

void ExportReportWidget::onCenterAlignment()
{
    if (ReportPageItemObj* pageItem = currentPage())
        pageItem->setLinesAlignment(Qt::AlignHCenter);
}

void ExportReportWidget::onRightAlignment()
{
    if (ReportPageItemObj* pageItem = currentPage())
        pageItem->setLinesAlignment(Qt::AlignRight);
}

void ExportReportWidget::onAddCoverPage()
{
    showEditView(stackedWidget);
    EntryItem* entry = addCoverPage();
    if (!entry)
        return;
    if (QGraphicsScene* scene = entry->scene())
        scene->clearSelection();
    entry->setSelected(true);
    if (auto* pageItem = dynamic_cast<ReportPageItemObj*>(entry->contentItem()))
        entry->setPagePixmap(pageItem->thumbnailPixmap());
}

void ExportReportWidget::onAddSummaryPage()
{
    showEditView(stackedWidget);
    EntryItem* entry = addSummaryPage();
    if (!entry)
        return;
    if (QGraphicsScene* scene = entry->scene())
        scene->clearSelection();
    entry->setSelected(true);
}

void ExportReportWidget::onAddAppendixPage()
{
    showEditView(stackedWidget);
    addAppendixPage();
}

void ExportReportWidget::onDeleteSelectedEntryItem()
{
    EntryContainer* container = entryContainer();
    if (!container)
        return;
    const QList<EntryItem*> selected = container->selectedEntryItems();
    if (selected.isEmpty())
        return;
    if (confirmYesNo(this, editorText("AreYouSureYouWantToDCGmTBKTB"), editorText("DeletedPageDataCannoTkfVBGlJ"))
        != QDialog::Accepted)
        return;
    // The selection list comes in scene order, not in the order of clicks: the highest and
    // lowest list index stand for its last and first entry.
    int last = -1;
    int first = container->entryCount();
    for (EntryItem* entry : selected) {
        last = std::max(last, container->indexOfEntryItem(entry));
        first = std::min(first, container->indexOfEntryItem(entry));
    }
    const int count = selected.size();
    QList<EntryItem*> removed;
    for (EntryItem* entry : selected) {
        const int index = container->indexOfEntryItem(entry);
        if (EntryItem* taken = index >= 0 ? container->takeEntryItemAt(index) : nullptr)
            removed.append(taken);
    }
    finishEntryRemoval(removed, last - count + 1, first - 1);
}

void ExportReportWidget::finishEntryRemoval(const QList<EntryItem*>& removed, int index, int fallbackIndex)
{
    EntryContainer* container = entryContainer();
    m_pAddCoverPageAction->setEnabled(!container->containsEntryType(CoverEntryType));
    m_pAddSummaryPageAction->setEnabled(!container->containsEntryType(SummaryEntryType));
    m_pAddAppendixPageAction->setEnabled(!container->containsEntryType(AppendixEntryType));
    if (container->layoutEntryAt(index)) {
        selectEntryAt(container, index);
    } else if (container->layoutEntryAt(fallbackIndex)) {
        selectEntryAt(container, fallbackIndex);
    } else {
        setCurrentEntry(nullptr);
        resetPageActions();
    }
    // The removed pages go once the page view shows none of them.
    for (EntryItem* entry : removed) {
        if (m_pCurrentEntry == entry || (currentPage() && currentPage() == entry->contentItem()))
            setCurrentEntry(nullptr);
    }
    releaseConfigArea();
    qDeleteAll(removed);
}

void ExportReportWidget::onDeleteCurrentEntryItem(EntryItem* pEntryItem)
{
    EntryContainer* container = entryContainer();
    if (!container || !pEntryItem)
        return;
    if (confirmYesNo(this, editorText("AreYouSureYouWantToDCGmTBKTB"), editorText("DeletedPageDataCannoTkfVBGlJ"))
        != QDialog::Accepted)
        return;
    const int index = container->indexOfEntryItem(pEntryItem);
    if (index < 0)
        return;
    QList<EntryItem*> removed;
    if (EntryItem* taken = container->takeEntryItemAt(index))
        removed.append(taken);
    finishEntryRemoval(removed, index, index - 1);
}

void ExportReportWidget::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const bool ctrlAlt = modifiers == (Qt::ControlModifier | Qt::AltModifier);
    const bool alt = modifiers == Qt::AltModifier;
    const auto enabled = [](const QAction* action) { return action && action->isEnabled(); };
    switch (event->key()) {
    case Qt::Key_C:
        if (ctrlAlt && enabled(m_pAddContentPageAction))
            onAddPageWithTemplate();
        break;
    case Qt::Key_B:
        if (ctrlAlt && enabled(m_pAddBlankPageAction))
            onAddBlankPage();
        break;
    case Qt::Key_T:
        if (alt && pChangeTemplateBtn && pChangeTemplateBtn->isVisible())
            onModifyReportTemplateV4();
        break;
    case Qt::Key_P:
        if (alt && enabled(m_pDocumentPropertyAction))
            onModifyDocumentProperty();
        break;
    case Qt::Key_H:
        if (alt && enabled(m_pHeaderAction))
            onSetDocumentHeaderInfo();
        break;
    case Qt::Key_G:
        if (alt)
            goToPage();
        break;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

bool ExportReportWidget::eventFilter(QObject* watched, QEvent* event)
{
    // The template menu shows the current content page's template checked when it opens.
    auto* menu = qobject_cast<QMenu*>(watched);
    if (event->type() == QEvent::Show && menu && menu->objectName() == QLatin1String("SwitchTemplate")) {
        if (ReportPageItemObj* pageItem = asContentPage(currentPage())) {
            const QString shown = ReportTemplateMgr::templateTypeNames(pageItem->property("templateName").toString());
            QList<QAction*> actions = menu->actions();
            for (int i = 0; i < actions.size(); ++i) {
                QAction* action = actions.at(i);
                if (action->menu())
                    actions += action->menu()->actions();
                else if (action->isCheckable() && action->data().toString() == shown) {
                    action->setChecked(true);
                    break;
                }
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace Tarvik
