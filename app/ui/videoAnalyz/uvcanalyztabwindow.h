// Minimal stand-in until the full implementation lands
// The live camera module tab.
#pragma once

#include "app/ui/standintabwindow.h"

namespace Tarvik {

class UVCAnalyzTabWindow : public StandinTabWindow
{
    Q_OBJECT
public:
    UVCAnalyzTabWindow();
    ~UVCAnalyzTabWindow() override;
};

} // namespace Tarvik
