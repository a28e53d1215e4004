/*
 * Builds the side panel that shows a thumbnail scene, with a title bar, two large buttons below it
 * and a narrow bar that replaces them all when folded. The constructor makes the widgets through
 * setupForm, then sets icons, texts and signal connections, so later methods rely on the child
 * pointers being set. The scene given to setFileListScene reports its item count to
 * onUpdateToolBar, which switches the buttons and passes the number to showCount. Clearing is only
 * requested by a signal, while the analysis and report buttons work on the tabs of the main frame.
 */
#include "app/ui/materialsMgmt/matemagthumbnailwidget.h"

#include "app/control/library/collection/collectionmanager.h"
#include "app/control/library/collection/takedcollection.h"
#include "app/model/materialgroup.h"
#include "app/model/tileicons.h"
#include "app/ui/ExportReport/editor/exportreportwidget.h"
#include "app/ui/MaterialTakedAnalyze/ThumbnailWidget/filelistscene.h"
#include "app/ui/MaterialTakedAnalyze/ThumbnailWidget/filelistview.h"
#include "app/ui/MaterialTakedAnalyze/ThumbnailWidget/thumbnailresources.h"
#include "app/ui/MaterialTakedAnalyze/ThumbnailWidget/thumbnailwidget.h"
#include "app/ui/mainframe/editormainframe.h"
#include "app/ui/mainframe/tabwindow.h"
#include "app/ui/materialsMgmt/materialsmgmtresources.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixdialogs.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QSpacerItem>
#include <QTabWidget>
#include <QVBoxLayout>

namespace Tarvik {

namespace {

// The parent owns the returned line, so callers only place it in a layout and never delete it. The
// name becomes the object name, by which style sheets can find the line.
QFrame* sunkenLine(QWidget* parent, const char* name)
{
    auto* line = new QFrame(parent);
    line->setObjectName(QLatin1String(name));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setFixedHeight(1);
    return line;
}

// A large button's picture: normal and disabled at 32 by 32.
QIcon largeButtonIcon(const char* normal, const char* disabled)
{
    // Without a picture of its own for the disabled state, QIcon would derive one from the normal
    // picture through the style. Both are made at the size the buttons use as icon size, so
    // neither has to be scaled.
    const QSize size(32, 32);
    QIcon icon;
    icon.addPixmap(stripIcon(QLatin1String(normal), size), QIcon::Normal);
    icon.addPixmap(stripIcon(QLatin1String(disabled), size), QIcon::Disabled);
    return icon;
}

} // namespace

MateMagThumbnailWidget::MateMagThumbnailWidget(QWidget* parent)
    : QFrame(parent)
{
    // The ":/" pictures are loaded while the constructor runs, so these calls stay ahead of the
    // first stripIcon and setNormalIcon.
    ensureThumbnailStripResources();
    ensureMaterialsMgmtResources();
    ensureTileResources();
    // Everything after this call dereferences the child widgets it creates, so nothing that
    // touches them can move above it.
    setupForm();

    // 1. Unfolded.
    m_pickupWidget->hide();
    // 2.-3. The large buttons.
    m_analyzeButton->setText(
        QCoreApplication::translate("Tarvik::MateMagThumbnailWidget", "AnalysisOfTheyOFPbTHG"));
    m_analyzeButton->setIcon(largeButtonIcon(":/Editor/Button/Images/Button/analyse.svg",
        ":/Editor/Button/Images/Button/analyse_dis.svg"));
    m_reportButton->setText(
        QCoreApplication::translate("Tarvik::MateMagThumbnailWidget", "ReportButton"));
    m_reportButton->setIcon(largeButtonIcon(":/Editor/Button/Images/Button/report.svg",
        ":/Editor/Button/Images/Button/report_dis.svg"));
    for (BrixControl::CPrimaryButton* button : { m_analyzeButton, m_reportButton }) {
        button->setIconSize(QSize(32, 32));
        button->setToolTip(
            QCoreApplication::translate("Tarvik::MateMagThumbnailWidget", "PleaseaddmoremateMsg"));
        // With no count reported yet the panel starts as for zero items: both buttons are off and
        // their tool tip already carries the text that onUpdateToolBar sets for 0.
        button->setEnabled(false);
    }
    // 4. Clear.
    m_clearButton->setIconSize(QSize(16, 16));
    // The disabled picture is passed as a property looked up by its name in quotes, so the
    // compiler does not notice a misspelling here.
    m_clearButton->setProperty(
        "m_disabledIcon", QStringLiteral(":/Editor/Button/Images/Button/common_delete_dis.svg"));
    m_clearButton->setNormalIcon(QStringLiteral(":/Editor/Button/Images/Button/common_delete.svg"));
    m_clearButton->setToolTip(
        QCoreApplication::translate("Tarvik::MateMagThumbnailWidget", "Clear"));
    m_clearButton->setEnabled(false);
    // 5. The folded bar's picture.
    m_labelNum->setImage(
        stripIcon(QStringLiteral(":/Editor/Button/Images/Button/fold.svg"), QSize(16, 16))
            .toImage());
    // 6. Fold.
    m_pickupButton->setIconSize(QSize(16, 16));
    m_pickupButton->setNormalIcon(QStringLiteral(":/Editor/Button/Images/Button/unfold.svg"));
    m_pickupButton->setToolTip(
        QCoreApplication::translate("Tarvik::MateMagThumbnailWidget", "PackUpH3S1B9OO"));
    // 7.
    showCount(0);
    // 8.
    connect(m_clearButton, &QPushButton::clicked, this, &MateMagThumbnailWidget::onClearBtnClicked);
    connect(
        m_pickupButton, &QPushButton::clicked, this, &MateMagThumbnailWidget::onPickUpBtnClicked);
    // The folded bar hides the title bar together with its fold button, so the label has to lead
    // to the same slot; otherwise the panel could not be unfolded by a click.
    connect(m_labelNum, &VLabel::signalClicked, this, &MateMagThumbnailWidget::onPickUpBtnClicked);
    connect(
        m_analyzeButton, &QPushButton::clicked, this, &MateMagThumbnailWidget::onAnalyzeBtnClicked);
    connect(
        m_reportButton, &QPushButton::clicked, this, &MateMagThumbnailWidget::onReportBtnClicked);
}

// Each widget made in setupForm has this panel as its direct or indirect parent, so Qt deletes
// them with it.
MateMagThumbnailWidget::~MateMagThumbnailWidget() = default;

void MateMagThumbnailWidget::setupForm()
{
    // The style sheet below selects by object name. Renaming this panel, or the view named
    // m_pThumbnailView further down, would silently drop its dark background.
    setObjectName(QStringLiteral("MateMagThumbnailWidget"));
    // The library window's dark ground, also behind the thumbnails.
    setStyleSheet(QStringLiteral(
        "QFrame#MateMagThumbnailWidget { background-color: #20252D; }"
        " QGraphicsView#m_pThumbnailView { background-color: #20252D; border: none; }"));
    setWindowTitle(
        QCoreApplication::translate("Tarvik::MateMagThumbnailWidget", "MateMagThumbnailWidget"));
    resize(212, 720);
    // 213 is the widest main part, 177, plus the folded bar's 36.
    setMaximumWidth(213);
    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);

