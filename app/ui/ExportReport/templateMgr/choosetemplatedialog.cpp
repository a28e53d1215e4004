/*
 * Lets the user choose the cover, the content templates and the summary and appendix pages of a
 * report. The tiles themselves hold the state: setTemplateMgr fills them from the manager's
 * current choices, the modify buttons run the small pickers and rewrite the tiles with the result,
 * and selectedTemplateInfo reads them back. Either three content tiles for kinds 1 to 3 are shown
 * or, after initSingleTemplateView, one tile for a single kind. That call belongs after
 * setTemplateMgr, because it takes the current choice from the manager. Tiles whose template is
 * not found yet remember the wanted name and are filled when the manager's models gain rows.
 */
#include "app/ui/ExportReport/templateMgr/choosetemplatedialog.h"

#include "app/ui/ExportReport/template/reporttemplate.h"
#include "app/ui/ExportReport/templateMgr/choosecontenttemplatedialog.h"
#include "app/ui/ExportReport/templateMgr/importtile.h"
#include "app/ui/ExportReport/templateMgr/reporttemplatemgr.h"
#include "app/ui/ExportReport/templateMgr/singletemplatewidget.h"
#include "app/ui/ExportReport/templateMgr/templatemgrresources.h"
#include "app/ui/ExportReport/templateMgr/templatepreview.h"
#include "app/ui/ExportReport/templateMgr/templateroles.h"
#include "app/ui/ExportReport/templateMgr/templateviewdelegate.h"
#include "platform/brandkit/brandkit.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixviews.h"

#include <QCheckBox>
#include <QCursor>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QListView>
#include <QPixmap>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace Tarvik {

namespace {

// Stands for an empty cover as well as for a content tile without a template.
const char* const kNoneIcon = ":/Editor/Default/Images/Default/coverNone.png";
// The name a content tile stands for, also while the manager has not read that template yet.
constexpr int WantedNameRole = Qt::UserRole + 1100;
const char* const kArrowIcon = ":/Editor/Arrow/Images/Arrow/common_angle_right_blue.svg";

// With verticalBar false the vertical bar is switched off for good; with true the view keeps its
// default policy. The object name set here is read again by chooserListFrame to pick a height.
QListView* tileList(QWidget* parent, const char* name, const QSize& minimum, bool verticalBar)
{
    auto* view = new QListView(parent);
    view->setObjectName(QLatin1String(name));
    view->setMinimumSize(minimum);
    view->setViewMode(QListView::IconMode);
    view->setMovement(QListView::Static);
    view->setSpacing(9);
    view->setIconSize(QSize(56, 70));
    // Clicks and keys never open an editor in these lists. Renaming has to start with an explicit
    // edit() call, as onEditItemName does.
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setDragEnabled(false);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (!verticalBar)
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return view;
}

// The width may grow from 54 to 96 with the translated text, while the height stays at the 32 of
// the row that holds the button.
BrixControl::CIconTextPushButton* modifyButton(QWidget* parent, const char* name)
{
    auto* button = new BrixControl::CIconTextPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setMinimumSize(54, 32);
    button->setMaximumSize(96, 32);
    return button;
}

// A row of a tip label and a modify button over a list, in a frame.
QFrame* chooserListFrame(QWidget* parent, const char* frameName, const char* rowName, BrixControl::CLabel** tip, const char* tipName,
                  BrixControl::CIconTextPushButton** button, const char* buttonName, QListView* list)
{
    // tip and button are out-parameters owned by the row frame. The list was created under another
    // parent and is taken over by this frame.
    auto* frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(frameName));
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(0, 0, 0, 0);
    auto* rowFrame = new QFrame(frame);
    rowFrame->setObjectName(QLatin1String(rowName));
    rowFrame->setFixedHeight(32);
    auto* row = new QHBoxLayout(rowFrame);
    row->setContentsMargins(0, 0, 0, 0);
    *tip = new BrixControl::CLabel(rowFrame);
    (*tip)->setObjectName(QLatin1String(tipName));
    // A long tip is cut, never the button beside it.
    (*tip)->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    *button = modifyButton(rowFrame, buttonName);
    // The stretch of 1 gives the tip all the width the button leaves, which keeps the button at
    // the right edge.
    row->addWidget(*tip, 1);
    row->addWidget(*button);
    column->addWidget(rowFrame);
    // The height set next is the larger of the list's own minimum and a floor chosen by object
    // name. contentListview gets 170 (170 against 156), while the cover and single lists get 131
    // (119 and 122 against 131).
    list->setParent(frame);
    // A whole row of tiles shows: the tile, the list's spacing above and below, its frame.
    list->setFixedHeight(std::max(list->minimumHeight(), list->objectName() == QLatin1String("contentListview") ? 156 : 131));
    column->addWidget(list);
    return frame;
}

