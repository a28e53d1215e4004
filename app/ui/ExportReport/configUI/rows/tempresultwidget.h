// The tree of the temperature result table's panel: one checkable item per measurement rule
// with its results as children, the point rules gathered under one group and the temperature
// differences under another. A click writes the clicked item's check states straight into
// the table's visibility entries and has the table refresh its rows; the tree itself is built
// again only when a table is given to it. GUI thread only.
#pragma once

#include <QModelIndex>
#include <QWidget>

#include <memory>

class QGridLayout;
class QStandardItem;
class QStandardItemModel;

namespace BrixControl {
class CLabel;
class CTreeView;
} // namespace BrixControl

namespace Tarvik {

class TempResTableItem;

class Ui_TempResultWidget
{
public:
    QGridLayout* gridLayout = nullptr;
    BrixControl::CTreeView* m_pTempResView = nullptr;
    BrixControl::CLabel* label = nullptr;

    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);
};

class TempResultWidget : public QWidget
{
    Q_OBJECT
public:
    // The data roles of the items.
    enum Role : int {
        ItemKindRole = Qt::UserRole,     // top-level items: 1 rule, 2 difference group, 3 point group
        RuleIdRole = Qt::UserRole + 1,   // rules, point rules and difference rules
        ResultKindRole = Qt::UserRole + 2, // results: their kind; point and difference rules: 3
    };
    enum ItemKind : int { RuleItem = 1, DifferenceGroupItem = 2, PointGroupItem = 3 };

    explicit TempResultWidget(QWidget* parent = nullptr);
    ~TempResultWidget() override;

    // Stores the table (null: none) and builds the tree from it.
    void setTempResItem(TempResTableItem* cell);
    // Fills the tree from the stored table: the rules that are not points in ascending id,
    // each with its results but the temperature difference; then the point group; then the
    // difference group. Without a table the tree is empty.
    void rebuildModel();

    QStandardItemModel* model() const { return m_model; }
    BrixControl::CTreeView* view() const;

public slots:
    // Writes the clicked item's check states into the table and refreshes it.
    void onTempResModelChanged(QModelIndex index);

private:
    std::unique_ptr<Ui_TempResultWidget> ui;
    QStandardItemModel* m_model = nullptr;
    TempResTableItem* m_cell = nullptr;
};

} // namespace Tarvik