    m_mainWidget = new QWidget(this);
    m_mainWidget->setObjectName(QStringLiteral("mainWidget"));
    m_mainWidget->setMaximumWidth(177);
    auto* main = new QVBoxLayout(m_mainWidget);
    main->setObjectName(QStringLiteral("verticalLayout"));
    main->setSpacing(0);
    main->setContentsMargins(0, 0, 0, 0);
    auto* toolBar = new QWidget(m_mainWidget);
    toolBar->setObjectName(QStringLiteral("toolBarWidget"));
    toolBar->setFixedHeight(32);
    auto* tools = new QHBoxLayout(toolBar);
    tools->setObjectName(QStringLiteral("horizontalLayout"));
    tools->setSpacing(4);
    tools->setContentsMargins(5, 0, 5, 0);
    m_title = new BrixControl::CLabel(toolBar);
    m_title->setObjectName(QStringLiteral("labelTitle"));
    m_title->setWordWrap(true);
    m_title->setAlignment(Qt::AlignJustify | Qt::AlignVCenter);
    m_clearButton = new BrixControl::CIconPushButton(toolBar);
    m_clearButton->setObjectName(QStringLiteral("clearButton"));
    m_pickupButton = new BrixControl::CIconPushButton(toolBar);
    m_pickupButton->setObjectName(QStringLiteral("pickupButton"));
    tools->addWidget(m_title);
    for (BrixControl::CIconPushButton* button : { m_clearButton, m_pickupButton }) {
        // At the full width of 177 the title gets 111: the side margins take 10, the two gaps 8
        // and the two buttons 48. A longer title wraps.
        button->setFixedSize(24, 24);
        tools->addWidget(button);
    }
    main->addWidget(toolBar);
    m_view = new FileListView(m_mainWidget);
    m_view->setObjectName(QStringLiteral("m_pThumbnailView"));
    m_view->setMinimumWidth(176);
    m_view->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    m_view->setResizeAnchor(QGraphicsView::AnchorUnderMouse);
    main->addWidget(m_view);
    main->addWidget(sunkenLine(m_mainWidget, "line_2"));
    grid->addWidget(m_mainWidget, 0, 0);

