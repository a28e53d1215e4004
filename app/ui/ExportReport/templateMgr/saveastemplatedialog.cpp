/*
 * Shows the templates of one kind (one, two or three heat maps) as a strip of thumbnails, either
 * to pick one for a page or to name a new one. The caller builds the dialog in a mode, hands it
 * the manager and, if the quantity is settled, a hint, then reads the result back after it is
 * accepted. The kind in m_picNumType ties the parts together: the radio buttons, the model in the
 * view, the import tile and the name check all follow it. The models belong to the manager and are
 * shared with other views, so the dialog takes its tile and its connections out of them again when
 * it goes. Nothing is saved here: accepting just leaves the checked name or the selected index to
 * be read.
 */
#include "app/ui/ExportReport/templateMgr/saveastemplatedialog.h"

#include "app/ui/ExportReport/templateMgr/importtile.h"
#include "app/ui/ExportReport/templateMgr/reporttemplatemgr.h"
#include "app/ui/ExportReport/templateMgr/templateviewdelegate.h"
#include "core/app/tserver.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixmessages.h"
#include "platform/brixcontrol/brixviews.h"

#include <QButtonGroup>
#include <QCursor>
#include <QFrame>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QItemSelectionModel>
#include <QListView>
#include <QRegExpValidator>
#include <QStandardItemModel>
#include <QToolTip>
#include <QVBoxLayout>

namespace Tarvik {

// The order matters: setupUi() creates the widgets that the mode set-up then configures, and the
// mode set-up creates the delegate that setTemplateMgr() later uses without a null test.
SaveAsTemplateDialog::SaveAsTemplateDialog(Mode mode) : BrixControl::CBaseDialogWithBottom(nullptr), m_mode(mode)
{
    setupUi();
    if (m_mode == ChooseMode)
        setUpChooseMode();
    else
        setUpSaveMode();
    connect(m_templateView, &QAbstractItemView::clicked, this, &SaveAsTemplateDialog::onContentListviewClicked);
    connect(m_buttonGroup, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
            &SaveAsTemplateDialog::onRadioBtnClicked);
    // Qt emits customContextMenuRequested only under this policy; without it onShowMenu() would
    // not be called.
    m_templateView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_templateView, &QWidget::customContextMenuRequested, this, &SaveAsTemplateDialog::onShowMenu);
}

// The dialog undoes what it did to the shared models. The tile is taken from the current kind
// alone, because onRadioBtnClicked() has already cleared each kind it left, while the row
// connections were made on all three models.
SaveAsTemplateDialog::~SaveAsTemplateDialog()
{
    if (m_templateMgr) {
        removeImportTile(m_templateMgr->templateModel(m_picNumType));
        for (int kind : {1, 2, 3})
            if (QStandardItemModel* model = m_templateMgr->templateModel(kind))
                disconnect(model, nullptr, this, nullptr);
    }
}