// The arrow icon after the button's text (in every state of the button).
void arrowAfterText(BrixControl::CIconTextPushButton* button)
{
    button->setNormalIcon(QLatin1String(kArrowIcon));
    button->setHoverIcon(QLatin1String(kArrowIcon));
    button->setIcon(QIcon(QLatin1String(kArrowIcon)));
    // A button draws its icon to the left of the text; reversing the layout direction moves it to
    // the right.
    button->setLayoutDirection(Qt::RightToLeft);
}

BrixControl::CLabel* chooserSideLabel(QWidget* parent, const char* name)
{
    auto* label = new BrixControl::CLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Same height as the row with the tip and button, so the label lines up with that row in the
    // neighbouring grid column.
    label->setFixedHeight(32);
    return label;
}

} // namespace

// The order matters: the resources come first because icons are loaded from resource paths, and
// initUi and initConnections both use the widgets that setupUi creates.
ChooseTemplateDialog::ChooseTemplateDialog() : BrixControl::CBaseDialogWithBottom(nullptr)
{
    ensureTemplateMgrResources();
    setupUi();
    initUi();
    initConnections();
}

ChooseTemplateDialog::~ChooseTemplateDialog()
{
    // The import tile sits in the manager's kind 1 model, not in a model of this dialog, so it
    // would stay there after the dialog is gone.
    if (m_templateMgr)
        removeImportTile(m_templateMgr->templateModel(1));
    if (QAbstractItemModel* model = m_contentListview->model())
        disconnect(model, &QAbstractItemModel::rowsInserted, this, &ChooseTemplateDialog::onContentModelInsertRow);
    // The child widgets are deleted by the base class destructor, after m_preview. The filters
    // come off here, while everything eventFilter uses still exists.
    for (QListView* view : {m_contentListview, m_coverListview, m_contentSingleListview})
        view->viewport()->removeEventFilter(this);
}

