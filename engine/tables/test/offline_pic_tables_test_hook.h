// Test hook of the look-up tables, linked only into test programs (target
// engine_tables_test_hook): no shipped library carries it.
#pragma once

#include "engine/tables/offline_pic_tables.h"

// Makes the look-ups of the calling program's copy of the tables use `*table` instead of the
// built-in device-model table until called again with null (which restores the built-in
// one). The caller keeps the table and its rows alive while installed.
void Offline_Pic_Install_Device_Model_Table_For_Test(const OFFLINE_DEVICE_MODEL_TABLE* table);