    m_buttons = new QWidget(this);
    m_buttons->setObjectName(QStringLiteral("pBtnsContainer"));
    auto* buttons = new QVBoxLayout(m_buttons);
    buttons->setObjectName(QStringLiteral("verticalLayout_3"));
    buttons->setSpacing(6);
    m_analyzeButton = new BrixControl::CPrimaryButton(m_buttons);
    m_analyzeButton->setObjectName(QStringLiteral("analyzeButton"));
    m_analyzeButton->setFixedHeight(32);
    m_reportButton = new BrixControl::CPrimaryButton(m_buttons);
    m_reportButton->setObjectName(QStringLiteral("reportButton"));
    m_reportButton->setMinimumHeight(32);
    buttons->addWidget(m_analyzeButton);
    buttons->addWidget(m_reportButton);
    grid->addWidget(m_buttons, 1, 0);

    m_pickupWidget = new QWidget(this);
    m_pickupWidget->setObjectName(QStringLiteral("pickupWidget"));
    // The 36 is the label's 28 plus the left and right margins of 4 each.
    m_pickupWidget->setFixedWidth(36);
    auto* folded = new QVBoxLayout(m_pickupWidget);
    folded->setObjectName(QStringLiteral("verticalLayout_2"));
    folded->setSpacing(6);
    folded->setContentsMargins(4, 2, 4, 2);
    m_labelNum = new VLabel(m_pickupWidget);
    m_labelNum->setObjectName(QStringLiteral("labelNum"));
    m_labelNum->setFixedSize(28, 116);
    m_labelNum->setAlignment(Qt::AlignCenter);
    m_labelNum->setWordWrap(false);
    folded->addWidget(m_labelNum);
    folded->addWidget(sunkenLine(m_pickupWidget, "line"));
    folded->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    // The bar has its own column and spans both rows. A hidden widget takes no room in the grid,
    // so hiding the other two parts leaves just this narrow column.
    grid->addWidget(m_pickupWidget, 0, 1, 2, 1);

    m_labelNum->setText(QString());
    m_labelNum->setToolTip(QString());
    // Set without a number here; the constructor's showCount(0) replaces it before the panel is
    // shown.
    m_title->setText(QCoreApplication::translate("Tarvik::MateMagThumbnailWidget", "PatientsName"));
}

// A null scene is ignored and the present one stays. A scene that is not a FileListScene is
// displayed but never changes the count or the buttons. QGraphicsView does not take ownership, so
// the caller remains responsible for the scene's lifetime.
void MateMagThumbnailWidget::setFileListScene(QGraphicsScene* scene)
{
    if (!scene)
        return;
    // The old scene is cut off before m_scene is overwritten, otherwise its later counts would
    // still reach this toolbar. When the same scene is set again, its connection is removed here
    // and made once more below, so each change is still handled once.
    if (auto* previous = qobject_cast<FileListScene*>(m_scene))
        disconnect(previous, &FileListScene::signalItemsNumChanged, this,
            &MateMagThumbnailWidget::onUpdateToolBar);
    m_scene = scene;
    m_view->setScene(scene);
    if (auto* strip = qobject_cast<FileListScene*>(scene))
        connect(strip, &FileListScene::signalItemsNumChanged, this,
            &MateMagThumbnailWidget::onUpdateToolBar, Qt::UniqueConnection);
}

// The number replaces the lowest-numbered place marker, such as %1, in the translated text. A
// translation without a marker would show no number.
void MateMagThumbnailWidget::showCount(int count)
{
    const QString title
        = QCoreApplication::translate("Tarvik::MateMagThumbnailWidget", "PatientsName").arg(count);
    m_title->setText(title);
    m_labelNum->setLabelText(title);
    m_labelNum->update();
}

