// JPEG to NV16 into a 640 x 480 destination, then the 4:2:0 conversion of every decoded
// picture; inputs of even length run the scalar paths only, inputs of odd length every
// processor feature (one decoding pass per input keeps the harness fast; both paths are
// fuzzed and every input replays the same way).
#include "platform/cpu/plexa_cpu.h"
#include "engine/jpeg/plexa_jpgd.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The routine reports failures on standard output; keep the run quiet.
    if (!std::freopen("/dev/null", "w", stdout))
        return 0;
    return 0;
}

namespace {

void convertAll(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> copy(data, data + size);
    PlexaJpegStream stream{copy.data(), int32_t(copy.size())};
    PlexaJpegImageInfo info{};
    PlexaJPGD_GetImageInfo(&stream, &info);
    if (info.width > 1024 || info.height > 1024)
        return;
    PlexaMemTab mem[2];
    std::memset(mem, 0, sizeof mem);
    if (PlexaJPGD_GetMemSize(&info, mem) != PLEXA_JPGD_OK || Plexa_AllocMemTab(mem) != 0) {
        Plexa_FreeMemTab(mem, 2);
        return;
    }
    PlexaJpgdHandle h = nullptr;
    if (PlexaJPGD_Create(&info, mem, &h) == PLEXA_JPGD_OK) {
        const size_t planeBytes = ((size_t(info.width) + 31) / 32 * 32) * ((size_t(info.height) + 31) / 32 * 32);
        PlexaJpegOutput out{};
        for (auto& p : out.plane)
            p = static_cast<uint8_t*>(std::malloc(planeBytes));
        std::memcpy(copy.data(), data, size);
        const int32_t st = PlexaJPGD_Process(h, &stream, &out);
        if (st == PLEXA_JPGD_OK || st == PLEXA_JPGD_ERR_CORRUPT) {
            const size_t w = size_t(out.width & ~1);
            const size_t hh = size_t(out.height & ~1);
            std::vector<uint8_t> y(w * hh + 1), u(w * hh / 4 + 1), v(w * hh / 4 + 1);
            uint8_t* dest[3] = {y.data(), u.data(), v.data()};
            PlexaJPGD_ConvertOutput(h, &out, dest);
        }
        for (auto& p : out.plane)
            std::free(p);
    }
    Plexa_FreeMemTab(mem, 2);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 22))
        return 0;
    // The 640 x 480 destination is allocated once: filling a new one for every call would
    // cost more than most decodes.
    static std::vector<uint8_t> dst(2 * 640 * 480);
    plexa_cpu_control::setOverrideMask(size % 2 == 0 ? 0u : 0xFFFFFFFFu);
    decodeJpegToNV16(data, int32_t(size), dst.data(), int32_t(dst.size()));
    convertAll(data, size);
    plexa_cpu_control::clearOverrideMask();
    return 0;
}