void SaveAsTemplateDialog::setupUi()
{
    QWidget* form = GetSetUpUiWidget();
    form->setObjectName(QStringLiteral("SaveAsTemplateDialog"));
    form->resize(506, 502);
    form->setWindowTitle(tr("SaveAsTemplateDialog"));
    auto* column = new QVBoxLayout(form);
    column->setObjectName(QStringLiteral("verticalLayout_3"));
    column->setSpacing(19);
    column->setContentsMargins(32, 18, 28, 17);

    m_frameRadioBtn = new QFrame(form);
    m_frameRadioBtn->setObjectName(QStringLiteral("frameRadioBtn"));
    // The two groups are set apart by the spacing alone: a drawn frame would run along the
    // headings and the name field, which fill the form's width.
    m_frameRadioBtn->setFrameShape(QFrame::NoFrame);
    auto* radios = new QVBoxLayout(m_frameRadioBtn);
    radios->setObjectName(QStringLiteral("verticalLayout_4"));
    radios->setSpacing(14);
    radios->setContentsMargins(0, 0, 0, 0);
    m_label = new BrixControl::CLabel(tr("Please select the heat map quantity of this template"), m_frameRadioBtn);
    m_label->setObjectName(QStringLiteral("label"));
    radios->addWidget(m_label);
    auto* buttons = new QVBoxLayout;
    buttons->setObjectName(QStringLiteral("verticalLayout_5"));
    buttons->setSpacing(11);
    m_buttonGroup = new QButtonGroup(this);
    m_buttonGroup->setObjectName(QStringLiteral("buttonGroup"));
    m_buttonGroup->setExclusive(true);
    const char* names[] = {"radioButtonOne", "radioButtonTwo", "radioButtonThree"};
    const QString texts[] = {tr("Single heat map"), tr("Two heat maps form a group"), tr("Three heat maps are a group")};
    for (int i = 0; i < 3; ++i) {
        m_radioButtons[i] = new BrixControl::CRadioButton(texts[i], m_frameRadioBtn);
        m_radioButtons[i]->setObjectName(QLatin1String(names[i]));
        m_radioButtons[i]->setMinimumHeight(20);
        // Button i stands for kind i + 1, so the first button is kind 1. radioButton() and
        // onRadioBtnClicked() rely on the same offset between array index and kind.
        m_buttonGroup->addButton(m_radioButtons[i], i + 1);
        buttons->addWidget(m_radioButtons[i]);
    }
    radios->addLayout(buttons);
    column->addWidget(m_frameRadioBtn);

    m_saveNameFrame = new QFrame(form);
    m_saveNameFrame->setObjectName(QStringLiteral("saveNameFrame"));
    m_saveNameFrame->setFrameShape(QFrame::NoFrame);
    auto* nameColumn = new QVBoxLayout(m_saveNameFrame);
    nameColumn->setObjectName(QStringLiteral("verticalLayout_6"));
    nameColumn->setSpacing(6);
    nameColumn->setContentsMargins(0, 5, 0, 10);
    m_label2 = new BrixControl::CLabel(tr("Please edit the name of the template"), m_saveNameFrame);
    m_label2->setObjectName(QStringLiteral("label_2"));
    m_label2->setFixedHeight(20);
    nameColumn->addWidget(m_label2);
    auto* nameRow = new QHBoxLayout;
    nameRow->setObjectName(QStringLiteral("horizontalLayout"));
    nameRow->setSpacing(6);
    m_currentThumbnailLabel = new BrixControl::CLabel(m_saveNameFrame);
    m_currentThumbnailLabel->setObjectName(QStringLiteral("currentThumbnailLabel"));
    // The same 56 by 70 as the list's icons and as the scaling in setThumbnail(); change the three
    // together.
    m_currentThumbnailLabel->setFixedSize(56, 70);
    nameRow->addWidget(m_currentThumbnailLabel);
    auto* nameFields = new QVBoxLayout;
    nameFields->setObjectName(QStringLiteral("verticalLayout"));
    nameFields->setSpacing(9);
    nameFields->addSpacerItem(new QSpacerItem(20, 2, QSizePolicy::Minimum, QSizePolicy::Fixed));
    m_templateNameLabel = new BrixControl::CLabel(tr("Name"), m_saveNameFrame);
    m_templateNameLabel->setObjectName(QStringLiteral("templateNameLabel"));
    m_templateNameLabel->setMinimumHeight(20);
    nameFields->addWidget(m_templateNameLabel);
    m_templateNameEdt = new BrixControl::CLineEdit(m_saveNameFrame);
    m_templateNameEdt->setObjectName(QStringLiteral("templateNameEdt"));
    m_templateNameEdt->setMinimumSize(304, 32);
    nameFields->addWidget(m_templateNameEdt);
    nameRow->addLayout(nameFields);
    nameColumn->addLayout(nameRow);
    column->addWidget(m_saveNameFrame);

    auto* listColumn = new QVBoxLayout;
    listColumn->setObjectName(QStringLiteral("verticalLayout_2"));
    listColumn->setSpacing(8);
    m_existTemplateLabel = new BrixControl::CLabel(tr("CurrentTemplateswPYhufehKN"), form);
    m_existTemplateLabel->setObjectName(QStringLiteral("existTemplateLabel"));
    // A long heading (the templates of two or three heat maps) takes a second line.
    m_existTemplateLabel->setWordWrap(true);
    m_existTemplateLabel->setMinimumHeight(20);
    listColumn->addWidget(m_existTemplateLabel);
    m_templateView = new QListView(form);
    m_templateView->setObjectName(QStringLiteral("templateView"));
    m_templateView->setFixedHeight(142);
    m_templateView->setMinimumWidth(37);
    // No click or key starts an edit, so a plain selection cannot turn into a rename. The context
    // menu still can, since QAbstractItemView::edit(index) ignores the triggers and asks only that
    // the item is editable.
    m_templateView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_templateView->setIconSize(QSize(56, 70));
    // Icon mode would by default let the user drag items about. A property set explicitly is kept
    // when the view mode changes, so this holds although setViewMode() comes later.
    m_templateView->setMovement(QListView::Static);
    m_templateView->setSpacing(6);
    m_templateView->setViewMode(QListView::IconMode);
    listColumn->addWidget(m_templateView);
    column->addLayout(listColumn);
    // Takes up the spare height below the list, so the groups above stay packed at the top.
    column->addSpacerItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
}

