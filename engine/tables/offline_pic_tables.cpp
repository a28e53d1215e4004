/*
 * Answers look-ups over three constant tables by linear scan: picture size by resolution index,
 * range type by camera model text, and limits by range type and range index. A temperature look-up
 * chains the last two: the model text gives a type, which together with the caller's index selects
 * the limits. Only the model table can be replaced, through a shared atomic pointer read each time
 * the table in use is requested. The size, type and limit look-ups return -1 when nothing matches.
 */
#include "engine/tables/offline_pic_tables.h"

#include <atomic>
#include <cstring>

namespace {

// The first two columns agree only up to 4, and look-ups use the second: index 12 gives 384 x 288
// from row 7. Sizes can repeat (indexes 27 and 37 are both 1920 x 1080), so a size does not
// identify one index.
const OFFLINE_RESOLUTION_ROW kResolutions[] = {
    {0, 0, 528, 320},
    {1, 1, 352, 288},
    {2, 2, 176, 120},
    {3, 3, 704, 480},
    {4, 4, 704, 240},
    {5, 6, 320, 240},
    {6, 7, 160, 120},
    {7, 12, 384, 288},
    {8, 15, 400, 300},
    {9, 16, 640, 480},
    {10, 17, 1600, 1200},
    {11, 18, 800, 600},
    {12, 19, 1280, 720},
    {13, 20, 1280, 960},
    {14, 21, 1600, 912},
    {15, 27, 1920, 1080},
    {16, 28, 2560, 1920},
    {17, 30, 2048, 1536},
    {18, 35, 1280, 1024},
    {19, 36, 960, 480},
    {20, 37, 1920, 1080},
    {21, 44, 2592, 2048},
    {22, 45, 3296, 2472},
    {23, 46, 1376, 768},
    {24, 47, 1366, 768},
    {25, 48, 1360, 768},
    {26, 49, 1680, 1050},
    {27, 50, 720, 720},
    {28, 51, 1280, 1280},
    {29, 52, 2048, 768},
    {30, 53, 2048, 2048},
    {31, 54, 2560, 2048},
    {32, 55, 3072, 2048},
    {33, 62, 4000, 3000},
    {34, 63, 4096, 2160},
    {35, 64, 3840, 2160},
    {36, 65, 4000, 2250},
    {37, 66, 3072, 1728},
    {38, 67, 2592, 1944},
    {39, 68, 2464, 1520},
    {40, 69, 1280, 1920},
    {41, 70, 2560, 1440},
    {42, 71, 1024, 1024},
    {43, 72, 160, 128},
    {44, 73, 324, 240},
    {45, 74, 324, 256},
    {46, 75, 336, 256},
    {47, 76, 640, 512},
    {48, 77, 2720, 2048},
    {49, 78, 384, 256},
    {50, 79, 384, 216},
    {51, 80, 320, 256},
    {52, 81, 320, 180},
    {53, 82, 320, 192},
    {54, 83, 512, 384},
    {55, 84, 352, 256},
    {56, 85, 256, 192},
    {57, 86, 640, 360},
    {58, 87, 1920, 1440},
    {59, 88, 2090, 1175},
    {60, 89, 2245, 845},
    {61, 90, 2310, 650},
    {62, 91, 1920, 1200},
    {63, 92, 4064, 3040},
    {64, 93, 3040, 3040},
    {65, 94, 3072, 3040},
    {66, 95, 3072, 1152},
    {67, 96, 2560, 2560},
    {68, 97, 2688, 1536},
    {69, 98, 2688, 1520},
    {70, 99, 1024, 1536},
    {71, 100, 704, 1056},
    {72, 101, 352, 528},
    {73, 102, 1080, 1620},
    {74, 103, 720, 1080},
    {75, 104, 600, 900},
    {76, 105, 300, 450},
    {77, 160, 3264, 2448},
};
static_assert(sizeof(kResolutions) / sizeof(kResolutions[0]) == 78, "resolution table has 78 rows");

// Columns are type, index, low, high. Types 1 and 2 differ only at index 1, where the upper limit
// is 550 or 400.
const OFFLINE_TEMP_RANGE_ROW kTempRanges[] = {
    {0, 0, 30.0f, 45.0f},
    {1, 0, -20.0f, 150.0f},
    {1, 1, 100.0f, 550.0f},
    {2, 0, -20.0f, 150.0f},
    {2, 1, 100.0f, 400.0f},
    {255, 0, 0.0f, 0.0f},
};

// Camera models and their measuring-range type (0, 1 or 2). Add a supported model as a
// row {row number, "model text", 0, range type} above the sentinel; the sentinel row
// (number 255, empty name, range type 3) stays last. No model names have been supplied
// yet, so real models are not found and the reader stores the range 0 / 0.
const OFFLINE_DEVICE_MODEL_ROW kDeviceModels[] = {
    {255, "", 0, 3},
};

const OFFLINE_RESOLUTION_ROW* findResolution(int32_t index)
{
    for (const auto& row : kResolutions) {
        // Both sides are widened to 64 bits so that a negative index stays negative; compared as
        // unsigned 32-bit, -1 would equal 4294967295.
        if (static_cast<int64_t>(row.resolution_index) == static_cast<int64_t>(index))
            return &row;
    }
    return nullptr;
}

} // namespace

