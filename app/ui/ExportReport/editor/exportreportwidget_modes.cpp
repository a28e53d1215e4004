// The report editor: its modes, the side panels and the document dialogs.
#include "app/ui/ExportReport/editor/exportreportwidget.h"

#include "app/control/library/collection/takedcollection.h"
#include "app/model/reportModel/customcellpropertymodel.h"
#include "app/ui/ExportReport/basket/reportmatebasketwidget.h"
#include "app/ui/ExportReport/configUI/configuicontentwidget.h"
#include "app/ui/ExportReport/dialogs/choosepageindexdialog.h"
#include "app/ui/ExportReport/dialogs/documentpropertydialog.h"
#include "app/ui/ExportReport/document/reportpageitemobj.h"
#include "app/ui/ExportReport/editor/reporteditview.h"
#include "app/ui/ExportReport/header/documentheaderdialog.h"
#include "app/ui/ExportReport/header/documentheaderinfomgr.h"
#include "app/ui/ExportReport/header/packupnavigationwidget.h"
#include "app/ui/ExportReport/reportCell/coverpagetableitem.h"
#include "app/ui/ExportReport/reportCell/customtableitem.h"
#include "app/ui/ExportReport/reportCell/textunititem.h"
#include "app/ui/ExportReport/reportscene.h"
#include "app/ui/graphicsItem/entrycontainer.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixdialogs.h"
#include "platform/brixcontrol/brixmessages.h"

#include <QFrame>
#include <QGraphicsLayout>
#include <QStackedWidget>
#include <QTableView>

#include <algorithm>
#include <cmath>

