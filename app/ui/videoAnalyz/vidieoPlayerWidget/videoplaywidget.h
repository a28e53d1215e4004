// The picture area of the video player page: the current analysed frame in an infrared
// diagram with the rules of the parameter model as rule items, the colour bar beside it,
// the three feature points, the rule labels and markers and the statistics table over the
// picture. What the user draws, moves, selects and deletes leaves as signals; every change
// the material model announces (once per analysed frame while a video plays) brings the
// picture at once and, coalesced in the GUI thread's idle time, the colours, markers and
// texts. Rule items are created again only when the parameter model is ready or the page
// asks for it. GUI thread only.
#pragma once

#include "app/control/material/rule.h"
#include "app/model/paramsettingmodel.h"
#include "app/ui/MaterialTakedAnalyze/widgets/mtypes.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPair>
#include <QPointF>
#include <QSet>
#include <QUrl>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <utility>

class QAction;
class QHBoxLayout;

namespace BrixControl {
class CMenu;
}

namespace Tarvik {

class DiagramScene;
class InfraredDiagram;
class MainTakedMaterialModel;
class MeasureItem;
class PseudoColorBarWidget;

class VideoPlayWidget : public QWidget
{
    Q_OBJECT
public:
    explicit VideoPlayWidget(QWidget* parent = nullptr);
    ~VideoPlayWidget() override;

    void setMaterialModel(MainTakedMaterialModel* model);
    void setParamSettingModel(ParamSettingModel* model);
    ParamSettingModel* paramSettingModel() const { return m_paramModel; }
    // Scene colours, the rule context menu with the export action, drops, no hover tip and
    // the diagram's signals; called once by the page.
    void initContextMenu(QObject* owner);
    // 0 select and move, 1 point, 2 line, 3 rectangle, 4 polygon, 5 delete.
    void setDrawTool(int tool);
    // Every rule item and temperature-difference line again from the parameter model, then
    // the texts; the re-created items are not reported as drawn.
    void insertAllRules();
    // Colour bar, pens, lines and texts once the GUI thread is idle (coalesced per view).
    void scheduleRefresh();
    void refreshMeasurements();
    void updateRuleTexts(DiagramScene* scene);
    // Back to the empty view: no material (change kind 2), empty picture, hidden bar.
    void clearView();
    void clearRuleItems();
    void createTempDiffRule();
    void editTempDiffRule(int ruleId);

    InfraredDiagram* diagram() const { return pInfraredDiagram; }
    PseudoColorBarWidget* colorBar() const { return m_pPseudoColorWidget; }
    QAction* exportAction() const { return m_exportAction; }
    QColor alarmColor() const { return m_alarmColor; }
    // Counts the runs of refreshMeasurements (tests and the play-path benchmark).
    void setRefreshProbe(std::function<void()> probe) { m_refreshProbe = std::move(probe); }
    // The statistics table and the unit paragraph last written over the picture.
    QPair<QString, QString> foregroundTexts() const { return m_foreground; }

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void signalItemInserted(Tarvik::MeasureItem* pMeasureItem);
    void signalItemInserted(QList<Tarvik::MeasureItem*> itemsQList);
    void signalRuleDeleted(QList<int> itemsIDQList, QSet<muint32> arithRuleIDSet);
    void signalRulePositionModified(Tarvik::MeasureItem* pMeasureItem);
    void signalRulesSelected(QList<Tarvik::MeasureItem*>& lstMeaItems);
    void signalAritRuleDeleted(muint32 uRuleId);
    void signalAritRuleParamChanged(muint32 uRuleId, ArithmeticRuleInfo struParam);
    void signalCreateAritRule(muint32 uRuleId, ArithmeticRuleInfo struParam, Tarvik::ArithmeticRuleKind enumRuleType);
    void signalFilesBeDragedInWork(QList<QUrl>& lstFiles);
    void signalExportTempMetrixCSV(muint32 iRuleID);

public slots:
    void onRuleSelected(const QObject* pSender, muint32 uRuleId);
    void onNormalRuleDeleted(QList<int> itemId);
    void onDataChanged();
    void onParamSettingInited();
    void onRulesSelected();
    void onDeleteDeltaRule(bool bChecked);
    void onEditDeltaRuleAttr(bool bChecked);
    void onExportRuleTempMetricCSV();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void connectDiagramSignals();
    void updateColorBar();
    // Shows the material's palette strip and notes its ends.
    void showStrip();
    // The colours at the top and the bottom of a strip's middle column; {-1, -1} without one.
    static std::pair<int64_t, int64_t> stripEnds(const QImage& strip);
    void updateAgcRange();
    void updateRuleColors();
    void updateTempDiffLines();
    void insertNormalRules();
    void insertTempDiffRules();
    // The rule items placed anew from the parameter model for a picture of another size.
    void placeRuleItemsAgain(const QSize& size);
    bool hasMaterial() const;
    // The pixel end points of a temperature difference; false when they cannot be placed.
    bool tempDiffPoints(const ArithmeticRuleInfo& info, QPointF& first, QPointF& second) const;
    QString tempDiffLabel(const ArithmeticRuleResult& result) const;
    MeasureItem* firstSelectedAritItem() const;
    void forwardInserted(QList<MeasureItem*> items);

    QHBoxLayout* horizontalLayout = nullptr;
    InfraredDiagram* pInfraredDiagram = nullptr;
    PseudoColorBarWidget* m_pPseudoColorWidget = nullptr;
    QColor m_alarmColor = QColor(0xFF0000);
    MainTakedMaterialModel* m_materialModel = nullptr;
    ParamSettingModel* m_paramModel = nullptr;
    QObject* m_owner = nullptr;
    QAction* m_exportAction = nullptr;
    BrixControl::CMenu* m_ruleMenu = nullptr;
    // Items re-created by insertAllRules that the scene may still report as drawn.
    QSet<MeasureItem*> m_recreated;
    std::function<void()> m_refreshProbe;
    QPair<QString, QString> m_foreground;
    // The ends of the strip the colour bar shows.
    std::pair<int64_t, int64_t> m_stripEnds{-1, -1};
};

} // namespace Tarvik
