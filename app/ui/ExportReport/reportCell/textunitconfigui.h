// Minimal stand-in until the full implementation lands
// The configuration panels of the text unit and of the text annotation: they name the edited
// cell only; the cells' setters are what the full panels will call.
#pragma once

#include "app/ui/ExportReport/reportCell/configui.h"

namespace Tarvik {

class TextUnitConfigUI : public ConfigUI
{
    Q_OBJECT
public:
    explicit TextUnitConfigUI(ReportCellItem* cell);
    void setupUi(QWidget* container) override;
};

class TextAnnotationConfigUI : public ConfigUIForTable
{
    Q_OBJECT
public:
    explicit TextAnnotationConfigUI(ReportCellItem* cell);
    void setupUi(QWidget* container) override;
};

} // namespace Tarvik
