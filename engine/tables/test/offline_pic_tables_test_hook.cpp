/*
 * Swaps the table pointer atomically; the rows are neither copied nor checked.
 */
#include "engine/tables/test/offline_pic_tables_test_hook.h"

void Offline_Pic_Install_Device_Model_Table_For_Test(const OFFLINE_DEVICE_MODEL_TABLE* table)
{
    offline_pic_tables_detail::installedModelTable.store(table);
}