// Builds a grid with labels in column 0 and controls in column 1: cover in row 0, summary in row
// 1, the three content tiles in row 2, the single tile in row 3 and the appendix in row 4. Rows 2
// and 3 are alternatives, and initUi hides row 3 at first.
void ChooseTemplateDialog::setupUi()
{
    setObjectName(QStringLiteral("ChooseTemplateDialog"));
    QWidget* form = GetSetUpUiWidget();
    auto* column = new QVBoxLayout(form);
    column->setObjectName(QStringLiteral("verticalLayout_5"));
    column->setSpacing(39);
    column->setContentsMargins(0, 21, 0, 12);
    auto* grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setContentsMargins(12, 0, 24, 0);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(8);

    // Only needed until its text is set further down; the label itself belongs to the cover frame.
    BrixControl::CLabel* coverTip = nullptr;
    m_coverLabel = chooserSideLabel(form, "coverLabel");
    auto* coverSide = new QVBoxLayout;
    coverSide->addWidget(m_coverLabel);
    // Pushes the label to the top of the tall cell, beside the tip row rather than beside the
    // middle of the tiles.
    coverSide->addStretch();
    grid->addLayout(coverSide, 0, 0);
    m_coverListview = tileList(form, "coverListview", QSize(390, 119), false);
    m_frame2 = chooserListFrame(form, "coverFrame", "frame_2", &coverTip, "coverTipLabel", &m_changeCoverBtn, "changeCoverBtn",
                         m_coverListview);
    grid->addWidget(m_frame2, 0, 1);

    m_summaryLabel = chooserSideLabel(form, "summaryLabel");
    m_summaryCheckBox = new QCheckBox(form);
    m_summaryCheckBox->setObjectName(QStringLiteral("summaryCheckBox"));
    grid->addWidget(m_summaryLabel, 1, 0);
    grid->addWidget(m_summaryCheckBox, 1, 1);

    BrixControl::CLabel* contentTip = nullptr;
    // The label is wrapped in a frame of its own so that initSingleTemplateView can hide it along
    // with the view frame, which empties the whole grid row.
    m_frameMultLabel = new QFrame(form);
    m_frameMultLabel->setObjectName(QStringLiteral("frameMultLabel"));
    auto* multSide = new QVBoxLayout(m_frameMultLabel);
    multSide->setContentsMargins(0, 0, 0, 0);
    BrixControl::CLabel* contentLabel = chooserSideLabel(m_frameMultLabel, "contentLabel");
    multSide->addWidget(contentLabel);
    multSide->addStretch();
    grid->addWidget(m_frameMultLabel, 2, 0);
    // The only one of the three lists that may show a vertical scroll bar.
    m_contentListview = tileList(form, "contentListview", QSize(390, 170), true);
    m_frameMultView = chooserListFrame(form, "frameMultView", "frame_3", &contentTip, "contentTipLabel", &m_changeContentBtn,
                                "changeContentBtn", m_contentListview);
    grid->addWidget(m_frameMultView, 2, 1);

    m_frameSingleLabel = new QFrame(form);
    m_frameSingleLabel->setObjectName(QStringLiteral("frameSingleLabel"));
    auto* singleSide = new QVBoxLayout(m_frameSingleLabel);
    singleSide->setContentsMargins(0, 0, 0, 0);
    BrixControl::CLabel* contentLabel2 = chooserSideLabel(m_frameSingleLabel, "contentLabel_2");
    singleSide->addWidget(contentLabel2);
    singleSide->addStretch();
    grid->addWidget(m_frameSingleLabel, 3, 0);
    m_contentSingleListview = tileList(form, "contentSingleListview", QSize(390, 122), false);
    m_frameSingleView = chooserListFrame(form, "frameSingleView", "frame_6", &m_contentSingleTipLabel, "contentSingleTipLabel",
                                  &m_changeSingleContentBtn, "changeSingleContentBtn", m_contentSingleListview);
    grid->addWidget(m_frameSingleView, 3, 1);

    m_appendixLabel = chooserSideLabel(form, "appendixLabel");
    m_appendixCheckBox = new QCheckBox(form);
    m_appendixCheckBox->setObjectName(QStringLiteral("appendixCheckBox"));
    grid->addWidget(m_appendixLabel, 4, 0);
    grid->addWidget(m_appendixCheckBox, 4, 1);
    grid->setColumnStretch(1, 1);
    // Row 5 is empty and takes the spare height, so the used rows stay together at the top.
    grid->setRowStretch(5, 1);
    column->addLayout(grid, 1);

    auto* buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("horizontalLayout"));
    buttons->setSpacing(8);
    buttons->setContentsMargins(18, 0, 12, 0);
    m_rememberSelCheckbox = new QCheckBox(form);
    m_rememberSelCheckbox->setObjectName(QStringLiteral("rememberSelCheckbox"));
    // Works on a copy of the check box's font, so only the size changes and the family and style
    // are kept.
    QFont small = m_rememberSelCheckbox->font();
    small.setPointSize(9);
    m_rememberSelCheckbox->setFont(small);
    buttons->addWidget(m_rememberSelCheckbox);
    addConfirmCancel(form, buttons, &m_confirmBtn, &m_cancelBtn);
    column->addLayout(buttons);

    setWindowTitle(tr("ChooseTemplateDialog"));
    contentTip->setText(tr("The following applies to the report template of 1-3 heat maps"));
    for (BrixControl::CIconTextPushButton* button : {m_changeCoverBtn, m_changeContentBtn, m_changeSingleContentBtn})
        button->setText(tr("Modify"));
    m_coverLabel->setText(tr("TheCoverPagekICbwtNWrg"));
    contentLabel->setText(tr("ContentPageCCPCRbKUtr"));
    contentLabel2->setText(tr("ContentPageCCPCRbKUtr"));
    m_summaryLabel->setText(tr("SummaryPageYqpmBgbduR"));
    coverTip->setText(tr("The following template applies to the cover"));
    m_appendixLabel->setText(tr("TheAppendixOnPageClDleEvaGt"));
    m_rememberSelCheckbox->setText(tr("RememberToChoosevfMifqfTWn"));
    m_confirmBtn->setText(tr("ConfirmEBjopEoo"));
    m_cancelBtn->setText(tr("UndoMerge"));
}

