// Writes the two Upscalix model files into every folder named on the command line.
#include "platform/upscalix/upscalix.h"
#include "tools/build_file_writer.h"

#include <filesystem>
#include <string>

int main(int argc, char** argv)
{
    const auto realtime = Upscalix::encodeModel(Upscalix::kRealtimeKernel, Upscalix::kRealtimeSharpening);
    const auto snapshot = Upscalix::encodeModel(Upscalix::kSnapshotKernel, Upscalix::kSnapshotSharpening);
    // With no folder named, ok starts false and the program exits with 1.
    bool ok = argc > 1;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path dir(argv[i]);
        std::error_code error;
        // The error is not tested here; a folder that could not be made shows up when writeFile
        // fails.
        std::filesystem::create_directories(dir, error);
        // The write stands left of && so an earlier failure cannot skip it.
        ok = buildtool::writeFile(dir / Upscalix::kRealtimeModelFile, realtime) && ok;
        ok = buildtool::writeFile(dir / Upscalix::kSnapshotModelFile, snapshot) && ok;
    }
    return ok ? 0 : 1;
}
