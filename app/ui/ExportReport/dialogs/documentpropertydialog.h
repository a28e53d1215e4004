// The report's document properties (customer, address, date, inspector, ...) as a table of
// names and values: names are fixed, values are edited in place (an emptied value keeps the
// old one). The edited list reaches the property model only when the user confirms. GUI
// thread only; built for one modal run.
#pragma once

#include "app/control/library/records/libraryrecords.h"
#include "platform/brixcontrol/brixdialogs.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>
#include <QStyledItemDelegate>

class QTableView;
class QVBoxLayout;

namespace Tarvik {

class DocumentPropertyTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit DocumentPropertyTableModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Takes a non-empty text for the edit role only (column 0 the key, column 1 the value);
    // an empty text changes nothing.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    void setHeaders(const QStringList& headers);
    void appendProperty(const DocumentProperty& property);
    // A row outside the list is ignored.
    void removeProperty(int row);
    QList<DocumentProperty> properties() const { return m_rows; }

private:
    QStringList m_headers;
    QList<DocumentProperty> m_rows;
};

// Gives the value editor the dark style of the dialog.
class TableViewDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit TableViewDelegate(QObject* parent = nullptr);

    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

    static const char* editorStyleSheet();
};

class DocumentPropertyDialog : public BrixControl::CBaseDialogWithBottom
{
    Q_OBJECT
public:
    DocumentPropertyDialog();

    // Appends the rows in order.
    void setDocumentProperties(const QList<DocumentProperty>& properties);
    // The rows with the user's edits.
    QList<DocumentProperty> documentProperties() const;

    QTableView* tableView() const { return m_tableView; }
    DocumentPropertyTableModel* tableModel() const { return m_model; }

public slots:
    // Removes the row of a click in column 2 (the table has two columns: none is removed).
    void onTableClick(const QModelIndex& index);
    // Appends an empty row with a new guid when every row has a key and a value.
    void onAddDocumentProperty();

private:
    void setupUi();

    QVBoxLayout* m_layout = nullptr;
    QTableView* m_tableView = nullptr;
    DocumentPropertyTableModel* m_model = nullptr;
};

} // namespace Tarvik
