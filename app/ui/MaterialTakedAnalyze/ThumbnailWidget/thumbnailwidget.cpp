/*
 * Builds the panel around the strip view: title with count, clear and fold buttons, the view, the
 * save and report buttons, and a narrow folded form with a vertical label. setupUi creates the
 * widgets and initButtons then fills and connects them, so that order is fixed. Once a scene is
 * set, its count signal drives onUpdateToolBar, which refreshes the title, two of the buttons and
 * the empty-strip hint. Clearing and saving are passed on as signals, while a report click
 * switches the main frame's tab directly.
 */
#include "app/ui/MaterialTakedAnalyze/ThumbnailWidget/thumbnailwidget.h"

#include "app/control/library/collection/collectionmanager.h"
#include "app/control/library/collection/takedcollection.h"
#include "app/model/materialgroup.h"
#include "app/ui/ExportReport/editor/exportreportwidget.h"
#include "app/ui/MaterialTakedAnalyze/ThumbnailWidget/filelistscene.h"
#include "app/ui/MaterialTakedAnalyze/ThumbnailWidget/filelistview.h"
#include "app/ui/MaterialTakedAnalyze/ThumbnailWidget/thumbnailresources.h"
#include "app/ui/mainframe/editormainframe.h"
#include "app/ui/mainframe/mainframeaccess.h"
#include "app/ui/mainframe/tabwindow.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixdialogs.h"

#include <QAction>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace Tarvik {

namespace {

// The lookup context is ThumbnailWidget without the namespace; a translation filed under another
// context is not found, and the key itself is shown.
QString text(const char* key)
{
    return QCoreApplication::translate("ThumbnailWidget", key);
}

QFrame* makeLine(QWidget* parent, const char* name)
{
    auto* line = new QFrame(parent);
    line->setObjectName(QString::fromLatin1(name));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setFixedHeight(1);
    return line;
}

BrixControl::CIconPushButton* makeIconButton(QWidget* parent, const char* name)
{
    auto* button = new BrixControl::CIconPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setFixedSize(24, 24);
    return button;
}

// The normal and disabled pictures of a button at the size.
QIcon twoStateIcon(const char* normal, const char* disabled, int size)
{
    // With its own disabled picture the icon does not fall back to the greyed copy Qt would derive
    // from the normal one.
    QIcon icon;
    icon.addPixmap(stripIcon(QString::fromLatin1(normal), QSize(size, size)), QIcon::Normal);
    icon.addPixmap(stripIcon(QString::fromLatin1(disabled), QSize(size, size)), QIcon::Disabled);
    return icon;
}

} // namespace

// ---- VLabel ----

VLabel::VLabel(QWidget* parent) : QLabel(parent)
{
    setMouseTracking(true);
}

void VLabel::setLabelText(const QString& labelText)
{
    // The base text stays empty because QLabel::paintEvent would draw it horizontally across the
    // rotated one; m_text holds the words for paintEvent.
    QLabel::setText(QString());
    m_text = labelText;
    setToolTip(labelText);
    update();
}

void VLabel::setImage(const QImage& image)
{
    m_image = image;
    update();
}

void VLabel::paintEvent(QPaintEvent* event)
{
    {
        // The enclosing block ends this painter before QLabel::paintEvent opens its own, since a
        // widget can have only one active painter at a time.
        QPainter painter(this);
        if (m_hovered) {
            const QColor ground(64, 67, 72);
            painter.setPen(ground);
            painter.setBrush(ground);
            painter.drawRoundedRect(rect(), 2, 2);
        }
        painter.setPen(Qt::white);
        // At the size of 28 by 116 set in setupUi the origin moves to (14, 90). After the turn by
        // -90 degrees the text runs upwards from y = 90, and the offset of 4 below puts its
        // baseline at x = 18, a little right of the middle.
        painter.translate(width() / 2, height() - 26);
        painter.rotate(-90);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.drawText(QPointF(0, 4), m_text);
        // Without the reset the picture would be turned and displaced too. At 28 by 116 its corner
        // is (6, 96), so a 16 pixel picture has 6 pixels free on both sides and ends 4 above the
        // bottom.
        painter.resetTransform();
        painter.drawImage(QPoint(6, height() - 20), m_image);
    }
    QLabel::paintEvent(event);
}