namespace offline_pic_tables_detail {
// Kept outside the unnamed namespace because the test hook stores to it from another source file.
std::atomic<const OFFLINE_DEVICE_MODEL_TABLE*> installedModelTable{nullptr};
} // namespace offline_pic_tables_detail

const OFFLINE_RESOLUTION_ROW* Offline_Pic_Resolution_Table(size_t* count)
{
    if (count)
        *count = sizeof(kResolutions) / sizeof(kResolutions[0]);
    return kResolutions;
}

const OFFLINE_TEMP_RANGE_ROW* Offline_Pic_Temp_Range_Table(size_t* count)
{
    if (count)
        *count = sizeof(kTempRanges) / sizeof(kTempRanges[0]);
    return kTempRanges;
}

OFFLINE_DEVICE_MODEL_TABLE Offline_Pic_Device_Model_Table()
{
    // A single load serves both the null test and the dereference, so a concurrent install cannot
    // change the pointer between them.
    if (const OFFLINE_DEVICE_MODEL_TABLE* table = offline_pic_tables_detail::installedModelTable.load())
        return *table;
    return {kDeviceModels, sizeof(kDeviceModels) / sizeof(kDeviceModels[0])};
}

int32_t Offline_Pic_Get_Resolution_Width(int32_t resolution_index)
{
    const OFFLINE_RESOLUTION_ROW* row = findResolution(resolution_index);
    if (!row || row->width == 0)
        return -1;
    return static_cast<int32_t>(row->width);
}

int32_t Offline_Pic_Get_Resolution_Height(int32_t resolution_index)
{
    const OFFLINE_RESOLUTION_ROW* row = findResolution(resolution_index);
    if (!row || row->height == 0)
        return -1;
    return static_cast<int32_t>(row->height);
}

int32_t Offline_Pic_Find_Device_Range_Type(const OFFLINE_DEVICE_MODEL_TABLE& table, const char* model)
{
    if (!model || !table.rows)
        return -1;
    const size_t len = strnlen(model, OFFLINE_DEVICE_MODEL_TEXT_MAX);
    for (size_t i = 0; i < table.count; ++i) {
        const OFFLINE_DEVICE_MODEL_ROW& row = table.rows[i];
        const size_t rowLen = strnlen(row.model, sizeof(row.model));
        // Equal lengths are required first, so a prefix of a model name does not match. An empty
        // text matches the sentinel row and yields type 3, for which there is no temperature
        // range, so the range look-up still ends in -1.
        if (rowLen == len && std::memcmp(row.model, model, len) == 0)
            return static_cast<int32_t>(row.range_type);
    }
    return -1;
}

int32_t Offline_Pic_Get_Temp_Range_In(const OFFLINE_DEVICE_MODEL_TABLE& table, const char* model,
                                      int32_t range_index, float* high, float* low)
{
    if (!high || !low || !model)
        return 32;
    const int32_t type = Offline_Pic_Find_Device_Range_Type(table, model);
    if (type < 0)
        return -1;
    for (const auto& row : kTempRanges) {
        // For example, type 2 with index 1 sets low 100 and high 400, while type 0 with index 1
        // matches no row.
        if (static_cast<int64_t>(row.range_type) == type
            && static_cast<int64_t>(row.range_index) == static_cast<int64_t>(range_index)) {
            *high = row.high;
            *low = row.low;
            return 0;
        }
    }
    return -1;
}

int32_t Offline_Pic_Get_Temp_Range(const char* model, int32_t range_index, float* high, float* low)
{
    return Offline_Pic_Get_Temp_Range_In(Offline_Pic_Device_Model_Table(), model, range_index, high, low);
}
