// The working sets of opened (taken) materials: "WorkCollection" (-6), "ReportCollection"
// (-7) and "BasicReportCollection" (-8), type 6. A working set keeps the ids that the
// registry of opened materials gave its materials (at most 350 through its own additions)
// and arranges them in groups under sole keys; a material shared by several working sets
// carries a holder count and is released by the last one that lets it go. GUI thread only.
#pragma once

#include "app/control/library/collection/collection.h"
#include "app/control/material/mateextenddata.h"
#include "app/model/materialgroup.h"

#include <QVector>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Tarvik {
class IRTakedMaterial;
class MaterialTakedManager;
class TakedMaterial;
}

using muint32 = uint32_t;
Q_DECLARE_METATYPE(QVector<int>)

class TakedCollection : public Collection
{
    Q_OBJECT
public:
    static constexpr int kMaxTakedIds = 350;
    static constexpr unsigned kNoTakedId = 0xFFFFFFFFu;

    TakedCollection(int id, const std::string& name);
    // Deletes its groups; releases no material (the registry may be gone already).
    ~TakedCollection() override;

    // Always empty: a working set's ids are read through its own operations.
    const std::vector<int>& getMaterialIds() const override;
    std::size_t getMaterialCount() const override { return m_takedIds.size(); }
    bool isEmpty() const override { return m_takedIds.empty(); }
    bool isFull() const override { return m_takedIds.size() == std::size_t(kMaxTakedIds); }
    bool removeMaterials(const std::vector<int>&) override { return true; }
    // Background batches: one free-time step per entry (or group) on the GUI thread, then
    // the end step; each batch takes at most what the limit leaves after the other pending
    // batches. False when the registry is missing or exactly 350 ids are held.
    bool addMaterialFiles(const std::vector<std::string>& paths) override;
    bool addMaterials(const std::vector<int>& libraryIds) override;
    bool addMaterialGroupsByPaths(const std::vector<MaterialGroup*>& groups,
                                  const std::vector<std::vector<std::string>>& paths) override;
    bool addMaterialGroupsByIds(const std::vector<MaterialGroup*>& groups,
                                const std::vector<std::vector<int>>& libraryIds) override;
    // Puts the paths that registered groups hold to the repeated-file handler; false (the
    // group deleted) when none is new.
    bool filterRepeatedPaths(MaterialGroup* group, const std::vector<std::string>& paths);
    // Releases every held material, calls the cleared callback, deletes the groups.
    bool clearMaterials() override;
    bool rename(const std::string&) override { return false; }
    bool hasModifiedMaterial() const override;

    // ---- synchronous additions ----
    bool addMaterialByPath(unsigned& id, const std::string& path);
    bool addMaterialsByPaths(std::vector<int>& ids, const std::vector<std::string>& paths);
    bool addMaterialsByIds(const std::vector<int>& libraryIds);
    bool addMaterialById(unsigned& id, int libraryId);
    bool addMaterialByPathChecked(unsigned& id, const std::string& path);
    bool addLibraryMaterial(unsigned& id, int libraryId);
    bool assignTakedIds(const std::vector<int>& ids);

    // ---- groups ----
    // Replaces everything by these groups under keys 1..n.
    virtual bool setMaterialGroups(const std::vector<MaterialGroup*>& groups);
    MaterialGroup* getMaterialGroup(int soleKey) const;
    int getSoleKey(const MaterialGroup* group) const;
    std::vector<MaterialGroup*> getPictureGroups() const;
    int nextSoleKey() const;
    bool isPathInGroups(const std::string& path) const;
    // Deletes every group and signals signalRemoveAllMaterialGroup.
    void clearMaterialGroups();
    const std::map<int, MaterialGroup*>& materialGroups() const { return m_groups; }

    // ---- ids and materials ----
    bool removeTakedId(unsigned id);
    bool removeTakedIds(const std::vector<unsigned>& ids);
    bool containsTakedId(unsigned id) const;
    const std::vector<int>& takedIds() const { return m_takedIds; }
    Tarvik::TakedMaterial* getTakedMaterial(int id) const;
    // {kind, material} of a held id; {1, null} otherwise.
    std::pair<int, Tarvik::TakedMaterial*> getTakedMaterialEntry(int id) const;
    int getTakedMaterialKind(unsigned id) const;
    // The first held id of that library id (and, for a non-empty path, of that file);
    // kNoTakedId when none.
    unsigned findTakedIdByPath(int libraryId, const std::string& path) const;
    // Shows a library change in the open copy; false without the refreshed callback.
    bool setMaterialRefreshParam(int libraryId, const std::string& path, const Tarvik::MateExtendData& change);
    bool isParsing() const { return m_parsing != 0; }

    // ---- parameter copies between radiometric members (file kinds 2 and 3) ----
    // The global temperature parameters and the rules of a held source go to every other
    // radiometric member, or to one target with the values kept in their bounds first
    // (emissivity 0.01..100, distance 0..10000, temperatures -273..10000, humidity 0..100).
    bool synchThermParamToAll(unsigned sourceId);
    bool synchThermParam(unsigned sourceId, unsigned targetId);
    // The image-processing parameters of a held source, to all radiometric members or to
    // one held target.
    bool synchImgParamToAll(unsigned sourceId);
    bool synchImgParam(unsigned sourceId, unsigned targetId);

