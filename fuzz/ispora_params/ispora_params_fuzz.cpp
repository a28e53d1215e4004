// Feeds arbitrary bytes to the Ispora layer as a kind-3 parameter set, then runs one frame
// through every call of the frame sequence with whatever settings were taken.
#include "platform/ispora/ispora.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    constexpr int kW = 24, kH = 16;
    Ispora::TestControl::reset(); // keeps the call log (and the leak scan) small
    IFR_ISP_CREATE_PARAM create{kW, kH, 0, 0};
    IFR_MEM_TAB tab[2] = {};
    void* handle = nullptr;
    if (IFR_ISP_GetMemSize(&create, tab) != 0 || IFR_ISP_AllocMemTab(tab, 2) != 0)
        return 0;
    if (IFR_ISP_Create(&create, tab, &handle) == 0) {
        IFR_ISP_SetConfig(handle, 3, data, static_cast<uint32_t>(size));
        std::vector<uint16_t> raw(kW * kH), copy(kW * kH);
        for (size_t i = 0; i < raw.size(); ++i)
            raw[i] = static_cast<uint16_t>(i * 977 + (size > 0 ? data[i % size] * 64 : 0));
        copy = raw;
        std::vector<uint8_t> work(kW * kH), picture(kW * kH), block(16384), detail(kW * kH);
        IFR_ISP_OUTPUT output = {};
        output.work = work.data();
        output.picture = picture.data();
        output.ispBlock = block.data();
        IFR_ISP_INPUT input{kW, kH, raw.data()};
        if (IFR_ISP_Process(handle, &input, 0, &output) == 0) {
            IFR_ISP_INPUT second{kW, kH, copy.data()};
            AGC_RUN(handle, &second, 0, &output);
            DDE_V3_GetRawDetail(handle, raw.data(), detail.data());
            DDE_V3_AddHfDetail(handle, raw.data(), picture.data());
            NR_V2_1_Filter8bit(handle, kH, kW, picture.data());
            for (int32_t key : {528, 529, 530, 531}) {
                IFR_ISP_CONFIG_PAIR pair{key, 0};
                IFR_ISP_GetConfig(handle, 1, &pair, sizeof pair);
            }
        }
    }
    IFR_ISP_FreeMemTab(tab, 2);
    return 0;
}
