/*
 * Builds a dialog around a collection model that belongs to the caller, and reports the choice
 * through accept or reject together with selectedCollectionName(). The constructor does the whole
 * set-up. The table shows the given model directly, so the header titles and the sorting done here
 * change that shared model, not a copy. A click on a row refreshes the count label, while the
 * new-collection button just emits a signal. Whoever handles that signal is expected to put the
 * row in place and then call editNewCollection(). Column 0 is hidden, yet it carries the name and
 * count that the slots read.
 */
#include "app/ui/materialsMgmt/customdialog.h"

#include "app/model/collectiondelegates.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixviews.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSizePolicy>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <utility>

namespace Tarvik {

namespace {

BrixControl::CIconTextPushButton* makeButton(QWidget* parent, const char* name, const QString& text)
{
    auto* button = new BrixControl::CIconTextPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setFixedHeight(32);
    // Grows with its row, as the library's expanding buttons do.
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return button;
}

} // namespace

CustomDialog::CustomDialog(QStandardItemModel* collectionModel, QWidget* parent)
    : CBaseDialogWithBottom(parent), m_model(collectionModel)
{
    setObjectName(QStringLiteral("CustomDialog"));
    QWidget* form = GetSetUpUiWidget();
    auto* outer = new QVBoxLayout(form);
    outer->setSpacing(12);
    outer->setContentsMargins(12, 4, 12, 10);
    auto* upper = new QVBoxLayout();
    upper->setSpacing(8);
    m_checkedNumLabel = new BrixControl::CLabel(form);
    m_checkedNumLabel->setObjectName(QStringLiteral("CheckedNumLabel"));
    m_checkedNumLabel->setFixedHeight(20);
    m_checkedNumLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_table = new QTableView(form);
    m_table->setObjectName(QStringLiteral("CusCollectionTableView"));
    upper->addWidget(m_checkedNumLabel);
    upper->addWidget(m_table);
    outer->addLayout(upper);
    auto* row = new QHBoxLayout();
    row->setSpacing(8);
    m_addBtn = makeButton(form, "AddCollectionBtn", QCoreApplication::translate("Tarvik::CustomDialog", "New collectorfoldButton"));
    m_yesBtn = makeButton(form, "YesBtn", QCoreApplication::translate("Tarvik::CustomDialog", "ConfirmVRJ8P15E"));
    m_cancelBtn = makeButton(form, "CancelBtn", QCoreApplication::translate("Tarvik::CustomDialog", "UndoMerge"));
    row->addWidget(m_addBtn);
    // The buttons have an expanding width too, so this spacer shares the spare width with them
    // instead of taking the whole of it.
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    row->addWidget(m_yesBtn);
    row->addWidget(m_cancelBtn);
    outer->addLayout(row);

    setFixedSize(570, 360);
    HideBottom();
    SetCloseBtnVisible(true);
    if (QPushButton* close = GetCloseBtn())
        close->setToolTip(QString());
    setToolTipStrings(QStringList());
    SetTitle(QCoreApplication::translate("Tarvik::CustomDialog", "Please choose a collMsg"));
    // Needs the label created above; no row has been clicked yet, so the count starts at zero.
    showCount(0);

    // Titles of the shown columns, where the collection model brings none of its own.
    if (m_model) {
        // The column check matters because setting a header item beyond the last column makes a
        // QStandardItemModel grow. With two columns, only title 1 can be set, since 2 < 2 fails.
        // The model takes ownership of the new items and keeps them after the dialog is gone.
        const std::pair<int, const char*> titles[] = {
            {1, "CollectionNameHeader"}, {2, "MaterialCountHeader"}, {3, "CreationTimeHeader"}};
        for (const auto& title : titles)
            if (title.first < m_model->columnCount() && !m_model->horizontalHeaderItem(title.first))
                m_model->setHorizontalHeaderItem(
                    title.first, new QStandardItem(QCoreApplication::translate("Tarvik::CustomDialog", title.second)));
    }
    m_table->setModel(m_model);
    m_table->verticalHeader()->hide();
    auto* header = new BrixControl::CHeaderView(Qt::Horizontal, m_table);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setSortIndicatorShown(true);
    header->setSectionsClickable(true);
    // This overrides the resize mode of the last visible section, so column 3 is stretched when it
    // comes last, despite the Fixed mode given below.
    header->setStretchLastSection(true);
    // Installing the header replaces the table's former one and connects it to the model. Resize
    // modes, widths and hidden columns are kept in the header, so they have to be set after this
    // line.
    m_table->setHorizontalHeader(header);
    // Only sections the model has (a model without columns has none to set).
    for (const auto& mode : {std::pair<int, QHeaderView::ResizeMode>{1, QHeaderView::Stretch},
                             {2, QHeaderView::Stretch}, {3, QHeaderView::Fixed}})
        if (mode.first < header->count())
            header->setSectionResizeMode(mode.first, mode.second);
    m_table->setColumnWidth(0, 160);
    m_table->setColumnHidden(0, true);
    // The view does not take ownership of a delegate, so the dialog is made its parent.
    m_delegate = new CustomDlgCollectionDelegate(this);
    m_table->setItemDelegate(m_delegate);
    // Users cannot start an edit themselves; the explicit edit() call in editNewCollection() still
    // opens the editor.
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setAlternatingRowColors(false);
    m_table->setShowGrid(false);
    // Turning sorting on sorts at once by the header's current indicator, so the initial order is
    // settled later, by the sort at the end.
    m_table->setSortingEnabled(true);
    auto* bars = new BrixControl::CScrollBarDelegate(m_table);
    bars->hideScrollBar(Qt::Horizontal);
    bars->hideScrollBar(Qt::Vertical);

    connect(m_addBtn, &QPushButton::clicked, this, &CustomDialog::onAddNewCollection);
    connect(m_yesBtn, &QPushButton::clicked, this, &CustomDialog::onYesBtnClicked);
    connect(m_cancelBtn, &QPushButton::clicked, this, &CustomDialog::onCancelBtnClicked);
    connect(m_table, &QTableView::clicked, this, &CustomDialog::onItemClicked);
    // Sorts by the hidden column 0 straight on the model, which leaves the header's sort indicator
    // as it was.
    if (m_model)
        m_model->sort(0, Qt::AscendingOrder);
}

// The number shows through a place marker such as %1 in the translated text.
void CustomDialog::showCount(int count)
{
    m_checkedNumLabel->setText(QCoreApplication::translate("Tarvik::CustomDialog", "NumberOfSelectedMatettqhtieq").arg(count));
}

void CustomDialog::onAddNewCollection()
{
    emit signalAddNewCollection();
}

void CustomDialog::onItemClicked(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    // The click may land in any shown column, but the count is read from column 0 of the same row:
    // a click at (3, 2) reads (3, 0). Missing data gives 0.
    showCount(index.sibling(index.row(), 0).data(collectionCountRole()).toInt());
}

// With no model or no rows the press does nothing and the dialog stays open. Whether a row is
// current is not checked, so a caller must be ready for an empty name after accept.
void CustomDialog::onYesBtnClicked()
{
    if (m_model && m_model->rowCount() > 0)
        accept();
}

void CustomDialog::onCancelBtnClicked()
{
    reject();
}

QString CustomDialog::selectedCollectionName() const
{
    const QModelIndex current = m_table->currentIndex();
    if (!current.isValid())
        return QString();
    // Follows the table's current index, whereas the count label follows clicks.
    return current.sibling(current.row(), 0).data(collectionNameRole()).toString();
}

void CustomDialog::editNewCollection()
{
    if (!m_model || m_model->rowCount() == 0)
        return;
    // Making the cell current before editing also makes selectedCollectionName() refer to this
    // row. The new row must already be at the top when this is called.
    const QModelIndex target = m_model->index(0, 1);
    m_table->setCurrentIndex(target);
    m_table->edit(target);
}

} // namespace Tarvik
