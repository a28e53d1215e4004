// One section of the library view over the material list model: the materials of one year,
// month or day, or of one colour tag, that pass the user's filter, in the chosen order.
#pragma once

#include "app/model/filterstatedata.h"

#include <QSortFilterProxyModel>

namespace Tarvik {

class MaterialSortFilterProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit MaterialSortFilterProxyModel(QObject* parent = nullptr);

    // unit 0 year, 1 month, 2 day; false for any other unit.
    bool setTimeGroup(const QDateTime& date, int unit, int stateCondition, const FilterStateData& filter);
    void setColorTagGroup(int tag, int stateCondition, const FilterStateData& filter);
    // A section whose key is known (the manager's regrouping).
    void setTimeKey(int key, int unit, int stateCondition, const FilterStateData& filter);
    void setFilterCondition(const FilterStateData& filter);
    // mode 0 time, 1 colour tag, 3 name; order 0 ascending, 1 descending.
    void setSortMode(int mode, int order);
    // Takes the group, filter and order settings of another section (no source, no rows).
    void copySettings(const MaterialSortFilterProxyModel& other);

    // The heading of a time section: 2023, 2023/05 or 2023/05/17.
    QString displayText() const;
    // The section's key minus the key of the date (0: the date belongs here).
    int timeKeyDifference(const QDateTime& date) const;
    // The rank of the section's tag minus the rank of tag (0: the tag belongs here).
    int colorTagRankDifference(int tag) const;

    int groupKind() const { return m_groupKind; }
    int timeUnit() const { return m_timeUnit; }
    int groupValue() const { return m_groupValue; }
    int groupColorTag() const { return m_groupColorTag; }
    int stateCondition() const { return m_stateCondition; }
    int sortMode() const { return m_sortMode; }
    const FilterStateData& filterCondition() const { return m_filterCondition; }

    // The six conditions of an enabled filter.
    static bool acceptsAnnotation(const FilterStateData& filter, int state, const QString& text);
    static bool acceptsShootTime(const FilterStateData& filter, const QDateTime& time);
    static bool acceptsName(const FilterStateData& filter, const QString& name);
    static bool acceptsInstrumentModel(const FilterStateData& filter, const QString& instrument);
    static bool acceptsAssetNumber(const FilterStateData& filter, const QString& assetNumber);

signals:
    void signalMaterialCountChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    int keyOf(const QDateTime& date, int unit) const;
    bool namesLess(const QModelIndex& left, const QModelIndex& right) const;

    int m_groupKind = 0;
    int m_timeUnit = 2;
    int m_groupValue = 0;
    int m_groupColorTag = 1;
    FilterStateData m_filterCondition;
    int m_stateCondition = 0;
    int m_sortMode = 0;
    int m_timeSortOrder = 1;
    int m_colorTagSortOrder = 1;
    int m_nameSortOrder = 1;
    int m_sortRole = 256;
};

} // namespace Tarvik
