// Picture container reader on arbitrary bytes: full decomposition, identification, the
// single-section readers and the add-data values.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/offline_pic.h"

// The readers run whether or not the full decomposition accepted the bytes, so each must cope with
// damaged input by itself. Their status is ignored.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The limit is the largest int32_t, so the cast below cannot turn the length negative.
    if (size > 0x7FFFFFFF)
        return 0;
    const int32_t length = static_cast<int32_t>(size);
    auto record = std::make_unique<FRAME_LOAD_INFO>();
    (void)Offline_Pic_Decompose_V2(data, length, record.get());
    (void)Sub_Pic_Type_Identification(data, static_cast<uint32_t>(size));

    OFFLINE_AUDIO_REMARK_INFO audio{};
    OFFLINE_TEXT_REMARK_INFO text{};
    uint8_t device[OFFLINE_DEVICE_INFO_LEN] = {};
    OFFLINE_TEMP_CFG cfg{};
    (void)Offline_Pic_Get_Additional_Info(data, length, OFFLINE_ADD_INFO_AUDIO_REMARK, &audio);
    (void)Offline_Pic_Get_Additional_Info(data, length, OFFLINE_ADD_INFO_TEXT_REMARK, &text);
    (void)Offline_Pic_Get_Additional_Info(data, length, OFFLINE_ADD_INFO_DEVICE_INFO, device);
    (void)Offline_Pic_Get_Additional_Info(data, length, OFFLINE_ADD_INFO_TEMP_CFG, &cfg);
    // Steps through the add-data types by number with both ends included; value starts at zero
    // again for each type.
    for (int32_t type = RAW_ADDDATA_ENVIRTEMP; type <= RAW_ADDDATA_LENTEMP; ++type) {
        float value = 0.0f;
        (void)Offline_Pic_Get_Raw_Adddata(data, length, type, &value);
    }
    return 0;
}