    // ---- callbacks ----
    void setSpareCallback(std::function<void()> callback) { m_spareCallback = std::move(callback); }
    void setClearedCallback(std::function<void()> callback) { m_clearedCallback = std::move(callback); }
    void setMaterialRefreshedCallback(std::function<void(unsigned int)> callback)
    {
        m_refreshedCallback = std::move(callback);
    }
    void setRepeatedFileHandler(std::function<bool(const std::vector<std::string>&)> handler)
    {
        m_repeatedFileHandler = std::move(handler);
    }

signals:
    void signalMaterialsBatchParseBegin(muint32 iMaterialsCount);
    void signalMaterialParseStart(muint32 iCurrentMaterialNumb);
    void signalMaterialParseFinish(muint32 takedID, bool isFailed);
    void signalMaterialsBatchParseEnd(muint32 iSuccessedCount);
    void signalSingleMaterialParse(muint32 iMaterialsCount);
    void signalRepeatFile(std::string strPath);
    void signalAddEnd(muint32 iSuccessCount);
    void signalMaterialGroupParseFinish(int iSoleKey);
    void signalRemoveMaterialGroup(int iSoleKey);
    void signalRemoveAllMaterialGroup();
    void signalMaterialGroupchanged(QVector<int> soleKeyVect);

public slots:
    void onRemoveMaterialGroupToCollection(int iSoleKey);
    void onRemoveAllMaterialGroupToCollection();

protected:
    // Called before a group object is deleted (the report set forgets it too).
    virtual void groupDeleted(MaterialGroup*) {}
    void registerGroup(int key, MaterialGroup* group) { m_groups[key] = group; }
    // Deletes every group (groupDeleted first for each) and empties the map.
    void deleteAllGroups();
    // Lowers the holder count; the registry releases the material at 0. False when that fails.
    static bool releaseMaterial(Tarvik::MaterialTakedManager* registry, unsigned id);
    static std::size_t takedIdsOf(const std::vector<MaterialGroup*>& groups);
    std::vector<int> m_takedIds;

private:
    struct Batch;
    // Applies (source, target) to every other radiometric member; false when the source is
    // not a held radiometric member.
    bool forOtherRadiometricMembers(unsigned sourceId,
                                    const std::function<void(const Tarvik::IRTakedMaterial&, Tarvik::IRTakedMaterial&)>& apply);
    bool roomFor(std::size_t count) const;
    void appendNew(const std::vector<int>& ids);
    bool batchRefused() const;
    std::shared_ptr<Batch> startBatch(std::size_t count);
    void postStep(std::function<void(TakedCollection*)> step);
    void postEndStep(const std::shared_ptr<Batch>& batch);
    // One entry of a single batch: opened by path or library id.
    void runSingleStep(const std::shared_ptr<Batch>& batch, int index, const std::string& path, int libraryId);
    void refuseSingleStep(int index, const std::string& what);
    void runGroupStep(const std::shared_ptr<Batch>& batch, MaterialGroup* group, int index,
                      const std::vector<std::string>& paths, const std::vector<int>& libraryIds);
    void askRepeated(std::vector<std::string> repeated);
    template <class Entry>
    bool addGroups(const std::vector<MaterialGroup*>& groups, const std::vector<std::vector<Entry>>& lists);
    static void reportFailure(const std::string& what, const char* suffix = "");

    std::map<int, MaterialGroup*> m_groups;
    int m_successCount = 0;
    std::function<void()> m_spareCallback;
    std::function<void()> m_clearedCallback;
    std::function<void(unsigned int)> m_refreshedCallback;
    std::function<bool(const std::vector<std::string>&)> m_repeatedFileHandler;
    int m_parsing = 0;
    int m_processedCount = 0;
    int m_activeBatches = 0;
    // Materials that pending steps of running batches will open.
    int m_promised = 0;
};

class TakedCollectionReport : public TakedCollection
{
    Q_OBJECT
public:
    explicit TakedCollectionReport(const std::string& name);
    ~TakedCollectionReport() override;

    bool resetMaterialGroups(const std::vector<MaterialGroup*>& groups);
    // Keys next + 1 + 2j in the group map, next + 2 + 2j among the appended groups.
    bool appendMaterialGroups(const std::vector<MaterialGroup*>& groups);
    void addPathReference(const std::string& path);
    std::vector<MaterialGroup*> getAllMaterialGroups() const;
    // Forgets which groups were appended (they stay in the collection): the next append starts
    // a new list.
    void clearAppendedMaterialGroups() { m_appended.clear(); }
    ReportMaterialUrl getReportMaterialUrl(const QString& path) const;
    // Drops the groups only: no release, the taken ids kept, no callback, no signal.
    bool clearMaterials() override;
    const std::map<std::string, int>& pathUseCounts() const { return m_pathUses; }

protected:
    void groupDeleted(MaterialGroup* group) override;

private:
    std::map<std::string, int> m_pathUses;
    std::map<int, MaterialGroup*> m_appended;
    int m_totalMaterials = 0;
};

// The application object's child "MaterialTakedManager"; null when there is none.
Tarvik::MaterialTakedManager* findTakedManager();
