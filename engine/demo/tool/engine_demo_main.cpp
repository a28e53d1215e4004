// engine_demo DRIVER PATH: runs one of the container engine's demonstration drivers and prints
// its status and what it means. Exit code 0 when the driver succeeded, 1 when it failed, 2 for
// a wrong command line; --help prints the usage on standard output.
#include <cstdio>
#include <cstring>

#include "engine/demo/offline_demo.h"

namespace {

void usage(std::FILE* out)
{
    std::fprintf(out,
                 "usage: engine_demo DRIVER PATH\n"
                 "Runs one demonstration driver of the container engine on PATH; its outputs are written\n"
                 "beside PATH. Prints the driver's status (0 on success) and its meaning; exits with 1\n"
                 "when the driver fails.\n"
                 "drivers:\n");
    for (const std::string& name : offline_demo_drivers())
        std::fprintf(out, "  %s\n", name.c_str());
}

bool isDriver(const char* name)
{
    for (const std::string& d : offline_demo_drivers())
        if (d == name)
            return true;
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        usage(stdout);
        return 0;
    }
    if (argc != 3 || !isDriver(argv[1])) {
        if (argc >= 2 && !isDriver(argv[1]))
            std::fprintf(stderr, "engine_demo: no driver named %s\n", argv[1]);
        usage(stderr);
        return 2;
    }
    const OfflineDemoResult r = offline_demo_run(argv[1], argv[2]);
    std::printf("%s: status %d: %s\n", argv[1], int(r.status), r.meaning.c_str());
    return r.status == 0 ? 0 : 1;
}
