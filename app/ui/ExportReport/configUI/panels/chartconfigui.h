// The panels of the chart cells: the curve chart and the histogram chart each draw one rule of
// a radiometric picture of the same page. The panel chooses the picture, then the rule of that
// picture, sizes the cell and, for the histogram, sets the number of bars (2 to 64). The forms
// are filled before they are connected and the selectors are set without signals, so showing
// a panel changes nothing on its cell. GUI thread only.
#pragma once

#include "app/ui/ExportReport/reportCell/configui.h"

#include <memory>

namespace Tarvik {

class RelatedPicSelectWidget;
class RelatedTempRuleSelectWidget;
class Ui_CurveChartItemConfig;
class Ui_HistogramChartConfigUI;

class CurveChartItemConfigUI : public ConfigUI
{
    Q_OBJECT
public:
    explicit CurveChartItemConfigUI(ReportCellItem* cell);
    ~CurveChartItemConfigUI() override;

    // Nothing for a null container.
    void setupUi(QWidget* container) override;
    // The base operation; the form's pointers go with the widgets.
    void clearUi(QWidget* container) override;

public slots:
    // The picture at the index becomes the chart's linked picture (and the page's current
    // one); its first line rule is then chosen and drawn.
    void onRelatePicSelected(int index);
    // The chart draws the rule at the index alone.
    void onRelateRuleSelected(int index);

private:
    void initFromCell();
    void initConnections();

    std::unique_ptr<Ui_CurveChartItemConfig> ui;
};

class HistogramChartConfigUI : public ConfigUI
{
public:
    explicit HistogramChartConfigUI(ReportCellItem* cell);
    ~HistogramChartConfigUI() override;

    void setupUi(QWidget* container) override;
    void clearUi(QWidget* container) override;

    // As the curve panel; the histogram keeps the rule its linking chose.
    void onRelatePicSelected(int index);
    void onRelateRuleSelected(int index);
    // The spin box's value, rounded half up, becomes the group count when it lies in 2..64
    // and differs from the histogram's.
    void onGroupNumberChanged();

private:
    void initFromCell();
    void initConnections();

    std::unique_ptr<Ui_HistogramChartConfigUI> ui;
};

} // namespace Tarvik
