// Minimal stand-in until the full implementation lands
// The material library's materials.
#pragma once

#include "app/control/material/mateextenddata.h"

#include <QObject>

#include <string>
#include <vector>

class MaterialManager : public QObject
{
    Q_OBJECT
public:
    MaterialManager();
    ~MaterialManager() override;
    bool loadMaterialsFromDatabase();
    // Refreshes the library record of a material after it changed; the stand-in records
    // the call.
    bool refreshMaterialAfterSave(const std::string& fileName, const Tarvik::MateExtendData& data);

    // Test control of the stand-in: the calls made, and failing the n-th one (1 = the next).
    struct RefreshCall
    {
        std::string fileName;
        Tarvik::MateExtendData data;
    };
    struct TestControl
    {
        static std::vector<RefreshCall> calls();
        static void failNthCall(int n);
        static void reset();
    };
};

MaterialManager* findMaterialManager();
