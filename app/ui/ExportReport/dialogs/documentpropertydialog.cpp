/*
 * Shows document properties as an editable two-column table inside a confirm/cancel dialog. The
 * dialog's constructor builds the view, then hangs the model, the delegate and the scroll bars on
 * it. The rows live in the model alone: the dialog hands them in through setDocumentProperties,
 * the view's editor changes them through setData, and documentProperties returns a copy with the
 * edits. Nothing here writes the rows anywhere else, so the caller has to fetch them after the
 * dialog closes.
 */
#include "app/ui/ExportReport/dialogs/documentpropertydialog.h"

#include "platform/brixcontrol/brixviews.h"

#include <QHeaderView>
#include <QTableView>
#include <QUuid>
#include <QVBoxLayout>

namespace Tarvik {

// ---- DocumentPropertyTableModel ----

DocumentPropertyTableModel::DocumentPropertyTableModel(QObject* parent) : QAbstractTableModel(parent) {}

// A valid parent is a cell, and cells of a table have no children, so it gets 0 rows; the real
// count belongs to the invalid root index.
int DocumentPropertyTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows.size();
}

// The header list sets the number of columns: until setHeaders has run the table has none,
// whatever rows it holds.
int DocumentPropertyTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_headers.size();
}

QVariant DocumentPropertyTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The tool tip repeats the header text so that a title cut off by its column can still be
    // read. Vertical headers, other roles and sections out of range go to the base class.
    if (orientation == Qt::Horizontal && (role == Qt::DisplayRole || role == Qt::ToolTipRole) && section >= 0 &&
        section < m_headers.size())
        return m_headers.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

QVariant DocumentPropertyTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return QVariant();
    switch (role) {
    // The edit role returns the same text as the display role, so an editor opens with the current
    // value instead of an empty field.
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Qt::ToolTipRole:
        if (index.column() == 0)
            return m_rows.at(index.row()).key;
        if (index.column() == 1)
            return m_rows.at(index.row()).value;
        return QVariant();
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    default:
        return QVariant();
    }
}

Qt::ItemFlags DocumentPropertyTableModel::flags(const QModelIndex& index) const
{
    // Column 1 alone gets the editable flag. That flag is what keeps names fixed in the view,
    // because setData itself would also take a new key for column 0.
    Qt::ItemFlags result = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (index.isValid() && index.column() == 1)
        result |= Qt::ItemIsEditable;
    return result;
}

bool DocumentPropertyTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Refused input returns false and leaves the row untouched, so clearing a value in the editor
    // brings the old text back.
    if (role != Qt::EditRole || !index.isValid() || index.row() >= m_rows.size())
        return false;
    const QString text = value.toString();
    if (text.isEmpty())
        return false;
    if (index.column() == 0)
        m_rows[index.row()].key = text;
    else if (index.column() == 1)
        m_rows[index.row()].value = text;
    else
        return false;
    return true;
}

void DocumentPropertyTableModel::setHeaders(const QStringList& headers)
{
    // The column count follows the headers, so views have to be told through a reset and not
    // merely through a header change.
    beginResetModel();
    m_headers = headers;
    endResetModel();
}

void DocumentPropertyTableModel::appendProperty(const DocumentProperty& property)
{
    // A full reset replaces row-wise notification; views drop their selection and any open editor
    // when a row is added.
    beginResetModel();
    m_rows.append(property);
    endResetModel();
}

void DocumentPropertyTableModel::removeProperty(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    beginResetModel();
    m_rows.removeAt(row);
    endResetModel();
}

// ---- TableViewDelegate ----

TableViewDelegate::TableViewDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

const char* TableViewDelegate::editorStyleSheet()
{
    return "color: rgba(255,255,255,178);background-color:#282D36; border: 1px solid #078df5; ";
}

// The view calls this when it places an open editor, which makes it a hook for styling the editor
// without overriding its creation. The base class then sets the position and size.
void TableViewDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                             const QModelIndex& index) const
{
    editor->setStyleSheet(QLatin1String(editorStyleSheet()));
    QStyledItemDelegate::updateEditorGeometry(editor, option, index);
}

