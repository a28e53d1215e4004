// The live camera's temperature-over-time chart: the full x range starts at 15 s and grows by
// half whenever the data fill it, up to six hours; zoom slots for the host's buttons and a
// notice when the model is full.
#pragma once

#include "app/ui/PublicChart/View/linechartbase.h"

#include <QString>

namespace publicchartwork {

class RealTimeChart : public LineChartBase
{
    Q_OBJECT
public:
    explicit RealTimeChart(QWidget* parent = nullptr);

    void drawChart() override;
    // Also connects the model's full signal to onDataIsFull.
    void setDataModel(SourceDataModel* model) override;
    // The two texts of the host's chart description; kept, never shown.
    void setDescriptionTexts(const QString& first, const QString& second);
    double currentRange() const { return m_currentRange; }
    double maxRange() const { return m_maxRange; }

protected slots:
    void onChartUpdateTimer() override;
    void onDataIsFull();

protected:
    bool hasZoomButtons() const override { return true; }

private:
    double m_currentRange = 15.0;
    double m_maxRange = 21600.0;
    QString m_descriptionFirst;
    QString m_descriptionSecond;
};

} // namespace publicchartwork
