// The live thermal picture of the connected camera with its temperature rules, a colour bar
// and the temperature texts over the picture. Every arriving frame replaces the picture; the
// colour bar, rule colours and texts are rebuilt only on the live model's sampled frames
// (every fifth) and after a resize. It reports what the user draws, moves, selects and
// deletes, keeps the colour bar in step with the frame's AGC and measures how many pictures
// a second it shows (one-second windows, averaged over the last three). It does no camera,
// file or temperature work itself. GUI thread only.
#pragma once

#include "app/control/usb/usbdevice.h"

#include <QColor>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QSet>
#include <QVector>
#include <QWidget>

#include <cstdint>
#include <functional>

class QAction;
class QHBoxLayout;

namespace BrixControl {
class CMenu;
}

namespace Tarvik {

class MainTakedMaterialModel;
class MeasureItem;
class ParamSettingModel;
class PseudoColorBarWidget;
class UVCAnalyzTabWindow;
class uvcInfraredDiagram;

class UvcPreviewWidget : public QWidget
{
    Q_OBJECT
public:
    explicit UvcPreviewWidget(QWidget* parent = nullptr);
    ~UvcPreviewWidget() override;

    // One-time preparation: scene colours, drops, colour bar buttons, no point tool tip, the
    // menus and the connections. The window is only kept.
    void setTabWindow(UVCAnalyzTabWindow* window);
    UVCAnalyzTabWindow* tabWindow() const { return m_tabWindow; }
    // Null is ignored; the previous model is disconnected.
    void setMaterialModel(MainTakedMaterialModel* model);
    void setParamSettingModel(ParamSettingModel* model);
    // Twice the camera's resolution for the rule geometry and the texts (the stream's
    // super-resolution).
    void setSuperResolution(bool on) { m_superResolution = on; }

    // A new stream: a dark blank picture of the size and the rule items of the parameters,
    // none of them reported as drawn.
    void preparePicture(int width, int height);
    // 0 arrow, 1 point, 2 line, 3 polyline, 4 rectangle, 5 polygon, 6 delete.
    void selectTool(int tool);
    void setScaleMode(int mode);
    void rotate90();
    // The stream stopped: empty picture and model, hidden colour bar, the display rate's
    // window closed.
    void resetView();
    // Closes the display rate's window and forgets the windows measured.
    void closeRateWindow();
    void refreshOverlays();
    void rebuildRuleItems();
    void applyParamSettings();
    void updateTemperatureOverlay();
    QList<MeasureItem*> selectedMeasureItems() const;
    void clearMeasureItems();
    void setEditEnabled(bool enabled);
    void setColorBarReverseEnabled(bool enabled);
    void requestAgcRangeRefresh() { m_forceRange = true; }
    // The colour bar is re-ranged on the next AGC update.
    bool isAgcRangeRefreshPending() const { return m_forceRange; }
    // Moves the items of points, lines, rectangles, polygons and polylines to their rules'
    // geometry for a new picture size.
    void relayoutRuleItems(int width, int height);
    void createRuleItems(int width, int height);
    void createRuleItemsForDevice();

    uvcInfraredDiagram* infraredDiagram() const { return pInfraredDiagram; }
    PseudoColorBarWidget* pseudoColorBar() const { return m_pPseudoColorWidget; }
    QAction* deleteAction() const { return m_deleteAction; }
    QAction* clearAction() const { return m_clearAction; }
    // How often the overlays were refreshed and how many pictures were shown (tests,
    // benchmark).
    int overlayRefreshCount() const { return m_overlayRefreshes; }
    int shownPictureCount() const { return m_picturesShown; }
    // The two foreground texts the overlay set last (the value table and the unit line).
    QPair<QString, QString> overlayTexts() const { return m_overlayTexts; }

    // The clock of the rendering rate, milliseconds since the epoch (null: the real one).
    static void setClockForTests(std::function<qint64()> clock);

signals:
    void signalItemInserted(Tarvik::MeasureItem* pMeasureItem);
    void signalItemInserted(QList<Tarvik::MeasureItem*> itemsQList);
    void signalRuleDeleted(QList<int> itemsIDQList, QSet<Tarvik::muint32> arithRuleIDSet);
    void signalRulePositionModified(Tarvik::MeasureItem* pMeasureItem);
    void signalRulesSelected(QList<Tarvik::MeasureItem*>& lstMeaItems);
    void signalClearAllRules();
    void signalAGCValueChange(double dbBottomValue, double dbTopValue);
    void signalUpdataUvcTimeFrameRate(double dTimeFrameRate);

public slots:
    void onRuleSelected(const QObject* pSender, Tarvik::muint32 uRuleId);
    void onNormalRuleDeleted(QList<int> itemId);
    void onDeleteRule();
    void onAGCValueChanged(double dbBottomValue, double dbTopValue);

private slots:
    void onDataChanged();
    void onParamSettingInited();
    void onRulesSelected();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void updatePaletteBar();
    void updateAgcValues();
    void updatePaletteState();
    void updateRuleColors();
    bool refreshFlag() const;
    // The current camera's resolution, doubled with super-resolution; without a camera the
    // shown picture's size.
    UsbResolution deviceSize() const;
    // The rule items are added without reporting them as drawn.
    template <class Fn>
    void quietly(Fn fn);

    QHBoxLayout* horizontalLayout = nullptr;
    uvcInfraredDiagram* pInfraredDiagram = nullptr;
    PseudoColorBarWidget* m_pPseudoColorWidget = nullptr;

    QColor m_alarmColor = QColor(0xFF0000);
    BrixControl::CMenu* m_ruleMenu = nullptr;
    QAction* m_deleteAction = nullptr;
    BrixControl::CMenu* m_pictureMenu = nullptr;
    QAction* m_clearAction = nullptr;
    QPointer<MainTakedMaterialModel> m_materialModel;
    QPointer<ParamSettingModel> m_paramModel;
    UVCAnalyzTabWindow* m_tabWindow = nullptr;
    QVector<QPair<quint32, quint32>> m_rateHistory;
    int32_t m_windowFrames = 0;
    qint64 m_windowStart = 0;
    qint64 m_lastFrameTime = 0;
    bool m_forceRange = false;
    bool m_superResolution = false;
    int m_overlayRefreshes = 0;
    int m_picturesShown = 0;
    QPair<QString, QString> m_overlayTexts;
};

} // namespace Tarvik