// ---- DocumentPropertyDialog ----

DocumentPropertyDialog::DocumentPropertyDialog() : BrixControl::CBaseDialogWithBottom(nullptr)
{
    // Has to come first: it creates m_tableView, which the lines below configure.
    setupUi();
    setWindowFlag(Qt::Tool, true);
    setFixedSize(480, 410);
    SetConfirmBtnText(tr("Confirm"));
    SetCancelBtnText(tr("CancelButton"));
    SetCloseBtnVisible(true);
    SetTitle(tr("Probably attributeName"));

    // The view takes ownership of neither its model nor its delegate, so both get a parent here:
    // the model the dialog, the delegate the table.
    m_model = new DocumentPropertyTableModel(this);
    m_model->setHeaders({tr("key(Treat)Name"), tr("It's worth it(A selfName")});
    m_tableView->setModel(m_model);
    m_tableView->setItemDelegate(new TableViewDelegate(m_tableView));
    auto* scrollBars = new BrixControl::CScrollBarDelegate(m_tableView);
    scrollBars->setScrollBarAlwaysShow(true);

    // Replaces the no-edit triggers and the row selection chosen in setupUi. Without a trigger the
    // editable flag of column 1 would have no effect for the mouse.
    m_tableView->setEditTriggers(QAbstractItemView::DoubleClicked);
    m_tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tableView->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_tableView->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_tableView->verticalHeader()->setDefaultSectionSize(36);
    m_tableView->verticalHeader()->hide();
    connect(m_tableView, &QAbstractItemView::clicked, this, &DocumentPropertyDialog::onTableClick);
}

void DocumentPropertyDialog::setupUi()
{
    QWidget* form = GetSetUpUiWidget();
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("DocumentPropertyDialog"));
    form->resize(545, 275);
    form->setStyleSheet(QString());
    form->setWindowTitle(tr("DocumentPropertyDialog"));
    m_layout = new QVBoxLayout(form);
    m_layout->setObjectName(QStringLiteral("verticalLayout"));
    m_layout->setSpacing(6);
    m_layout->setContentsMargins(11, 11, 11, 11);
    m_tableView = new QTableView(form);
    m_tableView->setObjectName(QStringLiteral("DocPropertyInfoTableView"));
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    policy.setHorizontalStretch(0);
    policy.setVerticalStretch(0);
    m_tableView->setSizePolicy(policy);
    m_tableView->setMinimumSize(274, 0);
    m_tableView->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    m_tableView->setStyleSheet(QString());
    m_tableView->setFrameShape(QFrame::StyledPanel);
    m_tableView->setFrameShadow(QFrame::Plain);
    m_tableView->setLineWidth(1);
    m_tableView->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_tableView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tableView->setSizeAdjustPolicy(QAbstractScrollArea::AdjustIgnored);
    m_tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_layout->addWidget(m_tableView);
}

void DocumentPropertyDialog::setDocumentProperties(const QList<DocumentProperty>& properties)
{
    // Rows are added to those already present, so a second call with the same list would show each
    // property twice.
    for (const DocumentProperty& property : properties)
        m_model->appendProperty(property);
}

QList<DocumentProperty> DocumentPropertyDialog::documentProperties() const
{
    return m_model->properties();
}

void DocumentPropertyDialog::onTableClick(const QModelIndex& index)
{
    if (index.column() == 2)
        m_model->removeProperty(index.row());
}

void DocumentPropertyDialog::onAddDocumentProperty()
{
    // One unfinished row blocks adding another: with the rows (Customer, A) and (Date, empty) the
    // call returns without a change, and after Date has a value it appends.
    for (const DocumentProperty& row : m_model->properties())
        if (row.key.isEmpty() || row.value.isEmpty())
            return;
    DocumentProperty property;
    // The guid is set at creation because key and value start out empty and cannot tell the new
    // row from others.
    property.guid = QUuid::createUuid().toString();
    m_model->appendProperty(property);
}

} // namespace Tarvik
