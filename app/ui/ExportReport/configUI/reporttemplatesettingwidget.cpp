/*
 * Shows a miniature of the current report page beside its template's name and lets the user pick
 * another template. Depending on TServer::mode(), the button opens a dialog that returns a
 * template and its kind, or a popover that lists the single-heat-map templates. Both ways end in
 * signalReportTemplateSelected with the chosen model item and its kind; the page itself is not
 * changed here. The template manager and the preview scene are handed in through setters
 * beforehand: neither way yields a choice without the manager, and the popover also needs the
 * scene.
 */
#include "app/ui/ExportReport/configUI/reporttemplatesettingwidget.h"

#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/document/reportpageitemobj.h"
#include "app/ui/ExportReport/reportscene.h"
#include "app/ui/ExportReport/templateMgr/reporttemplatemgr.h"
#include "app/ui/ExportReport/templateMgr/saveastemplatedialog.h"
#include "app/ui/ExportReport/templateMgr/templateviewdelegate.h"
#include "core/app/tserver.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixdialogs.h"
#include "platform/brixcontrol/brixviews.h"

#include <QDebug>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QItemSelectionModel>
#include <QSpacerItem>
#include <QStandardItemModel>
#include <QToolTip>
#include <QVBoxLayout>

namespace Tarvik {

namespace {
// A page of 2100 x 2970 scene units fills the 56 x 70 miniature.
constexpr int kTemplatePreviewWidth = 56;
constexpr int kTemplatePreviewHeight = 70;
constexpr double kTemplatePageWidth = 2100.0;
constexpr double kTemplatePageHeight = 2970.0;
// The single-heat-map templates.
constexpr int kSingleHeatMapKind = 1;
} // namespace

ReportTemplateSettingWidget::ReportTemplateSettingWidget(QWidget* parent) : QWidget(parent)
{
    setupUi();
    // 56 / 2100 is about 0.0267 and 70 / 2970 about 0.0236, so the page shrinks slightly more in
    // height than in width. The page sizes are doubles on purpose: integer division would give 0.
    // The view has to exist by now, so setupUi runs first.
    m_graphicsView->setTransform(QTransform::fromScale(kTemplatePreviewWidth / kTemplatePageWidth, kTemplatePreviewHeight / kTemplatePageHeight));
    connect(m_pChangeTemplateBtn, &QPushButton::clicked, this, &ReportTemplateSettingWidget::onChangeTemplateBtn);
}

ReportTemplateSettingWidget::~ReportTemplateSettingWidget() = default;

void ReportTemplateSettingWidget::setupUi()
{
    // A name the owner has already given is kept.
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ReportTemplateSettingWidget"));
    resize(254, 112);
    setWindowTitle(QCoreApplication::translate("ReportTemplateSettingWidget", "ReportTemplateSettingWidget"));
    m_verticalLayout_2 = new QVBoxLayout(this);
    m_verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    m_verticalLayout_2->setSpacing(10);
    m_verticalLayout_2->setContentsMargins(11, 11, 11, 11);
    m_pTitleLabel = new BrixControl::CLabel(this);
    m_pTitleLabel->setObjectName(QStringLiteral("pTitleLabel"));
    m_pTitleLabel->setText(QCoreApplication::translate("ReportTemplateSettingWidget", "ThePageLayoutAWgSQLEvC"));
    m_verticalLayout_2->addWidget(m_pTitleLabel);

    // Created without a parent; it is taken over when addLayout puts it into m_verticalLayout_2 at
    // the end.
    m_horizontalLayout = new QHBoxLayout();
    m_horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    m_horizontalLayout->setSpacing(8);
    m_graphicsView = new QGraphicsView(this);
    m_graphicsView->setObjectName(QStringLiteral("graphicsView"));
    m_graphicsView->setFixedSize(kTemplatePreviewWidth, kTemplatePreviewHeight);
    // Scroll bars would take room from the small view and cover part of the page.
    m_graphicsView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_graphicsView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_horizontalLayout->addWidget(m_graphicsView);

    m_verticalLayout = new QVBoxLayout();
    m_verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_verticalLayout->setSpacing(10);
    m_pPageLabel = new BrixControl::CLabel(this);
    m_pPageLabel->setObjectName(QStringLiteral("pPageLabel"));
    m_pPageLabel->setText(QCoreApplication::translate("ReportTemplateSettingWidget", "TextLabel"));
    m_verticalLayout->addWidget(m_pPageLabel);
    m_pChangeTemplateBtn = new BrixControl::CPushButton(this);
    m_pChangeTemplateBtn->setObjectName(QStringLiteral("pChangeTemplateBtn"));
    m_pChangeTemplateBtn->setFixedSize(96, 32);
    m_pChangeTemplateBtn->setText(
        QCoreApplication::translate("ReportTemplateSettingWidget", "ReplaceTheTemplateSaRgKRqzxR"));
    m_verticalLayout->addWidget(m_pChangeTemplateBtn);
    m_horizontalLayout->addLayout(m_verticalLayout);
    m_horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_verticalLayout_2->addLayout(m_horizontalLayout);
}

// qobject_cast passes a null pointer through, so callers need to test only the result.
BrixControl::CListView* ReportTemplateSettingWidget::popoverList() const
{
    return qobject_cast<BrixControl::CListView*>(m_popoverList.data());
}

void ReportTemplateSettingWidget::setTemplateMgr(ReportTemplateMgr* manager)
{
    m_templateMgr = manager;
}

// Only stored here; chooseInDialog hands the pair to the dialog, and the popover does not use it.
void ReportTemplateSettingWidget::setQuantityHint(int fixed, int quantity)
{
    m_hintFixed = fixed;
    m_hintQuantity = quantity;
}

void ReportTemplateSettingWidget::setTemplateName(const QString& name)
{
    // templateTypeNames is static, so the label can be set before a manager is.
    m_pPageLabel->setText(ReportTemplateMgr::templateTypeNames(name));
}

void ReportTemplateSettingWidget::setPreviewScene(QGraphicsScene* scene)
{
    // Kept beyond the preview: currentPageTemplateName reads the current page from it, and the
    // popover is not built without it.
    m_previewScene = scene;
    m_graphicsView->setScene(scene);
    m_graphicsView->centerOn(0, 0);
    auto* reportScene = qobject_cast<ReportScene*>(scene);
    // fitInView replaces the scale set in the constructor. A scene that is no ReportScene, or one
    // without a current page, keeps that scale and is centred on the origin.
    if (reportScene != nullptr && reportScene->currentPage() != nullptr)
        m_graphicsView->fitInView(reportScene->currentPage(), Qt::IgnoreAspectRatio);
}

void ReportTemplateSettingWidget::setChangeButtonEnabled(bool enabled)
{
    m_pChangeTemplateBtn->setEnabled(enabled);
}

void ReportTemplateSettingWidget::onChangeTemplateBtn()
{
    // Mode 0 leads to the popover, any other value to the dialog.
    if (TServer::mode() != 0)
        chooseInDialog();
    else
        chooseInPopover();
}

void ReportTemplateSettingWidget::chooseInDialog()
{
    SaveAsTemplateDialog dialog(SaveAsTemplateDialog::ChooseMode);
    if (m_templateMgr)
        dialog.setTemplateMgr(m_templateMgr);
    dialog.setQuantityHint(qMakePair(m_hintFixed, m_hintQuantity));
    if (dialog.exec() != QDialog::Accepted)
        return;
    int kind = 0;
    QModelIndex index;
    dialog.selectedTemplates(kind, index);
    QStandardItemModel* model = m_templateMgr ? m_templateMgr->templateModel(kind) : nullptr;
    // The choice counts only if the index belongs to the manager's model for the returned kind.
    // Without a manager the model is null and an accepted dialog has no effect.
    if (model == nullptr || !index.isValid() || index.model() != model)
        return;
    // The item remains the property of its model, so receivers of the signal must not delete it.
    if (QStandardItem* item = model->itemFromIndex(index))
        emit signalReportTemplateSelected(item, kind);
}

QString ReportTemplateSettingWidget::currentPageTemplateName() const
{
    auto* reportScene = qobject_cast<ReportScene*>(m_previewScene.data());
    ReportPageItemObj* page = reportScene ? reportScene->currentPage() : nullptr;
    // The type is tested before the cast below. No report scene, no current page and a page of
    // another type all give an empty name.
    if (page == nullptr || page->type() != ContentPageItemObj::Type)
        return QString();
    return static_cast<ContentPageItemObj*>(page)->title();
}

// Returns a finished popover or null. On every early return the unique_ptr destroys the half-built
// popover, so the caller has nothing to clean up.
std::unique_ptr<BrixControl::CPopoverDialog> ReportTemplateSettingWidget::makeTemplatePopover()
{
    auto owned = std::make_unique<BrixControl::CPopoverDialog>(this, 1);
    BrixControl::CPopoverDialog& popover = *owned;
    popover.setPopoverDirection(2);
    popover.setWindowModality(Qt::ApplicationModal);
    // The target is given in screen coordinates. With the button's corner at 300, 200 on the
    // screen it is the 96 x 32 rectangle starting there.
    popover.setTargetRect(QRect(m_pChangeTemplateBtn->mapToGlobal(QPoint(0, 0)), m_pChangeTemplateBtn->size()));
    auto* content = new QWidget(popover.GetSetUpUiWidget());
    content->setObjectName(QStringLiteral("templatePopoverContent"));
    auto* layout = new QVBoxLayout(content);

    // Kept in a member because onReportTemplateSelected checks the clicked index against it.
    m_popoverModel = m_templateMgr ? m_templateMgr->templateModel(kSingleHeatMapKind) : nullptr;
    if (m_popoverModel == nullptr)
        return nullptr;
    auto* list = new BrixControl::CListView(content);
    list->setObjectName(QStringLiteral("templatePopoverList"));
    list->setMovement(QListView::Static);
    list->setFlow(QListView::LeftToRight);
    list->setViewMode(QListView::IconMode);
    list->installEventFilter(this);
    // Tool-tip events reach the rows' viewport first.
    list->viewport()->installEventFilter(this);
    // setModel also creates the list's selection model, so it has to come before the selection is
    // made below.
    list->setModel(m_popoverModel);
    list->setFixedSize(342, 229);
    auto* delegate = new TemplateViewDelegate(list);
    delegate->setTemplateMgr(m_templateMgr);
    list->setItemDelegate(delegate);
    layout->addWidget(list);
    layout->setContentsMargins(8, 8, 0, 8);
    m_popoverList = list;

    // The page shown in the editor names its template; the editor hands its scene in, so
    // without one there is no editor to ask.
    if (m_previewScene.isNull())
        return nullptr;
    const QString name = currentPageTemplateName();
    // The page's title must equal an entry's text exactly. If none matches, the
    // DoubleRadioAndCommon entry is preselected instead, and if that is absent too, no popover
    // opens. Of several matches the first is taken.
    QList<QStandardItem*> found = m_popoverModel->findItems(name, Qt::MatchExactly, 0);
    if (found.isEmpty())
        found = m_popoverModel->findItems(ReportTemplateMgr::templateTypeNames(QStringLiteral("DoubleRadioAndCommon")),
                                          Qt::MatchExactly, 0);
    if (found.isEmpty()) {
        qCritical() << "template not exist!";
        return nullptr;
    }
    QItemSelectionModel* selection = list->selectionModel();
    if (selection == nullptr)
        return nullptr;
    selection->select(found.first()->index(), QItemSelectionModel::Select);
    // select() above does not emit clicked, so the preselected template is not reported as a
    // choice; only a click is.
    connect(list, &QAbstractItemView::clicked, this, &ReportTemplateSettingWidget::onReportTemplateSelected);

    popover.SetContentWnd(content);
    popover.setContentMargin(0);
    popover.setTitleContentsMargins(0, 0, 0, 0);
    popover.setFixedSize(350, 245);
    return owned;
}

void ReportTemplateSettingWidget::chooseInPopover()
{
    // The popover lives for this one exec() and is destroyed right after it, so each press of the
    // button builds a new one.
    if (std::unique_ptr<BrixControl::CPopoverDialog> popover = makeTemplatePopover())
        popover->exec();
}

void ReportTemplateSettingWidget::onReportTemplateSelected(const QModelIndex& index)
{
    if (m_popoverModel == nullptr || index.model() != m_popoverModel)
        return;
    // The kind is fixed because makeTemplatePopover asked the manager for the model of this very
    // kind.
    if (QStandardItem* item = m_popoverModel->itemFromIndex(index))
        emit signalReportTemplateSelected(item, kSingleHeatMapKind);
}

bool ReportTemplateSettingWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::eventFilter(watched, event);
    BrixControl::CListView* list = popoverList();
    // Only the list of the popover and its viewport are handled; once that list is gone, tool-tip
    // events take the normal way.
    if (list == nullptr || (watched != list && watched != list->viewport()))
        return QWidget::eventFilter(watched, event);
    auto* help = static_cast<QHelpEvent*>(event);
    QWidget* viewport = list->viewport();
    // A tool-tip position is relative to the widget that received it, while indexAt expects
    // viewport coordinates. If the viewport starts 1 pixel inside the list, 10, 10 on the list
    // becomes 9, 9.
    const QPoint at = watched == viewport ? help->pos() : viewport->mapFrom(list, help->pos());
    const QModelIndex index = list->indexAt(at);
    if (index.isValid())
        QToolTip::showText(help->globalPos(), index.data(Qt::DisplayRole).toString(), list);
    // The event ends here even over an empty spot, where no tip is shown, so the list does not
    // handle it a second time.
    return true;
}

} // namespace Tarvik
