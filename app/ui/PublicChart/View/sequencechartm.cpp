/*
 * Holds charts by shared ownership and forwards drawing and the data model to them in the order
 * they were added; the constructor adds the first two. It draws nothing itself and keeps no model
 * of its own.
 */
#include "app/ui/PublicChart/View/sequencechartm.h"

#include "app/ui/PublicChart/View/brokenlinechart.h"

#include <QCoreApplication>

#include <algorithm>

namespace publicchartwork {

SequenceChartM::SequenceChartM() : AbstractChart(nullptr)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("SequenceChartM"));
    resize(987, 158);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    policy.setHorizontalStretch(0);
    policy.setVerticalStretch(0);
    setSizePolicy(policy);
    setMinimumSize(100, 15);
    setMaximumSize(16777215, 16777215);
    setWindowTitle(QCoreApplication::translate("SequenceChartM", "SequenceChartM"));
    addChart(new BrokenLineChart(nullptr));
    addChart(new BrokenLineControlChart);
}

// Takes over the bare pointer, which must not be null, as drawChart calls through it. Adding one
// chart twice would create two independent owners, and both would delete it.
void SequenceChartM::addChart(AbstractChart* chart)
{
    m_children.push_back(std::shared_ptr<AbstractChart>(chart));
}

void SequenceChartM::removeChart(AbstractChart* chart)
{
    const auto it = std::find_if(m_children.begin(), m_children.end(),
                                 [chart](const std::shared_ptr<AbstractChart>& held) { return held.get() == chart; });
    if (it != m_children.end())
        m_children.erase(it);
}

void SequenceChartM::drawChart()
{
    for (const auto& child : m_children)
        child->drawChart();
}

// Reaches the children present at this moment; a chart added later needs the model set again.
void SequenceChartM::setDataModel(SourceDataModel* model)
{
    for (const auto& child : m_children)
        child->setDataModel(model);
}

} // namespace publicchartwork