namespace Tarvik {

// Panels, stacked page and page actions are derived from m_eMode alone, so a repeated call with
// the same mode gives the same layout. clearReport ends with this call, which brings the editor
// back to the starting layout of its mode.
void ExportReportWidget::applyMode()
{
    if (pWorkPreview) {
        pWorkPreview->setReportMode(m_eMode);
        // A graphics view paints in its viewport, so the repaint is asked of that widget and not
        // of the view.
        pWorkPreview->viewport()->update();
    }
    switch (m_eMode) {
    case TemplateMode:
    case BlankTemplateMode:
        // The count is written as 0 without asking the page list, which fits the call from
        // clearReport, where the entries are already gone.
        pPageTotalNumLabel->setText(editorText("PageCountName").arg(0));
        m_pPageThumbnailFrame->show();
        pReportMateBasketWidget->show();
        // Both panels are open at this point, so no fold-up button has anything left to reopen and
        // the bar goes with its buttons.
        packupWidget->clearButtons();
        m_pPackupFrame->hide();
        stackedWidget->setCurrentIndex(0);
        // BlankTemplateMode shares the layout but not this call; resetPageActions below still runs
        // for both.
        if (m_eMode == TemplateMode)
            lockTemplatePageActions(false);
        break;
    case BatchMode:
        m_pPageThumbnailFrame->hide();
        pReportMateBasketWidget->show();
        packupWidget->clearButtons();
        m_pPackupFrame->hide();
        stackedWidget->setCurrentIndex(1);
        break;
    default:
        // A report being started: the fold-up bar keeps its visibility, without buttons.
        m_pPageThumbnailFrame->hide();
        pReportMateBasketWidget->show();
        packupWidget->clearButtons();
        stackedWidget->setCurrentIndex(0);
        break;
    }
    resetPageActions();
}

void ExportReportWidget::onHidePageThumbnailNaviBar()
{
    // isVisibleTo(this) tells whether the frame would show whenever the editor does. isVisible()
    // would be false while the editor itself is hidden, and the toggle would then show a frame it
    // should hide.
    m_pPageThumbnailFrame->setVisible(!m_pPageThumbnailFrame->isVisibleTo(this));
    packupWidget->addPackupBtn(PackupNavigationWidget::Packup_PageThumbnail, pPageTotalNumLabel->text());
    m_pPackupFrame->show();
}

void ExportReportWidget::onHideReportMateBasketWidget()
{
    // The basket has hidden itself before it signals.
    packupWidget->addPackupBtn(PackupNavigationWidget::Packup_MateBasket, pReportMateBasketWidget->titleText());
    m_pPackupFrame->show();
}

// Reopens the panel whose button was used. No button is removed here: the bar is hidden only once
// packupWidget reports that it holds none, so it stays while the other panel is still folded.
void ExportReportWidget::onShowNavigationBar(int enumPackupType)
{
    if (enumPackupType == PackupNavigationWidget::Packup_MateBasket)
        pReportMateBasketWidget->show();
    else if (enumPackupType == PackupNavigationWidget::Packup_PageThumbnail)
        m_pPageThumbnailFrame->show();
    if (packupWidget->isEmpty())
        m_pPackupFrame->hide();
}

// Blocks until the dialog ends and returns the exec() result, which callers compare with
// QDialog::Accepted. Mind the parameter order, model before size: onReportTemplateSelected passes
// 2, 1 and so gets model 2 in size 1, the same pair confirmYesNo sets.
int ExportReportWidget::showModalTip(QWidget* parent, const QString& title, const QString& text, int model, int size)
{
    BrixControl::CModalTipDialog dialog(parent);
    dialog.SetCloseBtnVisible(true);
    dialog.setDialogSize(size);
    dialog.setDialogModel(model);
    dialog.setContentTitle(title);
    dialog.setContentText(text);
    return dialog.exec();
}

int ExportReportWidget::confirmYesNo(QWidget* parent, const QString& title, const QString& text)
{
    BrixControl::CModalTipDialog dialog(parent);
    dialog.SetCloseBtnVisible(true);
    dialog.setDialogSize(1);
    dialog.setDialogModel(2);
    dialog.setContentTitle(title);
    dialog.setContentText(text);
    dialog.SetConfirmBtnVisible(true);
    dialog.SetYesAndNoText(editorText("Yes"), editorText("No"));
    return dialog.exec();
}

// True means the caller may go on. Nothing is removed here, and with no entries there is nothing
// to lose, so no question is put.
bool ExportReportWidget::confirmDiscardPages()
{
    if (!hasEntries())
        return true;
    return confirmYesNo(this, editorText("Caution"), editorText("UnsavedDataWillBeLosvfxLfsck")) == QDialog::Accepted;
}

void ExportReportWidget::onClearReportExport()
{
    // Asked even for an empty list.
    if (confirmYesNo(this, editorText("AreYouSureIt'sEmptyMsg"), editorText("DeletedPageDataCannoTkfVBGlJ")) == QDialog::Accepted)
        clearReport();
}

// Takes the report down from the outside in: the side panel, the shown page, the entries, then the
// materials and summary records. The basket's groups are not cleared here, as
// reloadReportMaterials rebuilds the pages from them right afterwards.
void ExportReportWidget::clearReport()
{
    // The panel area may show the panel of a cell of the pages about to go.
    releaseConfigArea();
    if (ReportScene* scene = pWorkPreview ? pWorkPreview->reportScene() : nullptr) {
        scene->deletePromptItem();
        // The page is hidden and detached from the scene before its entry is removed below, so
        // that the scene does not keep a pointer to a page that is gone.
        if (ReportPageItemObj* shown = scene->currentPage()) {
            shown->hide();
            scene->setCurrentPage(nullptr);
        }
        pWorkPreview->setPageSceneRect(nullptr);
    }
    if (EntryContainer* container = entryContainer()) {
        // Nothing current or selected while the entries go: a selected entry being deleted
        // makes the page list report a selection, which would make a deleted entry current.
        m_pCurrentEntry = nullptr;
        if (QGraphicsScene* scene = container->scene())
            scene->clearSelection();
        container->removeAllEntryItems();
    }
    if (TakedCollectionReport* collection = paramConfigWidgetContents->reportCollection())
        static_cast<ICollection*>(collection)->clearMaterials();
    // The editor owns these records; the list is emptied straight after so that no deleted pointer
    // stays in it.
    for (SummaryItemInfo* info : m_summaryItemInfos)
        delete info;
    m_summaryItemInfos.clear();
    // The reset above is skipped when there is no container, so the pointer is cleared here for
    // that case too.
    m_pCurrentEntry = nullptr;
    m_nInsertIndex = 0;
    applyMode();
}

void ExportReportWidget::showMessage(int state, const QString& text)
{
    if (m_pMessage == nullptr) {
        m_pMessage = new BrixControl::CNomalMessage(this);
        m_pMessage->setShadowIsShow(true);
    }
    // A message the user closed goes; the next one is made anew.
    connect(m_pMessage, &BrixControl::CNomalMessage::nomalMessageClose, this, [this] {
        if (m_pMessage == nullptr)
            return;
        // The message is still emitting its close signal here, so it is deleted later, from the
        // event loop. The pointer is cleared at once, and a showMessage in between makes a new
        // message instead of reusing this one.
        m_pMessage->deleteLater();
        m_pMessage = nullptr;
    }, Qt::UniqueConnection);
    m_pMessage->setState(state);
    m_pMessage->setMsgText(text);
    m_pMessage->setCloseEable(true);
    if (QWidget* top = window()) {
        const QRect frame = top->geometry();
        // The size must follow the new text before width() is used for centring.
        m_pMessage->adjustSize();
        // Centred across the window, 64 below its top. With a window at x 100, y 50 and 1200 wide,
        // a message 400 wide goes to x 100 + 800 / 2 = 500, y 114.
        m_pMessage->customMove(QPoint(frame.x() + (frame.width() - m_pMessage->width()) / 2, frame.y() + 64));
        m_pMessage->show();
    }
}

namespace {

void showEntryTop(QGraphicsView* list, EntryContainer* container, EntryItem* entry)
{
    if (container == nullptr || entry == nullptr || list == nullptr)
        return;
    // Entries are placed by the container's layout: it is brought up to date first, so the
    // entry's place (and the list's scene rectangle) is where it will be drawn.
    if (QGraphicsLayout* layout = container->layout())
        layout->activate();
    // The entry's top part, no taller than the view less its margins, is scrolled into view:
    // an entry taller than the view shows its top, whatever the heights of those before it.
    const QRectF place = container->mapRectToScene(entry->rectInParent());
    const QRectF seen = list->mapToScene(list->viewport()->rect()).boundingRect();
    // The margin is 16, or a quarter of the view's height when that is less: a view 40 high gets
    // 10.
    const qreal margin = std::min<qreal>(16, std::floor(seen.height() / 4));
    QRectF top = place;
    // With an unscaled view 400 high the margin is 16, so an entry 1000 high is cut to 400 - 32 -
    // 1 = 367. Together with both margins that makes 399, which still fits the view. The lower
    // bound of 1 keeps the rectangle from being empty in a tiny view.
    top.setHeight(std::max<qreal>(1, std::min(place.height(), seen.height() - 2 * margin - 1)));
    list->ensureVisible(top, 0, int(margin));
}

} // namespace

void ExportReportWidget::goToPage()
{
    EntryContainer* container = entryContainer();
    const int n = container ? container->entryCount() : 0;
    ChoosePageIndexDialog dialog;
    if (n > 0)
        dialog.setPageCount(n);
    const QList<EntryItem*> selected = container ? container->selectedEntryItems() : QList<EntryItem*>();
    // The dialog counts pages from 1 and the container from 0, hence the + 1 here and the k - 1
    // below: page 3 is entry 2.
    if (!selected.isEmpty())
        dialog.setPageIndex(container->indexOfEntryItem(selected.first()) + 1);
    if (dialog.exec() != QDialog::Accepted || container == nullptr)
        return;
    const int k = dialog.pageIndex();
    // The count is asked again instead of using n, because the dialog ran an event loop in which
    // the list may have changed. An empty list also ends here, since any k is then above 0.
    if (k < 1 || k > container->entryCount() || container->layoutEntryAt(k - 1) == nullptr)
        return;
    selectEntryAt(container, k - 1);
    showEntryTop(pEntryView, container, container->layoutEntryAt(k - 1));
}

void ExportReportWidget::onModifyDocumentProperty()
{
    if (m_pPropertyModel == nullptr)
        return;
    // The dialog edits what it was given, and the model is changed only when the dialog is
    // accepted.
    DocumentPropertyDialog dialog;
    dialog.setDocumentProperties(m_pPropertyModel->documentProperties());
    if (dialog.exec() == QDialog::Accepted)
        m_pPropertyModel->modifyDocumentProperty(dialog.documentProperties());
}

void ExportReportWidget::onSetDocumentHeaderInfo()
{
    DocumentHeaderDialog dialog;
    // The manager is optional: without it the dialog opens with no manager set, and an accepted
    // result is not stored.
    if (m_pHeaderInfoMgr)
        dialog.setHeaderInfoMgr(m_pHeaderInfoMgr);
    if (dialog.exec() == QDialog::Accepted && m_pHeaderInfoMgr)
        m_pHeaderInfoMgr->setDocumentHeaderInfo(dialog.headerInfo());
}

// Refreshes the cells of the current page only; the other pages are not visited here.
void ExportReportWidget::onUpdateReportDocumentProperty()
{
    ReportPageItemObj* page = currentPage();
    if (page == nullptr)
        return;
    for (ReportCellItem* cell : page->cellsOfType(CustomTableTypeId))
        if (auto* table = dynamic_cast<CustomTableItem*>(cell))
            table->refreshPropertyCells();
    // Cover page tables are asked for under their own type id but refreshed through the same
    // CustomTableItem method; a cell that fails the cast is skipped.
    for (ReportCellItem* cell : page->cellsOfType(CoverPageTableTypeId))
        if (auto* table = dynamic_cast<CustomTableItem*>(cell))
            table->refreshPropertyCells();
    // Text cells are looked up by the V2 id, then must also count as TextUnitItemTypeId and pass
    // the cast before they are refreshed.
    for (ReportCellItem* cell : page->cellsOfType(TextUnitItemV2TypeId))
        if (cell->isTypeOf(TextUnitItemTypeId))
            if (auto* text = dynamic_cast<TextUnitItem*>(cell))
                text->refreshDocumentProperty();
}

} // namespace Tarvik
