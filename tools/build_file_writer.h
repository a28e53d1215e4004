// Writing a file from a build tool: the bytes go to "<name>.part" beside the target, which is
// renamed over the target only once the write is complete, so a failed or interrupted run
// never leaves a cut file under the name the build expects.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace buildtool {

inline bool writeFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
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

} // namespace buildtool
