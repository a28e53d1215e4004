// The two tick-box tables of the display settings: the rule table (one row per rule with
// ticks for its maximum, minimum, average and centre values under a header row whose ticks
// set whole columns) and the temperature-difference table (the difference rules two per
// row). Models hold copies of the rows; the owner reads them back on confirm. GUI thread only.
#pragma once

#include <QAbstractTableModel>
#include <QItemDelegate>
#include <QList>
#include <QString>
#include <QStyledItemDelegate>

namespace Tarvik {

// Registers the tick-box pictures.
void ensureRuleDisplayResources();
// ":/Editor/Button/Images/Button/common_check_box_..." for a check state (2, 1, other).
QString checkBoxIconPath(int state);

struct TempRuleDisplayItem
{
    QString name;
    int ruleId = 0;
    bool maxApplicable = false;
    bool maxTicked = false;
    bool minApplicable = false;
    bool minTicked = false;
    bool averageApplicable = false;
    bool averageTicked = false;
    bool centreApplicable = false;
    bool centreTicked = false;
    bool differenceApplicable = false;
    bool differenceTicked = false;
};

struct TempRuleDisplayHeaderItem
{
    QString text;
    int checkState = 0;
};

class TempRuleDisplayTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // Whether a cell's value kind applies to its rule (no tick box otherwise).
    static constexpr int ApplicableRole = Qt::UserRole + 1000;
    // Stored order of the header entries.
    enum HeaderEntry { NameHeader = 0, MinHeader, MaxHeader, AverageHeader, DifferenceHeader, CentreHeader };

    explicit TempRuleDisplayTableModel(QObject* parent = nullptr);

    // Replaces the rows and recomputes every column's header state (an empty list keeps them).
    void setItems(const QList<TempRuleDisplayItem>& items);
    QList<TempRuleDisplayItem> items() const;
    QList<TempRuleDisplayHeaderItem> headerItems() const;
    // Column 1..5: 2 all applicable rows ticked, 1 some, 0 none (2 when none applies).
    void updateHeaderCheckState(int column);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    // The header entry of a column (1 max, 2 min, 3 average, 4 centre, 5 difference).
    static int headerEntryOf(int column);
    static bool applicable(const TempRuleDisplayItem& item, int column);
    static bool* tick(TempRuleDisplayItem& item, int column);

    QList<TempRuleDisplayItem> m_items;
    QList<TempRuleDisplayHeaderItem> m_header;
};

class TempRuleDisplayDelegate : public QItemDelegate
{
    Q_OBJECT
public:
    explicit TempRuleDisplayDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // Only a left press toggles a tick; every non-press event is consumed.
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

protected:
    void drawCheck(QPainter* painter, const QStyleOptionViewItem& option, const QRect& rect,
                   Qt::CheckState state) const override;
};

struct TempDiffRuleDisplayItem
{
    QString name;
    int ruleId = 0;
    bool ticked = false;
};

class TempDiffRuleDisplayTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit TempDiffRuleDisplayTableModel(QObject* parent = nullptr);

    void setItems(const QList<TempDiffRuleDisplayItem>& items);
    QList<TempDiffRuleDisplayItem> items() const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // A tick on an empty cell is accepted and changes nothing.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QList<TempDiffRuleDisplayItem> m_items;
    int m_columns = 2;
};

class TempDiffRuleDisplayDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit TempDiffRuleDisplayDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
};

} // namespace Tarvik