void SaveAsTemplateDialog::setUpSaveMode()
{
    setFixedSize(438, 564);
    SetCloseBtnVisible(true);
    SetYesAndNoText(tr("Save"), tr("UndoMerge"));
    SetTitle(tr("SaveAsATemplateVJKEhjUUWj"));
    m_saveNameFrame->show();
    m_radioButtons[0]->setChecked(true);
    // The same character set and length that ReportTemplateMgr::isValidTemplateName() documents,
    // applied while typing. The dash is escaped on purpose: a bare $-_ would be a range from
    // U+0024 to U+005F and let in characters such as / : * ? and the backslash, which do not
    // belong in a file name.
    const QRegExp names(QStringLiteral("[A-Za-z0-9\\x4e00-\\x9fa5.()!%{}#@$\\-_^~ ]{1,64}"), Qt::CaseSensitive);
    m_templateNameEdt->setValidator(new QRegExpValidator(names, m_templateNameEdt));
    m_templateNameEdt->setFocus();
    // A view does not own its item delegate, so the dialog is made its parent and frees it.
    m_delegate = new TemplateViewDelegate(this);
    m_templateView->setItemDelegate(m_delegate);
    new BrixControl::CScrollBarDelegate(m_templateView);
    m_templateView->installEventFilter(this);
    // Tool tip events over the items arrive at the viewport, not at the view itself, so both are
    // watched.
    m_templateView->viewport()->installEventFilter(this);
    // Icon mode wraps into rows by default; without wrapping the templates form one row that
    // scrolls sideways within the fixed list height.
    m_templateView->setWrapping(false);
}

void SaveAsTemplateDialog::setUpChooseMode()
{
    setFixedSize(560, 453);
    SetCloseBtnVisible(true);
    SetYesAndNoText(tr("Save"), tr("UndoMerge"));
    SetTitle(tr("Please select a template for the content page"));
    // Matches the first radio button, checked below. Later changes of kind replace the text in
    // onRadioBtnClicked().
    m_existTemplateLabel->setText(kindLabel(1));
    m_saveNameFrame->hide();
    m_radioButtons[0]->setChecked(true);
    m_delegate = new TemplateViewDelegate(this);
    m_templateView->setItemDelegate(m_delegate);
    new BrixControl::CScrollBarDelegate(m_templateView);
    m_templateView->installEventFilter(this);
    m_templateView->viewport()->installEventFilter(this);
    m_templateView->setWrapping(false);
}