// Analysis and clearing need at least one item, but a report also needs a group of kind 1 in the
// work collection. With nNum 3 and no such group, the first two buttons are enabled while the
// report button stays off with a tool tip of its own. With nNum 0 all three are off.
void MateMagThumbnailWidget::onUpdateToolBar(int nNum)
{
    m_analyzeButton->setEnabled(nNum != 0);
    m_clearButton->setEnabled(nNum != 0);
    if (nNum != 0) {
        m_analyzeButton->setToolTip(
            QCoreApplication::translate("Tarvik::MateMagThumbnailWidget", "AnalysisOfTheyOFPbTHG"));
        // Stays false when there is no manager or no work collection. The collection is read at
        // the moment of the signal, so it must already hold the change when the scene reports its
        // new count.
        bool pictures = false;
        CollectionManager* manager = findCollectionManager();
        if (TakedCollection* work = manager ? manager->getWorkCollection() : nullptr) {
            const std::map<int, MaterialGroup*> groups = work->materialGroups();
            for (const auto& entry : groups)
                if (entry.second && entry.second->getKind() == 1) {
                    pictures = true;
                    break;
                }
        }
        m_reportButton->setEnabled(pictures);
        m_reportButton->setToolTip(pictures
                ? QCoreApplication::translate("Tarvik::MateMagThumbnailWidget", "ReportButton")
                : QCoreApplication::translate(
                    "Tarvik::MateMagThumbnailWidget", "ThehotvideodoeMsg"));
    } else {
        m_analyzeButton->setToolTip(
            QCoreApplication::translate("Tarvik::MateMagThumbnailWidget", "PleaseaddmoremateMsg"));
        m_reportButton->setToolTip(
            QCoreApplication::translate("Tarvik::MateMagThumbnailWidget", "PleaseaddmoremateMsg"));
        m_reportButton->setEnabled(false);
    }
    showCount(nNum);
    m_view->viewport()->update();
}

void MateMagThumbnailWidget::onPickUpBtnClicked()
{
    // isHidden tells whether the bar itself was hidden, whereas isVisible would also be false
    // while the window is not shown. The constructor hides the bar, so the first click gives
    // wasFolded false, shows the bar and hides the main part and buttons; the next click reverses
    // all three.
    const bool wasFolded = !m_pickupWidget->isHidden();
    m_pickupWidget->setVisible(!wasFolded);
    m_mainWidget->setVisible(wasFolded);
    m_buttons->setVisible(wasFolded);
}

void MateMagThumbnailWidget::onClearBtnClicked()
{
    BrixControl::CModalTipDialog dialog(this);
    dialog.SetCloseBtnVisible(true);
    dialog.setDialogSize(1);
    dialog.setDialogModel(3);
    dialog.SetCancelBtnText(
        QCoreApplication::translate("Tarvik::MateMagThumbnailWidget", "UndoMerge"));
    dialog.SetConfirmBtnVisible(true);
    dialog.SetConfirmBtnText(
        QCoreApplication::translate("Tarvik::MateMagThumbnailWidget", "Clear"));
    dialog.setContentText(QCoreApplication::translate(
        "Tarvik::MateMagThumbnailWidget", "emptyAllMaterialInTheSheet"));
    // The call blocks until the dialog closes, and any result other than 1 changes nothing. Even
    // after a confirmation nothing is emptied here: the receiver of signalClearAll does that, and
    // the toolbar follows when the scene reports its new count.
    if (dialog.exec() == 1)
        emit signalClearAll();
}

void MateMagThumbnailWidget::onAnalyzeBtnClicked()
{
    // Without a main frame or an analysis tab the click does nothing. This slot only changes the
    // current tab and passes no items along.
    EditorMainFrame* frame = EditorMainFrame::instance();
    if (TabWindow* analysis
        = frame ? frame->tabWindowByName(QStringLiteral("FILE_ANALYSIS")) : nullptr)
        frame->tabs()->setCurrentWidget(analysis);
}

void MateMagThumbnailWidget::onReportBtnClicked()
{
    EditorMainFrame* frame = EditorMainFrame::instance();
    TabWindow* analysis = frame ? frame->tabWindowByName(QStringLiteral("FILE_ANALYSIS")) : nullptr;
    // Asked before anything is touched, so a refusal leaves the current tab and the report as they
    // are.
    if (!analysis || !analysis->canLeave())
        return;
    // Without a report editor there is nothing to rebuild: stop here.
    ExportReportWidget* editor = frame->findExportReportWidget();
    if (!editor)
        return;
    // Set before the tab switch and the reload, so that the flag is already off when either of
    // them runs.
    editor->setPageViewReset(false);
    if (TabWindow* report = frame->tabWindowByName(QStringLiteral("EXPORT_REPORT")))
        frame->tabs()->setCurrentWidget(report);
    // Runs even when no EXPORT_REPORT tab was found, since the editor is looked up separately from
    // the tab.
    editor->reloadReportMaterials();
}

} // namespace Tarvik
