// Minimal stand-in until the full implementation lands
// The registry of opened materials.
#pragma once

#include <QObject>

class MaterialTakedManager : public QObject
{
    Q_OBJECT
public:
    MaterialTakedManager();
    ~MaterialTakedManager() override;
};
