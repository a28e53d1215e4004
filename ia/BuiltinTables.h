// Constant tables carried by the library: the built-in palettes and the built-in fusion
// parameter archive. The data file BuiltinTables.cpp is written by tools/ia_builtin_tables.cpp
// (see there how to run it); it is checked in and nothing is computed at run time.
#pragma once

#include <cstddef>
#include <cstdint>

namespace OndraSDK {
namespace builtin {

// The tables in the order of the generated data.
enum PaletteTableId : int {
    WhiteHotTable, IceFireTable, RainbowTable, BlackHotTable, RedHotTable, GreenHotTable,
    Mix1Table, Mix2Table, Color1Table, Color2Table, DarkBrownTable, DarkBlueTable,
    IronRed1Table, RainTable, BlueRedTable, BuildingTable, DefaultTable,
    LowAlarmTable, HighAlarmTable, IntervalAlarmTable, InsulationAlarmTable1,
    InsulationAlarmTable2, HumidityTable,
    BaseTemp1221Table, BaseTemp571Table, FireTemp1221Table, FireTemp571Table,
    RescueTemp271Table, RescueTemp171Table,
    PaletteTableCount
};

struct PaletteTable {
    const uint32_t* entries;
    uint32_t count;
};

extern const PaletteTable kPaletteTables[PaletteTableCount];

// A zip archive with one deflated file, VisfuseParam.dat (4332 bytes).
extern const uint8_t kFusionArchive[];
extern const size_t kFusionArchiveSize;

} // namespace builtin
} // namespace OndraSDK
