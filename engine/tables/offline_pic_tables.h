// Constant look-up tables of the picture container: standard picture resolutions by index,
// camera models with their measuring-range type, and the measuring ranges themselves.
// Shared by the container engine and the radiometric picture library; no Qt, no state apart
// from the table a test installs (engine/tables/test, linked only into test programs).
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

struct OFFLINE_RESOLUTION_ROW {
    uint32_t row;
    uint32_t resolution_index;
    uint32_t width;
    uint32_t height;
};

struct OFFLINE_DEVICE_MODEL_ROW {
    uint32_t row;
    char model[60];  // zero-terminated
    uint32_t zero;
    uint32_t range_type;
};

struct OFFLINE_TEMP_RANGE_ROW {
    uint32_t range_type;
    uint32_t range_index;
    float low;
    float high;
};

// A view of a device-model table.
struct OFFLINE_DEVICE_MODEL_TABLE {
    const OFFLINE_DEVICE_MODEL_ROW* rows;
    size_t count;
};

// The longest model text that is compared (the device-information field is 64 bytes and
// may lack its terminator).
constexpr size_t OFFLINE_DEVICE_MODEL_TEXT_MAX = 64;

// The 78-row resolution table and the 6-row temperature-range table.
const OFFLINE_RESOLUTION_ROW* Offline_Pic_Resolution_Table(size_t* count);
const OFFLINE_TEMP_RANGE_ROW* Offline_Pic_Temp_Range_Table(size_t* count);

// The device-model table in use: the built-in one, or the one a test installed.
OFFLINE_DEVICE_MODEL_TABLE Offline_Pic_Device_Model_Table();

// Width / height of a resolution index, -1 when the index is not in the table (or its
// size is 0).
int32_t Offline_Pic_Get_Resolution_Width(int32_t resolution_index);
int32_t Offline_Pic_Get_Resolution_Height(int32_t resolution_index);

// Range type of a model text (at most 64 bytes up to the first NUL are compared), or -1.
int32_t Offline_Pic_Find_Device_Range_Type(const OFFLINE_DEVICE_MODEL_TABLE& table, const char* model);

// Measuring range of a model and range index: 0 with *high and *low set; 32 when a
// pointer is null; -1 when the model or the range is not found (outputs untouched).
int32_t Offline_Pic_Get_Temp_Range_In(const OFFLINE_DEVICE_MODEL_TABLE& table, const char* model,
                                      int32_t range_index, float* high, float* low);
// The same over the table in use.
int32_t Offline_Pic_Get_Temp_Range(const char* model, int32_t range_index, float* high, float* low);

namespace offline_pic_tables_detail {
// The device-model table a test installed, null for the built-in one. Only the test hook
// (engine/tables/test) writes it; the shared libraries do not export it.
extern std::atomic<const OFFLINE_DEVICE_MODEL_TABLE*> installedModelTable;
} // namespace offline_pic_tables_detail