void ChooseTemplateDialog::initUi()
{
    // The three-tile layout is the default; initSingleTemplateView swaps the two rows.
    m_frameSingleLabel->hide();
    m_frameSingleView->hide();
    setFixedSize(568, 602);
    // Kept in a member because setTemplateMgr later passes it the manager; the content list's
    // delegate is not needed again.
    m_coverDelegate = new TemplateViewDelegate(this);
    m_coverListview->setItemDelegate(m_coverDelegate);
    m_contentListview->setItemDelegate(new TemplateSelectedViewDelegate(this));
    // Mouse events of a list arrive at its viewport, not at the view, so the filters have to sit
    // there. The single list gets its filter in initSingleTemplateView.
    m_contentListview->viewport()->installEventFilter(this);
    m_coverListview->viewport()->installEventFilter(this);
    m_contentListview->setAttribute(Qt::WA_Hover, true);
    connect(m_coverDelegate, &TemplateViewDelegate::signalEditNameFinish, this, &ChooseTemplateDialog::onEditNameFinish);
    new BrixControl::CScrollBarDelegate(m_contentListview);
    HideBottom();
    SetCloseBtnVisible(true);
    SetTitle(tr("SelectATemplatekGLqLDTndD"));
    m_preview = std::make_unique<TemplatePreview>(this);
    // The text the preview is given for tiles without a template.
    m_preview->setPlainText(tr("None"));
    m_contextMenu = new BrixControl::CMenu(m_contentListview->viewport());
    connect(m_contextMenu->addAction(tr("Rename")), &QAction::triggered, this, &ChooseTemplateDialog::onEditItemName);
    connect(m_contextMenu->addAction(tr("Delete")), &QAction::triggered, this, &ChooseTemplateDialog::onRemoveTemplate);
    // The single row's button is left out here and gets its arrow in initSingleTemplateView.
    for (BrixControl::CIconTextPushButton* button : {m_changeContentBtn, m_changeCoverBtn})
        arrowAfterText(button);
}

// The remember check box is not connected here; setRememberSelectionVisible does that when the box
// is shown.
void ChooseTemplateDialog::initConnections()
{
    connect(m_confirmBtn, &QPushButton::clicked, this, &ChooseTemplateDialog::onConfirmBtnClicked);
    connect(m_cancelBtn, &QPushButton::clicked, this, &QWidget::close);
    connect(m_changeContentBtn, &QPushButton::clicked, this, &ChooseTemplateDialog::onChangeBtnClicked);
    connect(m_contentListview, &QAbstractItemView::clicked, this, &ChooseTemplateDialog::onContentListviewClicked);
    connect(m_changeSingleContentBtn, &QPushButton::clicked, this, &ChooseTemplateDialog::onChangeSingleBtnClicked);
    connect(m_changeCoverBtn, &QPushButton::clicked, this, &ChooseTemplateDialog::onChangeCoveryBtnClicked);
}

void ChooseTemplateDialog::setRememberSelectionVisible(bool visible)
{
    // Dropping the old connection first keeps repeated calls from adding up: two calls with true
    // would otherwise ask the user twice for one click. The signal is clicked and not toggled, so
    // setChecked() from code never raises the question.
    disconnect(m_rememberSelCheckbox, nullptr, this, nullptr);
    m_rememberSelCheckbox->setVisible(visible);
    if (visible)
        connect(m_rememberSelCheckbox, &QAbstractButton::clicked, this, &ChooseTemplateDialog::confirmRememberSelection);
}

void ChooseTemplateDialog::enableContentContextMenu()
{
    // The custom policy makes the view emit a request instead of handling the menu itself. The
    // unique connection lets this be called more than once without opening the menu twice.
    m_contentListview->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_contentListview, &QWidget::customContextMenuRequested, this, &ChooseTemplateDialog::onShowMenu,
            Qt::UniqueConnection);
}

bool ChooseTemplateDialog::templateDisplayName(QString& text, ReportTemplate* made) const
{
    // Only templates of version 10 get a display name derived from their stored name. Otherwise
    // text is left as it was and the caller keeps the name it already shows.
    if (!m_templateMgr || made == nullptr || made->version() != 10)
        return false;
    text = ReportTemplateMgr::templateTypeNames(QString::fromStdString(made->name()));
    return true;
}

