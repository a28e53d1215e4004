#pragma once
// Runs a benchmark program's rows with their repetitions interleaved in random order, so a
// change of machine load while it runs affects every row alike (later flags override), and
// returns each row's median: its wall time, or the given counter's value.
#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace benchsupport {

using Medians = std::map<std::string, double>;

// Empty when an argument was not understood (it is reported).
inline std::optional<Medians> runInterleavedMedians(int argc, char** argv, const char* counter = nullptr)
{
    class MedianReporter : public benchmark::ConsoleReporter
    {
    public:
        explicit MedianReporter(const char* counter) : m_counter(counter) {}
        void ReportRuns(const std::vector<Run>& runs) override
        {
            for (const Run& r : runs) {
                if (r.run_type != Run::RT_Aggregate || r.aggregate_name != "median")
                    continue;
                if (!m_counter) {
                    medians[r.run_name.function_name] = r.GetAdjustedRealTime();
                } else if (const auto c = r.counters.find(m_counter); c != r.counters.end()) {
                    medians[r.run_name.function_name] = c->second.value;
                }
            }
            ConsoleReporter::ReportRuns(runs);
        }
        Medians medians;

    private:
        const char* m_counter;
    };

    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return std::nullopt;
    MedianReporter reporter(counter);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.medians;
}

} // namespace benchsupport
