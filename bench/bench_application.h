// The program's application object for a benchmark that needs its context: offscreen, with
// the worker pool, the context threads and the task queues started, made on first use and
// kept for the whole run.
#pragma once

#include "core/app/tserver.h"

#include <QString>

#include <memory>
#include <string>

namespace BenchApplication {

// The server of the run; the names count only on the first call.
inline Tarvik::TServer& server(const char* program, const QString& applicationName)
{
    static std::unique_ptr<Tarvik::TServer> app = [&] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static std::string name = program;
        static char* argv[] = {name.data(), nullptr};
        auto made = std::make_unique<Tarvik::TServer>(argc, argv, QStringLiteral("CalidrexBench"), applicationName);
        made->createContext();
        made->installApplicationPointer();
        made->startContextThreads();
        Tarvik::TServer::registerFunctionType();
        made->createProcessers();
        return made;
    }();
    return *app;
}

} // namespace BenchApplication