void VLabel::enterEvent(QEvent* event)
{
    m_hovered = true;
    update();
    QLabel::enterEvent(event);
}

void VLabel::leaveEvent(QEvent* event)
{
    m_hovered = false;
    update();
    QLabel::leaveEvent(event);
}

void VLabel::mousePressEvent(QMouseEvent* event)
{
    QLabel::mousePressEvent(event);
}

void VLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // The highlight goes out before the signal, because the panel's handler hides the part that
    // holds this label.
    m_hovered = false;
    update();
    emit signalClicked();
    QLabel::mouseReleaseEvent(event);
}

// ---- ThumbnailWidget ----

ThumbnailWidget::ThumbnailWidget(QWidget* parent) : QWidget(parent)
{
    // Comes first because initButtons passes some resource paths straight to the buttons, and
    // those do not go through stripIcon, which would register the resources itself.
    ensureThumbnailStripResources();
    // A QWidget subclass paints the background from its style sheet only with this attribute.
    setAttribute(Qt::WA_StyledBackground);
    setupUi();
    initButtons();
}

void ThumbnailWidget::setupUi()
{
    setObjectName(QStringLiteral("ThumbnailWidget"));
    // The dark ground of the analysis pages, also where the panel stands alone.
    setStyleSheet(QStringLiteral("QWidget#ThumbnailWidget{background-color: #20252D;}"
                                 "QGraphicsView#m_pThumbnailView{background-color: #20252D; border: none;}"));
    resize(213, 622);
    // The two forms have the fixed widths 176 and 36, 212 together, so the limit holds either of
    // them; onPickUpBtnClicked shows them in turn.
    setMaximumWidth(213);
    setWindowTitle(text("ThumbnailWidget"));
    auto* outer = new QHBoxLayout(this);
    outer->setObjectName(QStringLiteral("horizontalLayout_2"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);

    m_mainWidget = new QWidget(this);
    m_mainWidget->setObjectName(QStringLiteral("mainWidget"));
    m_mainWidget->setFixedWidth(176);
    auto* main = new QVBoxLayout(m_mainWidget);
    main->setObjectName(QStringLiteral("verticalLayout_3"));
    main->setSpacing(0);
    main->setContentsMargins(0, 0, 0, 0);

    auto* toolBar = new QWidget(m_mainWidget);
    toolBar->setObjectName(QStringLiteral("toolBarWidget"));
    toolBar->setFixedHeight(32);
    auto* tools = new QHBoxLayout(toolBar);
    tools->setObjectName(QStringLiteral("horizontalLayout"));
    tools->setSpacing(4);
    tools->setContentsMargins(5, 0, 4, 0);
    m_title = new BrixControl::CLabel(toolBar);
    m_title->setObjectName(QStringLiteral("labelTitle"));
    m_title->setFixedHeight(24);
    m_title->setWordWrap(true);
    m_title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_clearButton = makeIconButton(toolBar, "clearButton");
    m_pickupButton = makeIconButton(toolBar, "pickupButton");
    tools->addWidget(m_title);
    tools->addWidget(m_clearButton);
    tools->addWidget(m_pickupButton);
    main->addWidget(toolBar);

    m_view = new FileListView(m_mainWidget);
    // The style sheet above selects the view by this name; after a rename the view would lose its
    // dark ground and get its border back.
    m_view->setObjectName(QStringLiteral("m_pThumbnailView"));
    m_view->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    m_view->setResizeAnchor(QGraphicsView::AnchorUnderMouse);
    main->addWidget(m_view);
    main->addWidget(makeLine(m_mainWidget, "line_2"));

    auto* saveWidget = new QWidget(m_mainWidget);
    saveWidget->setObjectName(QStringLiteral("saveWidget"));
    // Holds two rows of 32 with 6 between them, 70 in all, and leaves 20 for the top and bottom
    // margins, which keep the style's values while the sides are set to 9.
    saveWidget->setFixedHeight(90);
    auto* saves = new QVBoxLayout(saveWidget);
    saves->setObjectName(QStringLiteral("verticalLayout"));
    saves->setSpacing(6);
    saves->setContentsMargins(9, saves->contentsMargins().top(), 9, saves->contentsMargins().bottom());
    auto* row = new QHBoxLayout();
    row->setObjectName(QStringLiteral("horizontalLayout_3"));
    row->setSpacing(6);
    m_saveButton = new BrixControl::CPrimaryButton(saveWidget);
    m_saveButton->setObjectName(QStringLiteral("saveButton"));
    m_saveButton->setFixedHeight(32);
    m_saveAsButton = new BrixControl::CPrimaryButton(saveWidget);
    m_saveAsButton->setObjectName(QStringLiteral("saveAsButton"));
    m_saveAsButton->setFixedSize(32, 32);
    // The square keeps its size against the widget set's minimum button width.
    m_saveAsButton->setStyleSheet(QStringLiteral("min-width: 32px; max-width: 32px; padding: 0;"));
    row->addWidget(m_saveButton);
    row->addWidget(m_saveAsButton);
    saves->addLayout(row);
    m_reportButton = new BrixControl::CPrimaryButton(saveWidget);
    m_reportButton->setObjectName(QStringLiteral("reportButton"));
    m_reportButton->setMaximumHeight(32);
    saves->addWidget(m_reportButton);
    main->addWidget(saveWidget);
    outer->addWidget(m_mainWidget);

    m_pickupWidget = new QWidget(this);
    m_pickupWidget->setObjectName(QStringLiteral("pickupWidget"));
    // The label's 28 plus the layout's margin of 4 on each side.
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
    folded->addWidget(makeLine(m_pickupWidget, "line"));
    // Takes up the spare height, so the label and the line stay at the top.
    folded->addItem(new QSpacerItem(20, 545, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto* tail = new BrixControl::CLabel(m_pickupWidget);
    tail->setObjectName(QStringLiteral("label"));
    tail->setFixedWidth(1);
    folded->addWidget(tail);
    outer->addWidget(m_pickupWidget);
    // The panel starts unfolded; onPickUpBtnClicked reads this hidden flag as the fold state.
    m_pickupWidget->hide();

    m_saveButton->setText(text("batchSaveButton"));
    m_reportButton->setText(text("ReportButton"));
}

void ThumbnailWidget::initButtons()
{
    // 1. Clear.
    m_clearButton->setIconSize(QSize(16, 16));
    m_clearButton->setProperty("m_disabledIcon", QStringLiteral(":/Editor/Button/Images/Button/common_delete_dis.svg"));
    m_clearButton->setNormalIcon(QStringLiteral(":/Editor/Button/Images/Button/common_delete.svg"));
    m_clearButton->setToolTip(text("Clear"));
    // Stays disabled until onUpdateToolBar receives a count other than 0.
    m_clearButton->setEnabled(false);
    // 2.-3. The folded label's picture and the fold button.
    m_labelNum->setImage(stripIcon(QStringLiteral(":/Editor/Button/Images/Button/unfold.svg"), QSize(16, 16)).toImage());
    m_pickupButton->setIconSize(QSize(16, 16));
    m_pickupButton->setNormalIcon(QStringLiteral(":/Editor/Button/Images/Button/fold.svg"));
    m_pickupButton->setToolTip(text("PackUpH3S1B9OO"));
    // 4.-5. Batch save and report.
    m_saveButton->setIcon(twoStateIcon(":/Editor/Button/Images/Button/batch_save.svg",
                                       ":/Editor/Button/Images/Button/batch_save_dis.svg", 32));
    m_saveButton->setText(text("batchSaveButton"));
    m_saveButton->setToolTip(text("batchSaveButton"));
    m_reportButton->setIcon(
        twoStateIcon(":/Editor/Button/Images/Button/report.svg", ":/Editor/Button/Images/Button/report_dis.svg", 32));
    m_reportButton->setText(text("ReportButton"));
    m_reportButton->setToolTip(text("PleaseaddmoremateMsg"));
    // 6.
    m_pickupWidget->hide();
    m_reportButton->setEnabled(false);
    m_saveButton->setEnabled(false);
    // 7. Batch save as, through its menu.
    m_saveAsButton->setToolTip(text("SaveBatchAsButton"));
    m_saveAsMenu = new BrixControl::CMenu(m_saveAsButton);
    m_saveAsMenu->setObjectName(QStringLiteral("SaveBatchAsMenu"));
    QAction* saveAs = m_saveAsMenu->addAction(text("SaveBatchAsButton"));
    saveAs->setToolTip(text("SaveBatchAsButton"));
    // A button with a menu opens it when pressed, so the menu's action, not the button's clicked
    // signal, leads to signalBatchSaveAsBtnClicked.
    m_saveAsButton->setMenu(m_saveAsMenu);
    connect(saveAs, &QAction::triggered, this, &ThumbnailWidget::signalBatchSaveAsBtnClicked);
    // 8. Connections.
    connect(m_labelNum, &VLabel::signalClicked, this, &ThumbnailWidget::onPickUpBtnClicked);
    connect(m_pickupButton, &QPushButton::clicked, this, &ThumbnailWidget::onPickUpBtnClicked);
    connect(m_clearButton, &QPushButton::clicked, this, &ThumbnailWidget::onClearBtnClicked);
    connect(m_reportButton, &QPushButton::clicked, this, &ThumbnailWidget::onReportBtnClicked);
    connect(m_saveButton, &QPushButton::clicked, this, &ThumbnailWidget::signalBatchSaveBtnClicked);
    // 9.
    m_clearButton->setEnabled(false);
    // The count of the strip does not touch the two save buttons; they change through
    // onUpdateBatchSaveBtn and onUpdateBatchSaveAsBtn.
    m_saveAsButton->setEnabled(false);
    showCount(0);
}

void ThumbnailWidget::showCount(int count)
{
    const QString pattern = text("PatientsName");
    // Only a pattern with a %1 place takes the number: "%1 files" with 3 becomes "3 files". A
    // pattern without one, such as an untranslated key, is shown unchanged, since arg() would warn
    // about the missing place.
    const QString title = pattern.contains(QLatin1String("%1")) ? pattern.arg(count) : pattern;
    m_title->setText(title);
    m_labelNum->setLabelText(title);
}

void ThumbnailWidget::setFileListScene(FileListScene* scene)
{
    // Ignoring the scene already set keeps its two signals from being connected a second time.
    if (!scene || scene == m_scene)
        return;
    m_scene = scene;
    // The view does not take ownership, so several panels can show the same scene.
    m_view->setScene(scene);
    connect(scene, &FileListScene::signalFileDragIn, this, &ThumbnailWidget::signalFilesBeDragedIn);
    connect(scene, &FileListScene::signalItemsNumChanged, this, &ThumbnailWidget::onUpdateToolBar);
}

void ThumbnailWidget::setScrollSynchronized()
{
    m_view->setScrollSynchronized();
}

// Runs on every count the scene announces, including 0 after clearItems, and sets each state
// afresh instead of relying on the previous one.
void ThumbnailWidget::onUpdateToolBar(int nNum)
{
    m_clearButton->setEnabled(nNum != 0);
    if (nNum == 0) {
        m_reportButton->setToolTip(text("PleaseaddmoremateMsg"));
        m_reportButton->setEnabled(false);
    } else {
        // One group of kind 1 is enough: kinds 2, 2, 1 enable the report, while 2, 2 leave it
        // disabled with the other tip. A missing manager or work collection counts as no pictures.
        bool pictures = false;
        CollectionManager* manager = findCollectionManager();
        // The kinds come from the work collection, not from the scene, so the collection has to be
        // up to date before the scene announces its count; a removed group still held there would
        // be counted.
        if (TakedCollection* work = manager ? manager->getWorkCollection() : nullptr)
            for (const auto& entry : work->materialGroups())
                if (entry.second && entry.second->getKind() == 1) {
                    pictures = true;
                    break;
                }
        m_reportButton->setEnabled(pictures);
        m_reportButton->setToolTip(text(pictures ? "ReportButton" : "ThehotvideodoeMsg"));
    }
    showCount(nNum);
    // The empty-strip hint is painted on the viewport and is no scene item, so a change of items
    // does not by itself repaint all of its area.
    m_view->viewport()->update();
}

void ThumbnailWidget::onPickUpBtnClicked()
{
    // isHidden() reports the widget's own flag even while the whole panel is off screen;
    // isVisible() would then be false in both fold states.
    if (!m_pickupWidget->isHidden()) {
        m_pickupWidget->hide();
        m_mainWidget->show();
    } else {
        m_pickupWidget->show();
        m_mainWidget->hide();
    }
    m_pickupWidget->update();
}

void ThumbnailWidget::onClearBtnClicked()
{
    BrixControl::CModalTipDialog dialog(this);
    dialog.SetCloseBtnVisible(true);
    dialog.setDialogSize(1);
    dialog.setDialogModel(3);
    dialog.SetCancelBtnText(text("UndoMerge"));
    dialog.SetConfirmBtnVisible(true);
    dialog.SetConfirmBtnText(text("Clear"));
    dialog.setContentText(text("emptyAllMaterialInTheSheet"));
    // exec() blocks until the dialog closes. Only acceptance emits the signal, and the strip
    // itself is not changed here.
    if (dialog.exec() == QDialog::Accepted)
        emit signalClearAll();
}

void ThumbnailWidget::onReportBtnClicked()
{
    EditorMainFrame* frame = EditorMainFrame::instance();
    TabWindow* analysis = frame ? frame->tabWindowByName(QStringLiteral("FILE_ANALYSIS")) : nullptr;
    // Asked before anything is changed, so a refusal by canLeave() leaves the report editor and
    // the current tab as they were.
    if (!analysis || !analysis->canLeave())
        return;
    // frame cannot be null here, because analysis was found through it.
    TabWindow* report = frame->tabWindowByName(QStringLiteral("EXPORT_REPORT"));
    auto* editor = report ? qobject_cast<ExportReportWidget*>(report->areaWidget()) : nullptr;
    // When the tab is missing or its area is not an ExportReportWidget, the widget from the main
    // frame access is tried instead.
    if (!editor)
        editor = qobject_cast<ExportReportWidget*>(mainFrameExportReportWidget());
    // The flag is set before the tab switch and the materials are reloaded after it, so keep the
    // two calls on their sides. Without an editor the tab is still switched.
    if (editor)
        editor->setPageViewReset(false);
    frame->switchToTab(QStringLiteral("EXPORT_REPORT"));
    if (editor)
        editor->reloadReportMaterials();
}

void ThumbnailWidget::onBatchProcessFinish()
{
    // Enabling the panel does not override its children: a button disabled by its own
    // setEnabled(false) stays disabled until its own update slot enables it.
    setEnabled(true);
}

void ThumbnailWidget::onUpdateBatchSaveBtn(bool bEnabled)
{
    m_saveButton->setEnabled(bEnabled);
}

void ThumbnailWidget::onUpdateBatchSaveAsBtn(bool bEnabled)
{
    m_saveAsButton->setEnabled(bEnabled);
}

} // namespace Tarvik
