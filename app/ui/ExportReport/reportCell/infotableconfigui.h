// Minimal stand-in until the full implementation lands
// The configuration panels of the information and measurement tables: made with their cells,
// they build no widgets yet.
#pragma once

#include "app/ui/ExportReport/reportCell/configui.h"

namespace Tarvik {

class DeviceInfoConfigUI : public ConfigUIForTable
{
    Q_OBJECT
public:
    explicit DeviceInfoConfigUI(ReportCellItem* cell);
    void setupUi(QWidget* container) override;
};

class InstrumentInfoConfigUI : public ConfigUIForTable
{
    Q_OBJECT
public:
    explicit InstrumentInfoConfigUI(ReportCellItem* cell);
    void setupUi(QWidget* container) override;
};

class PictureInfoConfigUI : public ConfigUIForTable
{
    Q_OBJECT
public:
    explicit PictureInfoConfigUI(ReportCellItem* cell);
    void setupUi(QWidget* container) override;
};

class BiologyInfoConfigUI : public ConfigUIForTable
{
    Q_OBJECT
public:
    explicit BiologyInfoConfigUI(ReportCellItem* cell);
    void setupUi(QWidget* container) override;
};

class ExpertMeasureConfigUI : public ConfigUIForTable
{
    Q_OBJECT
public:
    explicit ExpertMeasureConfigUI(ReportCellItem* cell);
    void setupUi(QWidget* container) override;
};

class GlobalMeasureConfigUI : public ConfigUIForTable
{
    Q_OBJECT
public:
    explicit GlobalMeasureConfigUI(ReportCellItem* cell);
    void setupUi(QWidget* container) override;
};

class AreaResConfigUI : public ConfigUIForTable
{
    Q_OBJECT
public:
    explicit AreaResConfigUI(ReportCellItem* cell);
    void setupUi(QWidget* container) override;
};

} // namespace Tarvik