// Writes one content tile from a wanted name and can be run again on the same item. noneText
// decides whether a tile without a template reads "None" or stays blank, and that matters later: a
// blank tile keeps the dialog from being confirmed.
void ChooseTemplateDialog::fillContentItem(QStandardItem* item, const QString& wanted, int kind, bool noneText)
{
    ReportTemplate* made = m_templateMgr ? m_templateMgr->findTemplate(wanted, kind) : nullptr;
    // The two name roles differ when the template is not found. For a wanted name "A",
    // WantedNameRole holds "A" while TemplateNameRole is empty, and fillWaitingTiles recognises a
    // waiting tile by just this pair.
    const QString name = made ? wanted : QString();
    item->setEditable(false);
    item->setData(wanted, WantedNameRole);
    item->setText(name);
    if (name.isEmpty()) {
        item->setToolTip(tr("TemplateToSelect"));
        item->setIcon(QIcon(QLatin1String(kNoneIcon)));
        if (noneText)
            item->setText(tr("None"));
    }
    // Both roles are set before the early return, so a tile without a template still knows its
    // kind and can be filled later.
    item->setData(kind, TemplateKindRole);
    item->setData(name, TemplateNameRole);
    if (made == nullptr)
        return;
    QString shown;
    // Replaces only the visible text. TemplateNameRole keeps the stored name, which is what
    // selectedTemplateInfo returns.
    if (templateDisplayName(shown, made))
        item->setText(shown);
    std::vector<char> bytes;
    QPixmap thumbnail;
    // A thumbnail that cannot be read, is empty or does not decode leaves the pixmap null.
    if (made->readThumbnail(bytes) && !bytes.empty())
        thumbnail = QPixmap::fromImage(decodeBoundedImage(QByteArray(bytes.data(), int(bytes.size())), "PNG"));
    // The icon is set even without a thumbnail, so that a tile filled a second time loses the
    // "None" picture from the first.
    item->setIcon(thumbnail.isNull() ? QIcon() : QIcon(thumbnail));
}

void ChooseTemplateDialog::fillCoverItem(const QString& coverName, QStandardItem* item)
{
    item->setEditable(false);
    // The translated "None" counts as no cover too, because the tile's own text comes back here
    // through the cover picker and through selectedTemplateInfo.
    if (coverName.isEmpty() || coverName == tr("None")) {
        item->setText(tr("None"));
        item->setToolTip(tr("None"));
        item->setIcon(QIcon(QLatin1String(kNoneIcon)));
        return;
    }
    // The stored name "Default" is shown translated; other names appear as they are.
    const QString text = coverName == QLatin1String("Default") ? tr("Default") : coverName;
    item->setText(text);
    item->setToolTip(text);
    // The picture depends on the brand and not on the cover, so the default and named covers look
    // alike apart from their text.
    item->setIcon(QIcon(BrandkitSpace::Brandkit::isNeutral() ? QStringLiteral(":/Editor/Default/Images/Default/neutralCoverDefault.png")
                                                             : QStringLiteral(":/Editor/Default/Images/Default/coverDefault.png")));
}

void ChooseTemplateDialog::setTemplateMgr(ReportTemplateMgr* manager)
{
    // A null manager is remembered and passed to the delegate, but the tiles and check boxes stay
    // as they are.
    m_templateMgr = manager;
    m_coverDelegate->setTemplateMgr(manager);
    if (manager == nullptr)
        return;
    const ReportTemplateInfo info = manager->currentTemplateInfo();
    // The cover list has a single row, the current choice. The full set of covers appears only in
    // the picker behind the modify button.
    auto* covers = new QStandardItemModel(this);
    auto* cover = new QStandardItem;
    covers->appendRow(cover);
    m_coverListview->setModel(covers);
    fillCoverItem(info.coverName, cover);

    auto* contents = new QStandardItemModel(this);
    const QString labels[] = {tr("one picture"), tr("two pictures"), tr("three pictures")};
    // Rows are added in the order of the kinds, so row + 1 is the kind. selectedTemplateInfo and
    // onTemplateSelectedChanged both rely on this.
    for (int kind : {1, 2, 3}) {
        auto* item = new QStandardItem;
        item->setData(labels[kind - 1], TemplateKindLabelRole);
        contents->appendRow(item);
        fillContentItem(item, info.contentTemplates.value(kind), kind, false);
    }
    m_contentListview->setModel(contents);
    // Icon mode turns wrapping on; without it the three tiles stay in one row.
    m_contentListview->setWrapping(false);
    // Row 0 remains the choice when no tile carries the kind 1 name, for instance because that
    // template was not found and its name role is empty.
    int selected = 0;
    for (int row = 0; row < contents->rowCount(); ++row)
        if (contents->item(row)->data(TemplateNameRole).toString() == info.contentTemplates.value(1))
            selected = row;
    // The selection model exists only once setModel has been called, so this has to follow it.
    m_contentListview->selectionModel()->select(contents->index(selected, 0), QItemSelectionModel::Select);
    m_selectedContentRow = selected;
    m_summaryCheckBox->setChecked(info.withSummary);
    m_appendixCheckBox->setChecked(info.withAppendix);
    // The stored flag is the opposite of the check box; selectedTemplateInfo inverts it again on
    // the way out.
    m_rememberSelCheckbox->setChecked(!info.notRemembered);
    // The manager reads its templates after it was made: a tile whose template comes in later
    // shows it then, so that a chooser opened early does not offer "None" for a choice the
    // user made (and would store it when confirmed).
    for (int kind : {1, 2, 3})
        if (QStandardItemModel* model = manager->templateModel(kind))
            connect(model, &QAbstractItemModel::rowsInserted, this, [this, kind] { fillWaitingTiles(kind); });
}

