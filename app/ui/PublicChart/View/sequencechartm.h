// The composite chart of the plain sequence type: it holds child charts and passes drawing
// and the data model on to each of them, in order.
#pragma once

#include "app/ui/PublicChart/View/abstractchart.h"

#include <memory>
#include <vector>

namespace publicchartwork {

class SequenceChartM : public AbstractChart
{
    Q_OBJECT
public:
    // Builds a broken-line chart and its viewport-control companion, without parents.
    SequenceChartM();

    void addChart(AbstractChart* chart) override;
    // Releases the child (deleted when nobody else holds it); nothing for a foreign chart.
    void removeChart(AbstractChart* chart) override;
    void drawChart() override;
    void setDataModel(SourceDataModel* model) override;

    const std::vector<std::shared_ptr<AbstractChart>>& children() const { return m_children; }

private:
    std::vector<std::shared_ptr<AbstractChart>> m_children;
};

} // namespace publicchartwork
