// A collection the user named and filled: its members are rows of the library database's
// collection_materials table and are shown in shoot-time order. Added ids are staged in runs
// keyed by the position where they belong and merged on the GUI thread, one task per run.
#pragma once

#include "app/control/library/collection/collection.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CustomCollection;
class MaterialManager;

class CustomPowerLossDelegate : public ICollectionDelegate,
                                public std::enable_shared_from_this<CustomPowerLossDelegate>
{
public:
    explicit CustomPowerLossDelegate(CustomCollection* collection);

    const std::vector<int>& getMaterialIds() const override { return m_visible; }
    std::size_t getMaterialCount() const override { return m_visible.size(); }
    bool isEmpty() const override { return m_visible.empty(); }
    bool isFull() const override { return false; }
    bool addMaterialFiles(const std::vector<std::string>&) override { return false; }
    bool addMaterials(const std::vector<int>& ids) override;
    bool removeMaterials(const std::vector<int>& ids) override;
    bool clearMaterials() override;
    // The rule of Collection::rename, applied to the collection.
    bool rename(const std::string& name) override;
    void sort() override;

    // Inserts the first run that holds ids and re-keys the later ones.
    void mergePendingRun();
    const std::map<int, std::vector<int>>& pendingRuns() const { return m_runs; }
    void setVisibleIds(std::vector<int> ids) { m_visible = std::move(ids); }

private:
    std::vector<int> m_visible;
    std::map<int, std::vector<int>> m_runs;
};

class CustomPermenantDelegate : public PermanentDelegateBase
{
public:
    using PermanentDelegateBase::PermanentDelegateBase;
    bool addMaterials(const std::vector<int>& ids) override;
    bool removeMaterials(const std::vector<int>& ids) override;
    bool clearMaterials() override;
    // Renames the row from the collection's current name.
    bool rename(const std::string& name) override;
};

class CustomCollection : public Collection
{
    Q_OBJECT
public:
    CustomCollection(int id, const std::string& name, int64_t createTime, int64_t modifyTime,
                     const std::vector<int>& memberIds);
    ~CustomCollection() override;

    const std::vector<int>& getMaterialIds() const override { return m_powerLoss->getMaterialIds(); }
    std::size_t getMaterialCount() const override { return m_powerLoss->getMaterialCount(); }
    bool isEmpty() const override { return m_powerLoss->isEmpty(); }
    bool isFull() const override { return m_powerLoss->isFull(); }
    bool addMaterialFiles(const std::vector<std::string>& paths) override { return m_powerLoss->addMaterialFiles(paths); }
    bool addMaterials(const std::vector<int>& ids) override;
    bool removeMaterials(const std::vector<int>& ids) override;
    bool clearMaterials() override;
    // The rename rule is checked, the row renamed, and only then the name changed in memory.
    bool rename(const std::string& name) override;
    void sort() override { m_powerLoss->sort(); }
    std::weak_ptr<ICollectionDelegate> getPowerLossDelegate() override { return m_powerLoss; }
    std::weak_ptr<ICollectionDelegate> getPermanentDelegate() override { return m_permanent; }

public slots:
    void onRemanentInfoRefreshed() override;

private:
    std::shared_ptr<CustomPowerLossDelegate> m_powerLoss;
    std::shared_ptr<CustomPermenantDelegate> m_permanent;
};
