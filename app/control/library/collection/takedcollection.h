// The working sets of opened (taken) materials: "WorkCollection" (-6), "ReportCollection"
// (-7) and "BasicReportCollection" (-8), type 6. Minimal working sets until the opening of
// materials into them lands: they hold nothing, refuse additions and answer every entry
// with {1, null}.
#pragma once

#include "app/control/library/collection/collection.h"

#include <string>
#include <utility>
#include <vector>

namespace Tarvik {
class TakedMaterial;
}

class TakedCollection : public Collection
{
    Q_OBJECT
public:
    TakedCollection(int id, const std::string& name);
    ~TakedCollection() override;

    // Always empty: a working set's ids are read through its own operations.
    const std::vector<int>& getMaterialIds() const override;
    std::size_t getMaterialCount() const override { return 0; }
    bool isEmpty() const override { return true; }
    bool isFull() const override { return false; }
    bool addMaterialFiles(const std::vector<std::string>&) override { return false; }
    bool addMaterials(const std::vector<int>&) override { return false; }
    bool removeMaterials(const std::vector<int>&) override { return true; }
    bool clearMaterials() override { return true; }
    bool rename(const std::string&) override { return false; }

    // {kind, material} of an opened material of the set; {1, null} when it holds none.
    std::pair<int, Tarvik::TakedMaterial*> getTakedMaterialEntry(int id) const;
};

class TakedCollectionReport : public TakedCollection
{
    Q_OBJECT
public:
    explicit TakedCollectionReport(const std::string& name);
};
