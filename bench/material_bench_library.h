// What the library list benchmarks share: the application object made once (offscreen, with
// its context, threads and task processors) and a collection over a fixed id list.
#pragma once

#include "app/control/library/collection/collection.h"
#include "core/app/tserver.h"

#include <memory>
#include <utility>
#include <vector>

namespace MaterialBench {

inline Tarvik::TServer& application(const char* name)
{
    static std::unique_ptr<Tarvik::TServer> app = [name] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char programName[64];
        qstrncpy(programName, name, sizeof programName);
        static char* argv[] = {programName, nullptr};
        auto server = std::make_unique<Tarvik::TServer>(argc, argv, QStringLiteral("CalidrexBench"),
                                                        QString::fromLatin1(name));
        server->createContext();
        server->installApplicationPointer();
        server->startContextThreads();
        Tarvik::TServer::registerFunctionType();
        server->createProcessers();
        return server;
    }();
    return *app;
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
