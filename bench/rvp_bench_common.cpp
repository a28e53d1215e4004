/*
 * Hands the file benchmarks one generated video and the time cat takes to read it. The video lives
 * in a function-local static: the first request for its path or size writes it, later requests
 * reuse it, and its folder goes when the static is destroyed at exit. The warm-up and the cat run
 * both ask for the path, so whichever comes first pays for the generation.
 */
#include "bench/rvp_bench_common.h"

#include "tests/support/rv_fixture/rv_fixture.h"

#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace rvpbench {

namespace {

struct Video {
    // QTemporaryDir replaces the XXXXXX with random characters, so parallel runs get separate
    // folders.
    QTemporaryDir dir{QStringLiteral(CALIDREX_SOURCE_DIR "/build-rvp-bench-XXXXXX")};
    std::string path;
    uint64_t size = 0;
    Video()
    {
        path = dir.filePath("bench.rv").toStdString();
        rvfix::RvSpec spec;
        spec.width = kWidth;
        spec.height = kHeight;
        spec.fps = 25;
        spec.frames = kFrames;
        rvfix::RvLayout layout;
        if (!rvfix::writeRv(path, spec, &layout)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            std::exit(1);
        }
        size = layout.size;
    }
};

Video& video()
{
    static Video v;
    return v;
}

} // namespace

const std::string& videoPath() { return video().path; }
uint64_t videoSize() { return video().size; }

void warmUp()
{
    FILE* f = std::fopen(videoPath().c_str(), "rb");
    std::vector<char> buffer(1 << 20);
    while (f && std::fread(buffer.data(), 1, buffer.size(), f) > 0) {
    }
    if (f)
        std::fclose(f);
}

double catSeconds(int runs)
{
    double best = 1e30;
    for (int r = 0; r < runs; ++r) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        // argv takes writable char pointers, hence the local copies. Asking for the path before
        // the clock starts also keeps a first generation out of the measured time.
        std::string file = videoPath();
        char cat[] = "cat";
        char* argv[] = {cat, file.data(), nullptr};
        const auto start = std::chrono::steady_clock::now();
        pid_t pid = 0;
        int status = 0;
        if (posix_spawnp(&pid, "cat", &actions, nullptr, argv, environ) == 0)
            waitpid(pid, &status, 0);
        // The span covers starting the process and waiting for its exit as well as the reading.
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        posix_spawn_file_actions_destroy(&actions);
        best = std::min(best, s);
    }
    return best;
}

} // namespace rvpbench
