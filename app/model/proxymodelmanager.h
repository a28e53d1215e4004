// The sections of the library view: one sort and filter proxy per shooting year, month or day,
// or per colour tag, all over the same material list model, kept in step with its insertions,
// removals, re-dated and re-tagged materials. GUI thread only.
#pragma once

#include "app/model/filterstatedata.h"
#include "app/model/materialsortfilterproxymodel.h"

#include "app/control/library/material/material.h"

#include <QObject>
#include <QPointer>

#include <ctime>
#include <functional>
#include <vector>

namespace Tarvik {

class MaterialInfoListModel;

class ProxyModelManager : public QObject
{
    Q_OBJECT
public:
    ProxyModelManager(MaterialInfoListModel* materialModel, QObject* parent = nullptr);

    // unit 0 year, 1 month, 2 day.
    bool groupByTime(int unit, int stateCondition);
    bool groupByColorTag(int stateCondition);
    void setFilterCondition(const FilterStateData& filter);
    void setSortMode(int mode, int order);
    // Reorders the sections (by colour rank, or by heading text).
    void setSortOrder(int order);
    int totalRowCount() const;
    bool isEmpty() const;

    MaterialInfoListModel* sourceModel() const { return m_materialModel; }
    int groupMode() const { return m_groupMode; }
    int timeUnit() const { return m_timeUnit; }
    int stateCondition() const { return m_stateCondition; }
    int sortMode() const { return m_sortMode; }
    const std::vector<MaterialSortFilterProxyModel*>& sectionProxies() const { return m_sectionProxies; }
    const FilterStateData& filterCondition() const { return m_filterCondition; }

    // 1 when a section was added, 0 when one existed.
    int addTimeSection(const QDateTime& date);
    int addColorTagSection(int tag);
    // 1 when the section of the key had no rows and was dropped.
    int dropEmptyTimeSection(const QDateTime& date);
    int dropEmptyColorTagSection(int tag);

signals:
    void signalMaterialChanged();

public slots:
    void onMaterialsDateChanged(int nMatrialID, time_t preTime, time_t aftTime);
    void onMaterialColorTagChanged(int nMatrialID, ColorTag oldTag, ColorTag newTag);
    void onMaterialAboutToDeleted(int materilID);
    void onInsertMaterials(int startID, int endID);

private:
    int currentOrder() const;
    MaterialSortFilterProxyModel* newSection();
    void bindSource(MaterialSortFilterProxyModel* section);
    void unbindSurplus(std::size_t i);
    void refreshColorSection(MaterialSortFilterProxyModel* section, int tag);
    void applySortMode();
    // Drops the first section of the key when it has no rows (1), else 0.
    int dropFirstEmpty(const std::function<bool(const MaterialSortFilterProxyModel*)>& ofKey);

    int m_timeSortOrder = 1;
    int m_colorTagSortOrder = 1;
    int m_nameSortOrder = 1;
    int m_timeUnit = 2;
    int m_groupMode = 0;
    int m_sortMode = 0;
    QPointer<MaterialInfoListModel> m_materialModel;
    std::vector<MaterialSortFilterProxyModel*> m_sectionProxies;
    FilterStateData m_filterCondition;
    int m_stateCondition = 0;
};

} // namespace Tarvik