QString SaveAsTemplateDialog::kindLabel(int nPicNumType) const
{
    switch (nPicNumType) {
    case 2:
        return tr("Template of two heat maps (applied to the analysis report of two heat maps as a group)");
    case 3:
        return tr("Template of three heat maps (applied to the analysis report with three heat maps as a group)");
    default:
        return tr("Template of single heat map (applied to the analysis report of one heat map)");
    }
}

// Null for a kind outside 1 to 3, so a hint such as 0 or 4 leaves the checked button and the shown
// list as they are.
QAbstractButton* SaveAsTemplateDialog::radioButton(int nPicNumType) const
{
    return nPicNumType >= 1 && nPicNumType <= 3 ? m_radioButtons[nPicNumType - 1] : nullptr;
}

// Shows the model of the current kind and watches all three for new rows, since background loads
// may still be adding templates while the dialog is open. A null manager is passed to the delegate
// but leaves the view's model unchanged.
void SaveAsTemplateDialog::setTemplateMgr(ReportTemplateMgr* manager)
{
    m_templateMgr = manager;
    m_delegate->setTemplateMgr(manager);
    if (manager == nullptr)
        return;
    m_templateView->setModel(manager->templateModel(m_picNumType));
    // All kinds are connected once here, so a change of kind needs no reconnecting.
    // Qt::UniqueConnection keeps a second call with the same manager from doubling the slot.
    for (int kind : {1, 2, 3})
        if (QStandardItemModel* model = manager->templateModel(kind))
            connect(model, &QAbstractItemModel::rowsInserted, this, &SaveAsTemplateDialog::onContentModelInsertRow,
                    Qt::UniqueConnection);
    updateImportTile(shownModel());
}

QStandardItemModel* SaveAsTemplateDialog::shownModel() const
{
    return qobject_cast<QStandardItemModel*>(m_templateView->model());
}