// Runs when the manager's model for this kind gains rows. Other kinds are not touched, and a tile
// whose template is still not found simply goes on waiting.
void ChooseTemplateDialog::fillWaitingTiles(int kind)
{
    const auto fill = [this, kind](QAbstractItemModel* view, bool noneText) {
        auto* model = qobject_cast<QStandardItemModel*>(view);
        for (int row = 0; model && row < model->rowCount(); ++row) {
            // A tile is waiting if its kind matches, its found name is empty and its wanted name
            // is not. A tile the user left without a template has an empty wanted name and is
            // passed over.
            QStandardItem* item = model->item(row);
            if (item && item->data(TemplateKindRole).toInt() == kind && item->data(TemplateNameRole).toString().isEmpty()
                && !item->data(WantedNameRole).toString().isEmpty())
                fillContentItem(item, item->data(WantedNameRole).toString(), kind, noneText);
        }
    };
    // Each list keeps its own rule for blank tiles. Before initSingleTemplateView the single list
    // has no model; the cast then gives null and the loop does not run.
    fill(m_contentListview->model(), false);
    fill(m_contentSingleListview->model(), true);
}

void ChooseTemplateDialog::showContentTemplatesOnly()
{
    // The content rows and the confirm and cancel buttons stay visible, and the height drops from
    // 602 to 400. selectedTemplateInfo still reads the hidden controls, so they keep the values
    // from setTemplateMgr.
    for (QWidget* widget : std::initializer_list<QWidget*>{m_coverLabel, m_frame2, m_summaryLabel, m_summaryCheckBox,
                                                           m_appendixLabel, m_appendixCheckBox, m_rememberSelCheckbox})
        widget->hide();
    setFixedSize(568, 400);
}

void ChooseTemplateDialog::initSingleTemplateView()
{
    // Grid row 3 takes the place of row 2. The three tiles are hidden but keep their contents,
    // which selectedTemplateInfo goes on reading.
    m_frameSingleLabel->show();
    m_frameSingleView->show();
    m_frameMultLabel->hide();
    m_frameMultView->hide();
    setFixedSize(568, 532);
    // Kinds other than 2 and 3 get the text for a single heat map.
    switch (m_singleTemplateKind) {
    case 2:
        m_contentSingleTipLabel->setText(tr("The following template shall be applied to the content page of 2 heat maps"));
        break;
    case 3:
        m_contentSingleTipLabel->setText(tr("The following template shall be applied to the content page of 3 heat maps"));
        break;
    default:
        m_contentSingleTipLabel->setText(tr("The following template applies to the content page of a single heat map"));
    }
    arrowAfterText(m_changeSingleContentBtn);
    m_contentSingleListview->setItemDelegate(new TemplateViewDelegate(this));
    m_contentSingleListview->viewport()->installEventFilter(this);
    m_contentSingleListview->setAttribute(Qt::WA_Hover, true);
    auto* single = new QStandardItemModel(this);
    auto* item = new QStandardItem;
    single->appendRow(item);
    // Without a manager the map is empty, value() gives an empty name and the tile reads "None".
    const QMap<int, QString> current = m_templateMgr ? m_templateMgr->currentTemplateInfo().contentTemplates : QMap<int, QString>();
    fillContentItem(item, current.value(m_singleTemplateKind), m_singleTemplateKind, true);
    // From here on the list has a model, and that is the sign by which onConfirmBtnClicked and
    // onTemplateSelectedChanged choose the single row over the three tiles.
    m_contentSingleListview->setModel(single);
    m_contentSingleListview->setWrapping(false);
}

void ChooseTemplateDialog::updateSingleTemplateItem(const QMap<int, QString>& templateMap)
{
    // Does nothing while the single row has not been built. A kind that is not in the map gives an
    // empty name and turns the tile back to "None".
    auto* single = qobject_cast<QStandardItemModel*>(m_contentSingleListview->model());
    if (single != nullptr && single->item(0) != nullptr)
        fillContentItem(single->item(0), templateMap.value(m_singleTemplateKind), m_singleTemplateKind, true);
}

