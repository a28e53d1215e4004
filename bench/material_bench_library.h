// What the library list benchmarks share: the application object made once (offscreen, with
// its context, threads and task processors) and a collection over a fixed id list.
#pragma once

#include "app/control/library/collection/collection.h"
#include "bench/bench_application.h"
#include "core/app/tserver.h"

#include <memory>
#include <utility>
#include <vector>

namespace MaterialBench {

inline Tarvik::TServer& application(const char* name)
{
    return BenchApplication::server(name, QString::fromLatin1(name));
}

class FixedCollection : public Collection
{
public:
    explicit FixedCollection(std::vector<int> ids) : Collection(1, "all", 0, 0, 2), m_ids(std::move(ids)) {}
    const std::vector<int>& getMaterialIds() const override { return m_ids; }
    std::size_t getMaterialCount() const override { return m_ids.size(); }
    bool isEmpty() const override { return m_ids.empty(); }

private:
    std::vector<int> m_ids;
};

} // namespace MaterialBench
