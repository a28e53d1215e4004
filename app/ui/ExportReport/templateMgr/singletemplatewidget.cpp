/*
 * Runs a list view over models fetched from a template manager, which other views may share; the
 * widget itself keeps just a row number, an awaited name and a menu position. Owners set the kind
 * and mode first and then call setTemplateMgr, which hooks up row insertions, places the import
 * tile, shows the list and selects the applied template. Later insertions come back through
 * onContentModelInsertRow, which retries a selection that found no row at first. Cover lists take
 * another path, setManager followed by selectTemplate. Since the view can therefore show a model
 * other than the kind's list, selection code compares the two before it uses a row.
 */
#include "app/ui/ExportReport/templateMgr/singletemplatewidget.h"

#include "app/ui/ExportReport/templateMgr/importtile.h"
#include "app/ui/ExportReport/templateMgr/reporttemplatemgr.h"
#include "app/ui/ExportReport/templateMgr/templatepreview.h"
#include "app/ui/ExportReport/templateMgr/templateroles.h"
#include "app/ui/ExportReport/templateMgr/templateviewdelegate.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixdialogs.h"
#include "platform/brixcontrol/brixviews.h"

#include <QCursor>
#include <QItemSelectionModel>
#include <QListView>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace Tarvik {

SingleTemplateWidget::SingleTemplateWidget(QWidget* parent) : QWidget(parent)
{
    // The order matters: initUi and initConnections both use the list view that setupUi creates.
    setupUi();
    initUi();
    initConnections();
}

SingleTemplateWidget::~SingleTemplateWidget()
{
    // The shared list carries no tile once no widget shows it.
    if (m_templateMgr)
        removeImportTile(m_templateMgr->templateModel(m_picNumType));
    // The kind can change after a list was connected, so the shown model and the current kind's
    // model may differ. Both are disconnected; for a pair that was never connected this does
    // nothing.
    if (QAbstractItemModel* shown = m_contentListview->model())
        disconnect(shown, &QAbstractItemModel::rowsInserted, this, &SingleTemplateWidget::onContentModelInsertRow);
    if (m_templateMgr)
        if (QStandardItemModel* own = m_templateMgr->templateModel(m_picNumType))
            disconnect(own, &QAbstractItemModel::rowsInserted, this, &SingleTemplateWidget::onContentModelInsertRow);
    // The view is a child widget and is deleted in the QWidget destructor, after m_preview is
    // gone, so the filter comes off while both still exist.
    m_contentListview->viewport()->removeEventFilter(this);
}

void SingleTemplateWidget::setupUi()
{
    setObjectName(QStringLiteral("SingleTemplateWidget"));
    resize(754, 172);
    setWindowTitle(QStringLiteral("SingleTemplateWidget"));
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(6);
    layout->setContentsMargins(0, 0, 0, 0);
    m_contentListview = new QListView(this);
    m_contentListview->setObjectName(QStringLiteral("contentListview"));
    m_contentListview->setMinimumSize(390, 142);
    m_contentListview->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_contentListview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_contentListview->setDragEnabled(false);
    m_contentListview->setDragDropMode(QAbstractItemView::NoDragDrop);
    m_contentListview->setIconSize(QSize(56, 70));
    m_contentListview->setMovement(QListView::Static);
    m_contentListview->setSpacing(9);
    m_contentListview->setViewMode(QListView::IconMode);
    m_contentListview->setSelectionRectVisible(true);
    layout->addWidget(m_contentListview);
}

void SingleTemplateWidget::initUi()
{
    m_delegate = new TemplateViewDelegate(this);
    m_contentListview->setItemDelegate(m_delegate);
    // Mouse events of a scroll area arrive at its viewport, so the filter sits there and not on
    // the view.
    m_contentListview->viewport()->installEventFilter(this);
    m_contentListview->setAttribute(Qt::WA_Hover, true);
    connect(m_delegate, &TemplateViewDelegate::signalEditNameFinish, this, &SingleTemplateWidget::onEditNameFinish);
    auto* bars = new BrixControl::CScrollBarDelegate(m_contentListview);
    bars->setScrollBarAlwaysShow(true);
    m_preview = std::make_unique<TemplatePreview>(this);
    createContextMenu();
}

void SingleTemplateWidget::createContextMenu()
{
    m_contextMenu = new BrixControl::CMenu(m_contentListview->viewport());
    m_contextMenu->setObjectName(QStringLiteral("templateContextMenu"));
    connect(m_contextMenu->addAction(tr("Rename")), &QAction::triggered, this, &SingleTemplateWidget::onEditItemName);
    connect(m_contextMenu->addAction(tr("Delete")), &QAction::triggered, this, &SingleTemplateWidget::onRemoveTemplate);
}

void SingleTemplateWidget::initConnections()
{
    connect(m_contentListview, &QAbstractItemView::clicked, this, &SingleTemplateWidget::onContentListviewClicked);
}

