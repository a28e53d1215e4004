// The program's application object for a benchmark that needs its context: offscreen, with
// the worker pool, the context threads and the task queues started, made on first use and
// kept for the whole run.
#pragma once

#include "core/app/tserver.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdio>
#include <functional>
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

// A benchmark program's main: runs the benchmarks, then calls drop (the run's own state) and
// deletes the top-level widgets left, while the toolkit's statics are still there (widgets and
// an application object destroyed by the exit handlers crash in them). A drop that returns
// false (the run's posted work did not finish) makes the program fail.
inline int runThenDrop(int argc, char** argv, const std::function<bool()>& drop)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const bool dropped = drop();
    if (qApp) {
        QApplication::closeAllWindows();
        QList<QPointer<QWidget>> tops;
        for (QWidget* top : QApplication::topLevelWidgets())
            tops.append(top);
        for (const QPointer<QWidget>& top : tops)
            delete top.data();
    }
    if (!dropped) {
        std::fprintf(stderr, "the benchmarks' posted work did not finish\n");
        return 1;
    }
    return 0;
}

} // namespace BenchApplication
