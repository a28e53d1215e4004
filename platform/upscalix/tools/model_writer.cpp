// Writes the two Upscalix model files into every folder named on the command line.
#include "platform/upscalix/upscalix.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

bool writeFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    const std::filesystem::path part = path.string() + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        out.close();
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", part.c_str());
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(part, path, error);
    if (error)
        std::fprintf(stderr, "cannot rename %s: %s\n", part.c_str(), error.message().c_str());
    return !error;
}

} // namespace

int main(int argc, char** argv)
{
    const auto realtime = Upscalix::encodeModel(Upscalix::kRealtimeKernel, Upscalix::kRealtimeSharpening);
    const auto snapshot = Upscalix::encodeModel(Upscalix::kSnapshotKernel, Upscalix::kSnapshotSharpening);
    bool ok = argc > 1;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path dir(argv[i]);
        std::error_code error;
        std::filesystem::create_directories(dir, error);
        ok = writeFile(dir / Upscalix::kRealtimeModelFile, realtime) && ok;
        ok = writeFile(dir / Upscalix::kSnapshotModelFile, snapshot) && ok;
    }
    return ok ? 0 : 1;
}