// Mode 1 fixes the height at 272, as minimum and maximum agree, while the width may grow from 483.
// Another mode, such as {0, 2}, is just stored here and keeps the 390 x 142 minimum;
// setTemplateMgr then turns wrapping off, so the mode has to be set before it.
void SingleTemplateWidget::setSingleTemplateMode(const QPair<int, int>& modeAndKind)
{
    m_singleTemplateMode = modeAndKind.first;
    m_singleTemplateKind = modeAndKind.second;
    if (m_singleTemplateMode == 1) {
        m_contentListview->setMinimumSize(483, 272);
        m_contentListview->setMaximumHeight(272);
        m_contentListview->setWrapping(true);
    }
}

void SingleTemplateWidget::enableContextMenu()
{
    m_contentListview->setContextMenuPolicy(Qt::CustomContextMenu);
    // The unique connection lets this be called repeatedly without one request opening the menu
    // several times.
    connect(m_contentListview, &QWidget::customContextMenuRequested, this, &SingleTemplateWidget::onShowMenu,
            Qt::UniqueConnection);
}

ReportTemplateMgr* SingleTemplateWidget::templateMgr() const
{
    return m_templateMgr;
}

void SingleTemplateWidget::setManager(ReportTemplateMgr* manager)
{
    m_templateMgr = manager;
    m_delegate->setTemplateMgr(manager);
}

void SingleTemplateWidget::setTemplateMgr(ReportTemplateMgr* manager)
{
    if (manager == nullptr)
        return;
    setManager(manager);
    QStandardItemModel* model = templateModel();
    if (model == nullptr)
        return;
    connect(model, &QAbstractItemModel::rowsInserted, this, &SingleTemplateWidget::onContentModelInsertRow,
            Qt::UniqueConnection);
    // The tile goes in before a row is looked up, because m_selectedRow counts it: with the tile
    // in row 0, the second template is row 2.
    refreshImportTile(model);
    m_contentListview->setModel(model);
    if (m_singleTemplateMode != 1)
        m_contentListview->setWrapping(false);
    // The templates are read on the delayed-task thread: a chooser opened right after a start
    // may see the applied template's row only later, and selects it when it arrives (unless
    // the user picked another tile first).
    m_awaitedName = manager->currentTemplateInfo().contentTemplates.value(m_picNumType);
    // On failure the name stays in m_awaitedName, so a later insertion can still complete the
    // selection.
    if (!selectAwaitedTemplate())
        clearSelection();
}

bool SingleTemplateWidget::selectAwaitedTemplate()
{
    QStandardItemModel* model = templateModel();
    QItemSelectionModel* selection = m_contentListview->selectionModel();
    // A row of the kind's list means nothing to the selection model of another list, so nothing is
    // selected while the view shows, for example, the covers.
    if (m_awaitedName.isEmpty() || model == nullptr || selection == nullptr || m_contentListview->model() != model)
        return false;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        if (index.data(TemplateNameRole).toString() != m_awaitedName)
            continue;
        // This sets the selection without a click, so signalItemSelected is not emitted for it.
        selection->select(index, QItemSelectionModel::ClearAndSelect);
        m_selectedRow = row;
        m_awaitedName.clear();
        return true;
    }
    return false;
}

// Matches the display text, not TemplateNameRole, and leaves m_selectedRow alone. True means the
// cover list is shown, not that the name was found.
bool SingleTemplateWidget::selectTemplate(const QString& name)
{
    QStandardItemModel* covers = m_templateMgr ? m_templateMgr->coverModel() : nullptr;
    if (covers == nullptr)
        return false;
    m_contentListview->setModel(covers);
    // Fetched after setModel, because the view gets a new selection model when its model changes.
    QItemSelectionModel* selection = m_contentListview->selectionModel();
    if (selection == nullptr)
        return false;
    QModelIndex found;
    for (int row = 0; row < covers->rowCount(); ++row)
        for (int column = 0; column < covers->columnCount(); ++column)
            if (covers->index(row, column).data(Qt::DisplayRole).toString() == name) {
                found = covers->index(row, column);
                break;
            }
    if (!found.isValid())
        found = covers->index(0, 0);
    selection->select(found, QItemSelectionModel::Select);
    return true;
}

QModelIndex SingleTemplateWidget::currentIndex() const
{
    QItemSelectionModel* selection = m_contentListview->selectionModel();
    if (selection == nullptr)
        return QModelIndex();
    const QModelIndexList selected = selection->selectedIndexes();
    return selected.size() == 1 ? selected.first() : QModelIndex();
}

QString SingleTemplateWidget::selectedTemplateName() const
{
    const QModelIndex index = currentIndex();
    return index.isValid() ? index.data(TemplateNameRole).toString() : QString();
}

void SingleTemplateWidget::clearSelection()
{
    QStandardItemModel* model = templateModel();
    QItemSelectionModel* selection = m_contentListview->selectionModel();
    if (model == nullptr || selection == nullptr || m_contentListview->model() != model)
        return;
    selection->select(model->index(m_selectedRow, 0), QItemSelectionModel::Deselect);
}

// Follows m_picNumType at the time of the call, so after setPicNumType it may differ from the
// model still on view. It is null when no manager is set or the manager has been destroyed.
QStandardItemModel* SingleTemplateWidget::templateModel() const
{
    return m_templateMgr ? m_templateMgr->templateModel(m_picNumType) : nullptr;
}

