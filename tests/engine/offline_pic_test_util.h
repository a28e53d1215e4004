// Shared helpers of the picture container tests.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "engine/offline_pic.h"
#include "engine/tables/test/offline_pic_tables_test_hook.h"
#include "tests/fixtures/v1_picture_builder.h"

namespace offline_test {

inline std::unique_ptr<FRAME_LOAD_INFO> newRecord()
{
    return std::make_unique<FRAME_LOAD_INFO>();  // value-initialised: all zero
}

inline int32_t decompose(const v1fix::Bytes& bytes, FRAME_LOAD_INFO* rec)
{
    return Offline_Pic_Decompose_V2(bytes.data(), static_cast<int32_t>(bytes.size()), rec);
}

// Pointer to `skip` bytes into the section `magic` of a built picture.
inline const uint8_t* at(const v1fix::BuiltPicture& pic, const std::string& magic, size_t skip)
{
    return pic.bytes.data() + pic.section.at(magic) + skip;
}

inline bool sameBytes(const void* a, const void* b, size_t n)
{
    return std::memcmp(a, b, n) == 0;
}

// A device-model table with one model per range type, for the range look-ups.
class TestModelTable {
public:
    TestModelTable()
    {
        Offline_Pic_Install_Device_Model_Table_For_Test(&table_);
    }
    ~TestModelTable()
    {
        Offline_Pic_Install_Device_Model_Table_For_Test(nullptr);
    }
    TestModelTable(const TestModelTable&) = delete;
    TestModelTable& operator=(const TestModelTable&) = delete;

private:
    OFFLINE_DEVICE_MODEL_ROW rows_[4] = {
        {0, "MODEL-T0", 0, 0},
        {1, "MODEL-T1", 0, 1},
        {2, "MODEL-T2", 0, 2},
        {255, "", 0, 3},
    };
    OFFLINE_DEVICE_MODEL_TABLE table_{rows_, 4};
};

} // namespace offline_test
