// The registry of opened materials: it owns every opened material under an identifier,
// opens paths and library materials (one by one or as batches spread over the worker
// pool), replaces materials by their edited clones and deletes them. It is the application
// object's child named "MaterialTakedManager" and is used on the GUI thread.
//
// Identifiers only grow within a run: a removed material's number is never given to
// another, so windows and reports holding a stale identifier never reach a new material.
#pragma once

#include "app/control/library/records/libraryrecords.h"

#include <QMetaType>
#include <QObject>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Tarvik {

class TakedMaterial;

using takeid = uint32_t;

struct TakedMaterialEntry
{
    int32_t kind = 1; // the material's file kind when registered
    TakedMaterial* material = nullptr;
};

class MaterialTakedManager : public QObject
{
    Q_OBJECT
public:
    // Named "MaterialTakedManager"; registers the signal's types for queued connections.
    MaterialTakedManager();
    // Deletes every held material.
    ~MaterialTakedManager() override;

    // ---- registering (identifier out through the first argument) ----
    // Full opening of a file: alignment rows, keepOriginalState, rule colours, file record
    // (a path material, unmodified), identifier, parked pictures.
    bool addMaterialTaked(takeid& id, const std::string& path);
    // Full opening of a library material; the record's path goes to `path`.
    bool addMaterialTakedById(takeid& id, int libraryId, std::string& path);
    bool addMaterialsTaked(std::vector<takeid>& ids, const std::vector<std::string>& paths);
    bool addMaterialsTaked(std::vector<int>& ids, const std::vector<std::string>& paths);
    bool addMaterialsTakedByIds(std::vector<takeid>& ids, const std::vector<int>& libraryIds);
    bool addMaterialsTakedByIds(std::vector<int>& ids, const std::vector<int>& libraryIds);
    bool addMaterialsTakedSerial(std::vector<takeid>& ids, const std::vector<std::string>& paths);
    bool addMaterialsTakedSerial(std::vector<int>& ids, const std::vector<std::string>& paths);
    bool addMaterialsTakedByIdSerial(std::vector<takeid>& ids, const std::vector<int>& libraryIds);
    bool addMaterialsTakedByIdSerial(std::vector<int>& ids, const std::vector<int>& libraryIds);
    bool addTakedMaterialByPath(takeid& id, const std::string& path);
    bool addLibraryMaterial(takeid& id, int libraryId);
    // Registers a material made elsewhere; refused when its m_MaterialId is set.
    bool insertTakedMaterial(takeid& id, TakedMaterial* material);

    // ---- creating (nothing registered; the caller owns the result) ----
    TakedMaterial* createTakedMaterial(const std::string& path, const std::vector<CustomFusionMatchParam>& rows);
    TakedMaterial* createTakedMaterialFromLibrary(int libraryId);
    // One material per path in path order (null where a file failed or its creation threw),
    // made by the pool's workers and the calling thread, each taking the next path.
    std::vector<TakedMaterial*> createTakedMaterialsParallel(const std::vector<std::string>& paths);
    std::vector<TakedMaterial*> createTakedMaterialsPart(const std::vector<std::string>& paths,
                                                         const std::vector<CustomFusionMatchParam>& rows);
    std::vector<TakedMaterial*> createTakedMaterialsFromLibrary(const std::vector<int>& libraryIds);

    // ---- changing and reading ----
    // The new material stands under the id (parked, kind unchanged); the replaced one is
    // deleted later on the delayed thread.
    bool replaceTakedMaterial(takeid id, TakedMaterial* material);
    bool replaceTakedMaterialAndNotify(takeid id, TakedMaterial* material, const QObject* sender);
    bool setTakedMaterial(takeid id, TakedMaterial* material);
    bool removeTakedMaterial(takeid id);
    bool removeAllTakedMaterials();
    TakedMaterial* getTakedMaterial(takeid id) const;
    TakedMaterialEntry getTakedMaterialEntry(takeid id) const;
    int32_t getMaterialKind(takeid id) const;
    bool hasTakedMaterial(takeid id) const;
    bool isTakedMaterialModified(takeid id) const;
    takeid getTakedMaterialId(const TakedMaterial* material) const;
    // max(largest key, largest identifier ever issued) + 1.
    takeid getNextId() const;
    std::string getLibraryMaterialPath(int libraryId) const;
    std::size_t count() const { return m_materials.size(); }

signals:
    void signalReplaceTakeMaterial(takeid index, TakedMaterial* pNewTakedMaterial, const QObject* pSender = nullptr);

private:
    // Identifier, m_MaterialId, parked pictures when asked, insertion.
    takeid registerMaterial(TakedMaterial* material, bool park = false);
    std::vector<CustomFusionMatchParam> readAlignmentRows() const;
    // createTakedMaterial; an exception becomes null and one failure line.
    TakedMaterial* createGuarded(const std::string& path, const std::vector<CustomFusionMatchParam>& rows);

    std::map<takeid, TakedMaterialEntry> m_materials;
    takeid m_lastIssued = 0;
};

} // namespace Tarvik

Q_DECLARE_OPAQUE_POINTER(Tarvik::TakedMaterial*)
Q_DECLARE_METATYPE(Tarvik::TakedMaterial*)
// The sender of a replacement travels through queued connections too.
Q_DECLARE_METATYPE(const QObject*)

// The name start-up and the picture data use.
using Tarvik::MaterialTakedManager;