QAbstractItemModel* SingleTemplateWidget::viewModel() const
{
    return m_contentListview->model();
}

void SingleTemplateWidget::removeImportTile(QStandardItemModel* model)
{
    // The qualifier is needed: the member hides the free function of the same name, and an
    // unqualified call would recurse into itself.
    Tarvik::removeImportTile(model);
}

void SingleTemplateWidget::refreshImportTile(QStandardItemModel* model)
{
    if (model == nullptr)
        return;
    placeImportTile(model, tr("TemplateToImport"));
}

void SingleTemplateWidget::onShowMenu(const QPoint& pos)
{
    QItemSelectionModel* selection = m_contentListview->selectionModel();
    const QModelIndex index = m_contentListview->indexAt(pos);
    auto* model = qobject_cast<QStandardItemModel*>(m_contentListview->model());
    if (selection == nullptr || !index.isValid() || model == nullptr)
        return;
    QStandardItem* item = model->itemFromIndex(index);
    if (item == nullptr || !item->isEditable())
        return;
    // An empty text marks the import tile, which gets no menu; the current entry goes back to the
    // last chosen row.
    if (item->text().isEmpty()) {
        m_contentListview->setCurrentIndex(model->index(m_selectedRow, 0));
        return;
    }
    // The entry the menu acts on is the one it was asked for.
    m_menuPos = m_contentListview->viewport()->mapToGlobal(pos);
    // exec returns after the menu closes and the triggered slots run before that, so m_menuPos
    // must already be set here.
    m_contextMenu->exec(QCursor::pos());
}

QModelIndex SingleTemplateWidget::indexAtMenu() const
{
    return m_contentListview->indexAt(m_contentListview->viewport()->mapFromGlobal(m_menuPos));
}

void SingleTemplateWidget::onEditItemName()
{
    // The preview must not react to viewport events while a name is being edited; onEditNameFinish
    // puts the filter back when the delegate reports the end.
    m_contentListview->viewport()->removeEventFilter(this);
    const QModelIndex index = indexAtMenu();
    // An explicit edit call works although setupUi disabled the edit triggers for user input.
    if (index.isValid())
        m_contentListview->edit(index);
}

void SingleTemplateWidget::onEditNameFinish()
{
    m_contentListview->viewport()->installEventFilter(this);
}

void SingleTemplateWidget::onRemoveTemplate()
{
    // Looked up before the question is shown, so scrolling in the meantime cannot change which
    // tile was meant. The manager is tested after the answer, as it may vanish while the question
    // is open.
    const QModelIndex index = indexAtMenu();
    if (!askConfirmation(this, tr("ConfirmDeletingThisTemplate")) || !m_templateMgr)
        return;
    m_templateMgr->removeTemplate(index, m_picNumType);
    // A removal can bring the kind back under the tile's limit, for example from 16 templates to
    // 15.
    refreshImportTile(templateModel());
    clearSelection();
}

void SingleTemplateWidget::onContentListviewClicked(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    if (!index.data(Qt::DisplayRole).toString().isEmpty()) {
        m_awaitedName.clear();
        m_selectedRow = index.row();
        // The signal carries just the kind; receivers can read the chosen entry through
        // currentIndex or selectedTemplateName.
        emit signalItemSelected(m_picNumType);
        return;
    }
    // The import tile: the previous choice stays selected.
    if (QAbstractItemModel* shown = m_contentListview->model()) {
        // m_selectedRow starts at 0, which is the tile itself when nothing was chosen yet. Its
        // text is empty, so the selection is then cleared instead of restored.
        const QModelIndex previous = shown->index(m_selectedRow, 0);
        if (!previous.data(Qt::DisplayRole).toString().isEmpty())
            m_contentListview->setCurrentIndex(previous);
        else if (m_contentListview->selectionModel())
            m_contentListview->selectionModel()->clearSelection();
    }
    ImportTexts texts;
    texts.caption = tr("ImportTheTemplate");
    texts.newFilter = tr("NewVersionTemplatesUcuxBkkuy");
    texts.failure = tr("ImportFailure");
    texts.unreadable = tr("TemplateUnreadableMsg");
    texts.duplicate = tr("DuplicateTemplateNamMsg");
    importTemplateFile(this, m_templateMgr, m_picNumType, texts);
}

void SingleTemplateWidget::onContentModelInsertRow()
{
    // Placing the tile may itself insert a row and re-enter this slot, so placeImportTile has to
    // leave a correctly placed tile alone or the calls would not end.
    refreshImportTile(templateModel());
    // An existing selection wins over the awaited name, so a late row does not replace it.
    if (!m_awaitedName.isEmpty() && !currentIndex().isValid())
        selectAwaitedTemplate();
}

bool SingleTemplateWidget::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true consumes the event, so the viewport does not see what the preview has
    // handled.
    if (watched == m_contentListview->viewport() && m_preview->handleViewportEvent(m_contentListview, event))
        return true;
    return QWidget::eventFilter(watched, event);
}

} // namespace Tarvik