bool ChooseTemplateDialog::singleTemplateChosen() const
{
    // Tests the visible text, so a tile that reads "None" counts as chosen. Only a row that does
    // not exist or has no text fails.
    QAbstractItemModel* single = m_contentSingleListview->model();
    return single != nullptr && single->rowCount() > 0 && !single->index(0, 0).data(Qt::DisplayRole).toString().isEmpty();
}

ReportTemplateInfo ChooseTemplateDialog::selectedTemplateInfo() const
{
    // Before setTemplateMgr has filled the lists, a default info is returned instead of a
    // half-filled one.
    ReportTemplateInfo info;
    QAbstractItemModel* covers = m_coverListview->model();
    QAbstractItemModel* contents = m_contentListview->model();
    if (covers == nullptr || covers->rowCount() == 0 || contents == nullptr)
        return info;
    info.withSummary = m_summaryCheckBox->isChecked();
    info.withAppendix = m_appendixCheckBox->isChecked();
    info.notRemembered = !m_rememberSelCheckbox->isChecked();
    info.reserved = false;
    // The cover is returned as the text on its tile, while the content templates below are
    // returned by their stored names.
    info.coverName = covers->index(0, 0).data(Qt::DisplayRole).toString();
    for (int row = 0; row < contents->rowCount(); ++row)
        info.contentTemplates.insert(row + 1, contents->index(row, 0).data(TemplateNameRole).toString());
    // The single tile overrides the entry of its own kind only. With kind 2, entries 1 and 3 come
    // from the hidden tiles and entry 2 is replaced by the single tile's name.
    QAbstractItemModel* single = m_contentSingleListview->model();
    if (m_singleTemplateMode == 1 && single != nullptr && single->rowCount() > 0)
        info.contentTemplates.insert(m_singleTemplateKind, single->index(0, 0).data(TemplateNameRole).toString());
    return info;
}

void ChooseTemplateDialog::onConfirmBtnClicked()
{
    // The single-kind row decides once it is shown (a dialog whose row was never built
    // decides by its three tiles).
    if (m_singleTemplateMode == 1 && m_contentSingleListview->model() != nullptr) {
        // Without a choice the click has no effect and the dialog stays open.
        if (singleTemplateChosen())
            accept();
        return;
    }
    QAbstractItemModel* covers = m_coverListview->model();
    QAbstractItemModel* contents = m_contentListview->model();
    if (covers == nullptr || covers->rowCount() == 0 || contents == nullptr)
        return;
    // One blank tile is enough to keep the dialog open: if kinds 1 and 3 have templates and kind 2
    // was not found, nothing is accepted.
    for (int row = 0; row < contents->rowCount(); ++row)
        if (contents->index(row, 0).data(Qt::DisplayRole).toString().isEmpty())
            return;
    accept();
}

void ChooseTemplateDialog::onCancelBtnClicked()
{
    close();
}

void ChooseTemplateDialog::onContentListviewClicked(const QModelIndex&) {}

void ChooseTemplateDialog::onShowMenu(const QPoint& pos)
{
    // When the slot is called directly there is no sending view, and the content list is used.
    auto* view = qobject_cast<QListView*>(sender());
    if (view == nullptr)
        view = m_contentListview;
    const QModelIndex index = view->indexAt(pos);
    auto* model = qobject_cast<QStandardItemModel*>(view->model());
    if (view->selectionModel() == nullptr || !index.isValid() || model == nullptr)
        return;
    QStandardItem* item = model->itemFromIndex(index);
    // An item that cannot be edited gets no menu, neither for renaming nor for deleting.
    if (item == nullptr || !item->isEditable())
        return;
    // A tile without text offers nothing to rename or delete, so the current tile goes back to the
    // one selected at the start.
    if (item->text().isEmpty()) {
        view->setCurrentIndex(model->index(m_selectedContentRow, 0));
        return;
    }
    // Has to be stored before exec(), because the rename and delete slots run while the menu is
    // open and use this position to find their tile again.
    m_menuPos = view->viewport()->mapToGlobal(pos);
    m_contextMenu->exec(QCursor::pos());
}

void ChooseTemplateDialog::onEditItemName()
{
    // Takes the preview off the list while a name is being typed; onEditNameFinish puts the filter
    // back.
    m_contentListview->viewport()->removeEventFilter(this);
    const QModelIndex index = m_contentListview->indexAt(m_contentListview->viewport()->mapFromGlobal(m_menuPos));
    if (index.isValid())
        m_contentListview->edit(index);
}

void ChooseTemplateDialog::onEditNameFinish()
{
    // Qt moves a filter that is already installed instead of adding it twice, so an extra call
    // does no harm.
    m_contentListview->viewport()->installEventFilter(this);
}

