// The collection of every shown library material (MaterialManager's first id list), newest
// shoot time first. It lives in memory only: added ids are staged and merged on the GUI
// thread in runs, so a list view gets one pair of insert signals per block of rows.
#pragma once

#include "app/control/library/collection/collection.h"

#include <memory>
#include <string>
#include <vector>

class AllCollection;
class MaterialManager;

class AllPowerLossDelegate : public ICollectionDelegate, public std::enable_shared_from_this<AllPowerLossDelegate>
{
public:
    explicit AllPowerLossDelegate(AllCollection* collection) ;

    const std::vector<int>& getMaterialIds() const override { return m_visible; }
    std::size_t getMaterialCount() const override { return m_visible.size(); }
    bool isEmpty() const override { return m_visible.empty(); }
    bool isFull() const override { return false; }
    bool addMaterialFiles(const std::vector<std::string>&) override { return false; }
    // Stages the ids (false at an id already visible or staged) and posts one coalesced merge.
    bool addMaterials(const std::vector<int>& ids) override;
    bool removeMaterials(const std::vector<int>& ids) override;
    // Both lists emptied, no signal.
    bool clearMaterials() override;
    bool rename(const std::string&) override { return false; }
    void sort() override;

    // Moves the staged ids into the visible list in runs of consecutive positions.
    void mergePendingIds();
    const std::vector<int>& pendingIds() const { return m_pending; }
    void setVisibleIds(std::vector<int> ids) { m_visible = std::move(ids); }

private:
    void insertRun(const std::vector<int>& run, int position, MaterialManager* manager);

    std::vector<int> m_visible;
    std::vector<int> m_pending;
};

class AllPermenantDelegate : public PermanentDelegateBase
{
public:
    using PermanentDelegateBase::PermanentDelegateBase;
    bool addMaterials(const std::vector<int>&) override { return false; }
    bool removeMaterials(const std::vector<int>&) override { return false; }
    bool clearMaterials() override { return false; }
    bool rename(const std::string&) override { return false; }
};

class AllCollection : public Collection
{
    Q_OBJECT
public:
    // Named name (id -2, type 1); shows the ids sorted by shoot time and follows their
    // materials' refreshes.
    AllCollection(const std::string& name, const std::vector<int>& ids);
    ~AllCollection() override;

    const std::vector<int>& getMaterialIds() const override { return m_powerLoss->getMaterialIds(); }
    std::size_t getMaterialCount() const override { return m_powerLoss->getMaterialCount(); }
    bool isEmpty() const override { return m_powerLoss->isEmpty(); }
    bool isFull() const override { return m_powerLoss->isFull(); }
    bool addMaterialFiles(const std::vector<std::string>& paths) override { return m_powerLoss->addMaterialFiles(paths); }
    bool addMaterials(const std::vector<int>& ids) override { return m_powerLoss->addMaterials(ids); }
    bool removeMaterials(const std::vector<int>& ids) override { return m_powerLoss->removeMaterials(ids); }
    bool clearMaterials() override;
    bool rename(const std::string&) override { return false; }
    void sort() override { m_powerLoss->sort(); }
    std::weak_ptr<ICollectionDelegate> getPowerLossDelegate() override { return m_powerLoss; }
    std::weak_ptr<ICollectionDelegate> getPermanentDelegate() override { return m_permanent; }

public slots:
    void onRemanentInfoRefreshed() override;

private:
    std::shared_ptr<AllPowerLossDelegate> m_powerLoss;
    std::shared_ptr<AllPermenantDelegate> m_permanent;
};

// Connects a material's refresh to the collection's re-sort (once per material).
void followMaterialRefresh(MaterialManager* manager, int id, Collection* collection);
// Removes a shown id with the collection's signal pair; false when it is not shown.
bool removeShownId(std::vector<int>& shown, int id, Collection* collection, MaterialManager* manager);
// MaterialManager, or null with the warning "material manager nullptr! :".
MaterialManager* materialManagerOrWarn();
// Whether the id has a Material; otherwise the warning "material nullptr! :" and the id.
bool hasMaterialOrWarn(MaterialManager* manager, int id);
// Sorts a shown list by shoot time.
void sortShownIds(std::vector<int>& shown);
