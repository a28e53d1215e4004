// The library view's sections over 10,240 generated materials shot over 365 days: regrouping
// by day (one section proxy per day, each sorted by time) followed by a name filter through
// the section manager, against one stock QSortFilterProxyModel over the same list model,
// sorted by the shooting time and filtered by the same name with a fixed-string filter.
#include "app/control/library/material/materialmanager.h"
#include "app/model/materialInfoListModel/materialinfolistmodel.h"
#include "app/model/proxymodelmanager.h"
#include "bench/material_bench_library.h"

#include <benchmark/benchmark.h>

#include <QSortFilterProxyModel>

#include <memory>

namespace {

constexpr int kMaterials = 10240;

struct Library
{
    Library()
    {
        MaterialBench::application("material_sections");
        manager = new MaterialManager();
        std::vector<int> ids;
        const int64_t first = 1672531200; // 2023-01-01
        for (int i = 1; i <= kMaterials; ++i) {
            Material* material = manager->newMaterial(i, std::string(), 1);
            material->setFileName("IR_" + std::to_string(100000 + i) + (i % 7 == 0 ? "_roof.jpg" : ".jpg"));
            material->setShootTime(time_t(first + int64_t(i) * 365 * 86400 / kMaterials + (i * 7919) % 3600));
            material->setType(2);
            manager->registerMaterial(material);
            ids.push_back(i);
        }
        manager->sortIdList(ids);
        collection = std::make_unique<MaterialBench::FixedCollection>(ids);
        model = std::make_unique<Tarvik::MaterialInfoListModel>();
        model->setCurrentCollection(collection.get());
    }

    MaterialManager* manager = nullptr;
    std::unique_ptr<MaterialBench::FixedCollection> collection;
    std::unique_ptr<Tarvik::MaterialInfoListModel> model;
};

Library& library()
{
    static Library made;
    return made;
}

void BM_Sections_Ours(benchmark::State& state)
{
    Library& lib = library();
    Tarvik::FilterStateData filter;
    filter.enabled = true;
    filter.name = QStringLiteral("roof");
    for (auto _ : state) {
        Tarvik::ProxyModelManager sections(lib.model.get());
        sections.setSortMode(0, 1);
        sections.groupByTime(2, 0);
        sections.setFilterCondition(filter);
        benchmark::DoNotOptimize(sections.totalRowCount());
    }
}
BENCHMARK(BM_Sections_Ours)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Sections_QSortFilterProxyModel(benchmark::State& state)
{
    Library& lib = library();
    for (auto _ : state) {
        QSortFilterProxyModel proxy;
        proxy.setSourceModel(lib.model.get());
        proxy.setSortRole(Tarvik::ShootTimeRole);
        proxy.sort(0, Qt::DescendingOrder);
        proxy.setFilterFixedString(QStringLiteral("roof"));
        benchmark::DoNotOptimize(proxy.rowCount());
    }
}
BENCHMARK(BM_Sections_QSortFilterProxyModel)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
