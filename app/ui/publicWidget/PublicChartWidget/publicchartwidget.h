// The chart panel of the analysis windows: a header row with the chart selector and a close
// button over two pages, the temperature histogram of the selected rule (page 0) and the
// line temperature curve (page 1, offered only for line and polyline rules). Data come from
// the window's two picture chart models; redraws are posted to the GUI thread's free time,
// one per panel and busy period, and a redraw of a destroyed panel does nothing. A panel
// without models skips every step that needs one. GUI thread only.
#pragma once

#include "core/settings/basesetting.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>

class QHBoxLayout;
class QSpacerItem;
class QStackedWidget;
class QVBoxLayout;

namespace BrixControl {
class CComboBox;
class CIconPushButton;
class CLabel;
} // namespace BrixControl

namespace Tarvik {

class CurveWidget;
class FreqHistogramWidget;
class MainTakedMaterialModel;
class TempCurveModel;
class TempHistogramModel;

class PublicChartWidget : public QWidget
{
    Q_OBJECT
public:
    // Roles of a selector entry: the description, and the rule id its text was made for.
    static constexpr int DescriptionRole = Qt::UserRole;
    static constexpr int RuleIdRole = Qt::UserRole + 1;

    explicit PublicChartWidget(QWidget* parent = nullptr);
    ~PublicChartWidget() override;

    void setMaterialModel(MainTakedMaterialModel* model);
    void setTempHistogramModel(TempHistogramModel* model);
    void setTempCurveModel(TempCurveModel* model);
    // Rebuilds the selector for the current material and rule (only while visible unless
    // forced).
    void updateChartSelector(bool force);
    // The selector rebuilt, then the model of the shown page enabled.
    void refreshCurrentChart();
    // Both models' flags cleared without a signal.
    void disableModels();
    void resetCharts();
    // The posted redraws, run at once.
    void refreshHistogramNow();
    void refreshCurveNow();
    // The keys under which this panel's redraws coalesce.
    QString histogramRefreshKey() const;
    QString curveRefreshKey() const;

    int currentRuleId() const { return m_currentRuleId; }
    BrixControl::CComboBox* chartSelector() const { return m_chartComboBox; }
    BrixControl::CLabel* ruleNameLabel() const { return m_ruleNameLabel; }
    BrixControl::CLabel* spaceLabel() const { return m_labelSpace; }
    BrixControl::CIconPushButton* closeButton() const { return m_closeBtn; }
    BrixControl::CIconPushButton* moreInfoButton() const { return m_moreInfoBtn; }
    QStackedWidget* chartStack() const { return m_chartStack; }
    FreqHistogramWidget* histogramWidget() const { return m_histogramWidget; }
    CurveWidget* curveWidget() const { return m_curveWidget; }

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void signalPointInLineBeHovered(int32_t iRuleID, uint32_t iIndexOfPointInLine);
    void signalPointBeHiden(int32_t iRuleID);
    void signalUpDateChartBtn(bool bChecked);

public slots:
    void onUpdateTempUnit(InternationalSetting::TempUnitEnum previous,
                          InternationalSetting::TempUnitEnum current);
    void onTempHistogramModelDataChanged();
    void onTempCurveDataChanged();
    void onRuleSelected(const QObject* pSender, uint32_t uRuleId);

private slots:
    void onPointBeHover(uint32_t iIndexOfPointInLine);
    void onPointBeHide();
    void onChartSelectedChanged(int index);
    void onDataChanged(const QObject* pSender);

private:
    void setupUi();
    bool isChartable() const;
    void setEntry(int index, const QString& textKey, const QString& descriptionKey, const QString& name);
    void showDescription();
    // The histogram refresh, and the curve refresh unless the selector holds exactly one entry.
    void postRefreshes();

    QPointer<MainTakedMaterialModel> m_materialModel;
    QPointer<TempCurveModel> m_curveModel;
    QPointer<TempHistogramModel> m_histogramModel;
    bool m_selectionReset = false;
    int m_currentRuleId = 0;

    QVBoxLayout* m_verticalLayout = nullptr;
    QHBoxLayout* m_headerLayout = nullptr;
    BrixControl::CLabel* m_ruleNameLabel = nullptr;
    BrixControl::CComboBox* m_chartComboBox = nullptr;
    BrixControl::CIconPushButton* m_moreInfoBtn = nullptr;
    BrixControl::CIconPushButton* m_closeBtn = nullptr;
    QStackedWidget* m_chartStack = nullptr;
    FreqHistogramWidget* m_histogramWidget = nullptr;
    CurveWidget* m_curveWidget = nullptr;
    BrixControl::CLabel* m_labelSpace = nullptr;
};

} // namespace Tarvik