// Keeps the picture at full size and shows a scaled copy that fills the label, even if that
// distorts its proportions.
void SaveAsTemplateDialog::setThumbnail(const QPixmap& picture)
{
    m_thumbnail = picture;
    m_currentThumbnailLabel->setPixmap(picture.scaled(56, 70, Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

// Hides the quantity choice when it is already settled. A first value of 1 means the second value
// is the fixed kind: {1, 2} hides the radio buttons and switches to kind 2, while {0, 2} merely
// stores the values and leaves the choice to the user.
void SaveAsTemplateDialog::setQuantityHint(const QPair<int, int>& hint)
{
    // In this mode the passed hint is ignored and kind 1 is fixed. The radio button needs no
    // change, as the mode set-up has already checked the first one.
    if (TServer::mode() == 0) {
        m_hintFixed = 1;
        m_hintQuantity = 1;
        m_picNumType = 1;
        m_frameRadioBtn->hide();
        if (m_mode == ChooseMode) {
            // The list keeps its heading (which templates it offers) and the chooser its
            // width, so that a few templates and the import tile are in sight side by side.
            setFixedSize(width(), frameGeometry().height() - 140);
            return;
        }
        m_existTemplateLabel->hide();
        setFixedSize(438, frameGeometry().height() - 140 - m_existTemplateLabel->height());
        return;
    }
    m_hintFixed = hint.first;
    m_hintQuantity = hint.second;
    if (m_hintFixed != 1)
        return;
    m_frameRadioBtn->hide();
    setFixedSize(438, frameGeometry().height() - 140);
    if (QAbstractButton* button = radioButton(m_hintQuantity)) {
        button->setChecked(true);
        // setChecked() does not emit buttonClicked, so the slot is called by hand; otherwise the
        // button would change but the kind and the list would not.
        onRadioBtnClicked(button);
    }
}

// The index comes back invalid when nothing, or more than one item, is selected; the kind is
// filled in either way.
void SaveAsTemplateDialog::selectedTemplates(int& nPicNumType, QModelIndex& index) const
{
    nPicNumType = m_picNumType;
    index = QModelIndex();
    if (QItemSelectionModel* selection = m_templateView->selectionModel()) {
        const QModelIndexList selected = selection->selectedIndexes();
        if (selected.size() == 1)
            index = selected.first();
    }
}

// Closes the dialog only with a usable result. The chooser needs a single selected item that
// belongs to the current kind's model and otherwise stays open without a message; save mode leaves
// the messages to checkName().
void SaveAsTemplateDialog::accept()
{
    if (m_mode == ChooseMode) {
        int kind = 0;
        QModelIndex index;
        selectedTemplates(kind, index);
        QStandardItemModel* model = m_templateMgr ? m_templateMgr->templateModel(kind) : nullptr;
        if (model != nullptr && index.isValid() && index.model() == model && model->itemFromIndex(index) != nullptr)
            QDialog::accept();
        return;
    }
    if (checkName())
        QDialog::accept();
}

bool SaveAsTemplateDialog::checkName()
{
    QStandardItemModel* model = shownModel();
    if (model == nullptr)
        return false;
    // An item without text is the import tile, not a template, so it does not count towards the
    // limit.
    int templates = 0;
    for (int row = 0; row < model->rowCount(); ++row)
        if (!model->item(row, 0)->text().isEmpty())
            ++templates;
    // The test is for one more template, so a kind that already holds exactly the limit is
    // refused.
    if (templates >= kMaxTemplatesPerKind) {
        BrixControl::CModalTipDialog tip(this);
        tip.setDialogSize(1);
        tip.setDialogModel(2);
        tip.setContentTitle(tr("TheNumberOfTemplatesjKlwLBni"));
        tip.setContentText(tr("TheNumberOfTemplatesaRCIgcNe"));
        tip.exec();
        return false;
    }
    // The validator lets spaces through, so a name of three spaces reaches this point and becomes
    // empty here. Trimming also makes " A " collide with an existing "A".
    const QString name = m_templateNameEdt->text().trimmed();
    if (name.isEmpty()) {
        m_templateNameEdt->setFocus();
        BrixControl::CToolTip::showText(m_templateNameEdt->mapToGlobal(QPoint(0, 15)), tr("CannotBeEmpty"),
                                        m_templateNameEdt);
        return false;
    }
    // A row showing the name, or a name a row or a shipped file of the kind carries.
    if (!model->findItems(name, Qt::MatchExactly, 0).isEmpty() ||
        (m_templateMgr && m_templateMgr->isNameTaken(name, m_picNumType))) {
        BrixControl::CModalTipDialog tip(this);
        tip.setDialogSize(1);
        tip.setDialogModel(4);
        tip.SetConfirmBtnVisible(true);
        tip.SetCancelBtnVisible(false);
        tip.setContentText(tr("NameDuplicatePleaseRvmrNaOjy"));
        tip.exec();
        return false;
    }
    // Stored only after all checks have passed; a refused name leaves the former value in place.
    m_templateName = name;
    return true;
}

// Reads the checked button instead of the argument, which lets setQuantityHint() use it as well.
// The steps go in order: store the kind, clear the tile from the model being left, show the new
// model, then place its tile.
void SaveAsTemplateDialog::onRadioBtnClicked(QAbstractButton*)
{
    for (int kind : {1, 2, 3}) {
        if (!m_radioButtons[kind - 1]->isChecked())
            continue;
        const int former = m_picNumType;
        // Set before the manager is tested, so a kind chosen without a manager is kept and
        // setTemplateMgr() shows its model later.
        m_picNumType = kind;
        QStandardItemModel* model = m_templateMgr ? m_templateMgr->templateModel(kind) : nullptr;
        if (model == nullptr)
            return;
        // The model shown before keeps no tile for other views of it.
        if (former != kind)
            removeImportTile(m_templateMgr->templateModel(former));
        m_templateView->setModel(model);
        if (m_mode == ChooseMode)
            m_existTemplateLabel->setText(kindLabel(kind));
        updateImportTile(model);
        return;
    }
}

void SaveAsTemplateDialog::removeImportTile(QStandardItemModel* model)
{
    // The qualifier is needed: inside the class the member of the same name hides the free
    // function. The second argument tells it which mode is calling.
    Tarvik::removeImportTile(model, m_mode == ChooseMode ? 2 : 1);
}

void SaveAsTemplateDialog::updateImportTile(QStandardItemModel* model)
{
    if (model == nullptr)
        return;
    if (m_mode == ChooseMode)
        placeImportTile(model, tr("TemplateToImport"));
    else
        removeImportTile(model);
}

// Runs for rows added to any of the three models, but refreshes the tile of the current kind
// alone; the others get theirs when they are shown.
void SaveAsTemplateDialog::onContentModelInsertRow()
{
    if (m_templateMgr)
        updateImportTile(m_templateMgr->templateModel(m_picNumType));
}

void SaveAsTemplateDialog::onContentListviewClicked(const QModelIndex& index)
{
    // The empty text marks the import tile. A click on a named template goes no further than the
    // view's own selection.
    if (!index.isValid() || !index.data(Qt::DisplayRole).toString().isEmpty())
        return;
    ImportTexts texts;
    texts.caption = tr("ImportTheTemplate");
    texts.newFilter = tr("NewVersionTemplatesUcuxBkkuy");
    texts.oldFilter = tr("OldVersionTemplatesyCreyjHEz");
    texts.failure = tr("ImportFailure");
    texts.unreadable = tr("TemplateUnreadableMsg");
    texts.duplicate = tr("DuplicateTemplateNamMsg");
    importTemplateFile(this, m_templateMgr, m_picNumType, texts);
}

void SaveAsTemplateDialog::onShowMenu(const QPoint& pos)
{
    // For a scroll area Qt gives this position in viewport coordinates, which is what indexAt()
    // expects, so it needs no mapping.
    const QModelIndex index = m_templateView->indexAt(pos);
    QStandardItemModel* model = shownModel();
    if (m_templateView->selectionModel() == nullptr || !index.isValid() || model == nullptr)
        return;
    QStandardItem* item = model->itemFromIndex(index);
    // Items that are not editable, and the import tile with its empty text, get no menu.
    if (item == nullptr || !item->isEditable() || item->text().isEmpty())
        return;
    BrixControl::CMenu menu(this);
    menu.setObjectName(QStringLiteral("templateContextMenu"));
    QAction* rename = menu.addAction(tr("Rename"));
    QAction* remove = menu.addAction(tr("Delete"));
    // Null when the menu is dismissed, which matches neither action.
    QAction* chosen = menu.exec(QCursor::pos());
    if (chosen == rename) {
        m_templateView->edit(index);
    } else if (chosen == remove) {
        // Rows can come or go while the question is open. A persistent index follows its row and
        // turns invalid if that row is removed, so a different template is not deleted by mistake.
        const QPersistentModelIndex kept(index);
        if (askConfirmation(this, tr("ConfirmDeletingThisTemplate")) && kept.isValid() && m_templateMgr) {
            m_templateMgr->removeTemplate(kept, m_picNumType);
            // Removing a row does not emit rowsInserted, so the tile is refreshed by hand.
            updateImportTile(m_templateMgr->templateModel(m_picNumType));
        }
    }
}

bool SaveAsTemplateDialog::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == m_templateView || watched == m_templateView->viewport()) && event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        // The event may come from the view or its viewport, whose local coordinates differ, so the
        // global position is mapped to the viewport. Empty text, as over a gap or the import tile,
        // hides a tool tip still on screen.
        const QModelIndex index = m_templateView->indexAt(m_templateView->viewport()->mapFromGlobal(help->globalPos()));
        QToolTip::showText(help->globalPos(), index.isValid() ? index.data(Qt::DisplayRole).toString() : QString(),
                           m_templateView);
        // Ends the event here, so the view does not go on to show a tool tip of its own over this
        // one.
        return true;
    }
    return BrixControl::CBaseDialogWithBottom::eventFilter(watched, event);
}

} // namespace Tarvik