void ChooseTemplateDialog::onRemoveTemplate()
{
    const QModelIndex index = m_contentListview->indexAt(m_contentListview->viewport()->mapFromGlobal(m_menuPos));
    // Declining the question, or having no manager, leaves the template in place.
    if (!askConfirmation(this, tr("ConfirmDeletingThisTemplate")) || !m_templateMgr)
        return;
    m_templateMgr->removeTemplate(index, 1);
    // The import tile is placed again after the model has lost a row.
    placeImportTile(m_templateMgr->templateModel(1), tr("TemplateToImport"));
}

void ChooseTemplateDialog::onContentModelInsertRow()
{
    if (m_templateMgr)
        placeImportTile(m_templateMgr->templateModel(1), tr("TemplateToImport"));
}

// Shared by both modify buttons; single decides whether the picker takes over this dialog's mode
// and kind.
void ChooseTemplateDialog::runContentDialog(bool single)
{
    ChooseContentTemplateDialog dialog;
    if (single) {
        // Both values go in before initSingleTemplateView, which uses them to decide which list
        // stays visible.
        dialog.setSingleTemplateMode(m_singleTemplateMode);
        dialog.setSingleTemplateKind(m_singleTemplateKind);
        if (m_singleTemplateMode == 1)
            dialog.initSingleTemplateView();
    }
    dialog.setTemplateMgr(m_templateMgr);
    // Connected before exec(), since the signal is sent from inside it. The picker lives on the
    // stack, so the connection ends with this function.
    connect(&dialog, &ChooseContentTemplateDialog::signalTemplateSelectedChanged, this,
            &ChooseTemplateDialog::onTemplateSelectedChanged);
    // The result is not looked at: the tiles change only through the signal, which the picker
    // sends on confirm, so cancelling leaves them alone.
    dialog.exec();
}

void ChooseTemplateDialog::onChangeBtnClicked()
{
    runContentDialog(false);
}

void ChooseTemplateDialog::onChangeSingleBtnClicked()
{
    runContentDialog(true);
}

void ChooseTemplateDialog::onChangeCoveryBtnClicked()
{
    auto* covers = qobject_cast<QStandardItemModel*>(m_coverListview->model());
    if (covers == nullptr || covers->item(0) == nullptr)
        return;
    ChooseCoverTemplateDialog dialog;
    // The tile's text serves as the key by which the picker selects the current cover.
    dialog.setTemplateMgr(m_templateMgr, covers->item(0)->text());
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Stays empty if nothing is selected in the picker, and fillCoverItem turns an empty name into
    // "None".
    QString name;
    dialog.selectedTemplateName(name);
    fillCoverItem(name, covers->item(0));
}

// The map comes by reference from the picker and belongs to it, so it is used only during this
// call.
void ChooseTemplateDialog::onTemplateSelectedChanged(QMap<int, QString>& templateMap)
{
    if (m_singleTemplateMode == 1 && m_contentSingleListview->model() != nullptr) {
        updateSingleTemplateItem(templateMap);
        return;
    }
    auto* contents = qobject_cast<QStandardItemModel*>(m_contentListview->model());
    for (int row = 0; contents && row < contents->rowCount(); ++row) {
        const int kind = row + 1;
        // A kind the sender left out is added to the map with an empty name, which blanks its tile
        // instead of leaving the old choice there.
        if (!templateMap.contains(kind))
            templateMap.insert(kind, QString());
        fillContentItem(contents->item(row), templateMap.value(kind), kind, false);
    }
}

void ChooseTemplateDialog::confirmRememberSelection(bool checked)
{
    // Only switching the option on needs a confirmation.
    if (!checked)
        return;
    // Clearing the box from code does not emit clicked, so a refusal does not lead back into this
    // slot.
    if (!askConfirmation(this, tr("RememberThatTheSelecizMVYcep"), 0))
        m_rememberSelCheckbox->setChecked(false);
}

bool ChooseTemplateDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Mouse moves over the cover list are swallowed, so its view never sees them; other events
    // take the normal way.
    if (watched == m_coverListview->viewport())
        return event->type() == QEvent::MouseMove || BrixControl::CBaseDialogWithBottom::eventFilter(watched, event);
    // The preview sees the events of both content lists first. Those it reports as handled stop
    // here, and the rest go on to the base class.
    for (QListView* view : {m_contentListview, m_contentSingleListview})
        if (watched == view->viewport() && m_preview->handleViewportEvent(view, event))
            return true;
    return BrixControl::CBaseDialogWithBottom::eventFilter(watched, event);
}

} // namespace Tarvik
