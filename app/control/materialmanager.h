// Minimal stand-in until the full implementation lands
// The material library's materials.
#pragma once

#include <QObject>

class MaterialManager : public QObject
{
    Q_OBJECT
public:
    MaterialManager();
    ~MaterialManager() override;
    bool loadMaterialsFromDatabase();
};

MaterialManager* findMaterialManager();
