// The fusion alignment dialog: the user moves and scales the visible picture of an offline
// radiometric picture under its thermal picture until both match. The dialog works on its
// own copy of the material, re-analyses the copy in the fusion show mode in the background
// whenever the user pauses, and on Confirm stores the alignment for the camera in the
// library database. GUI thread only, except the re-analyses (see MatchState).
#pragma once

#include "core/records/imagematch.h"
#include "platform/brixcontrol/brixdialogs.h"

#include <QImage>
#include <QRectF>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

class QGraphicsView;
class QPushButton;

namespace BrixControl {
class CLinkButton;
class CNomalMessage;
} // namespace BrixControl

namespace Quillon {
class GeneralTaskHandle;
}

namespace Tarvik {

struct ImageResolution;
class AdjustFusionScene;
class TakedMaterial;

// Place and scale of the visible picture in scene pixels of the display picture.
struct AlignGeometry
{
    double x = 0;
    double y = 0;
    double scaleHor = 0;
    double scaleVer = 0;
};

// Scales are scale / basic_ratio, the place is the negated offset. False (geometry
// untouched) when basic_ratio, scale_hor or scale_ver is 0.
bool geometryFromMatchParam(const ImageMatchParam& param, AlignGeometry& geometry);
// The inverse, rounded to the nearest integer with halves towards positive infinity; every
// other field of the record keeps its value.
void matchParamFromGeometry(const AlignGeometry& geometry, ImageMatchParam& param);

class AdjustFusionDialog : public BrixControl::CBaseDialogWithBottom
{
    Q_OBJECT
public:
    explicit AdjustFusionDialog(QWidget* parent = nullptr);
    AdjustFusionDialog(TakedMaterial* material, QWidget* parent);
    // Stops the re-analyses: queued ones are cancelled, a running one is waited for
    // without processing events; their notices then do nothing.
    ~AdjustFusionDialog() override;

    // Prepares the dialog for one material (offline radiometric pictures only); once,
    // before exec.
    void setMaterial(TakedMaterial* material);
    // The working copy's alignment (all zero without a copy).
    ImageMatchParam getImageMatchParam() const;
    void setImageMatchParam(const ImageMatchParam& param);

    AdjustFusionScene* scene() const { return m_scene; }
    QGraphicsView* graphicsView() const { return m_view; }

    bool isGeometryInRange(const AlignGeometry& geometry) const;
    bool isScaleInRange(const AlignGeometry& geometry) const;
    // Enables the six zoom and move buttons by what the visible picture can still do.
    void updateControlButtons();
    // Shows the re-analysed picture fully opaque over the visible picture.
    void applyAnalysedImage(const QImage& image, const ImageResolution& resolution);

    // Observation for tests: re-analyses posted and not yet finished, the geometries.
    int pendingMatchAnalyses() const;
    AlignGeometry currentGeometry() const;
    AlignGeometry lastAcceptedGeometry() const;
    // Test hook: called on the worker with the re-analysis' number (1, 2, ... per dialog)
    // when it starts (true) and when it ends (false); the start call may block.
    using MatchAnalysisHook = std::function<void(int sequence, bool started)>;
    static void setMatchAnalysisHook(MatchAnalysisHook hook);

    // What the re-analyses share with the dialog; owned by whoever holds it last.
    struct MatchState;

public slots:
    void onItemChange(QRectF rectf);
    void onImgAnalyzeTimer();
    void onItemChangedTimer();
    void onConfirmBtnClicked();
    void onCancelBtnClicked();
    void onDefaultBtnClicked();
    void onTopBtnClicked();
    void onBottomBtnClicked();
    void onLeftBtnClicked();
    void onRightBtnClicked();
    void onZoomInBtnClicked();
    void onZoomOutBtnClicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // On a worker; the dialog is only used by notices posted to the GUI thread, and only
    // while the state is alive.
    static void runMatchAnalysis(std::shared_ptr<MatchState> state, ImageMatchParam param, int sequence,
                                 AdjustFusionDialog* dialog);
    void buildForm();
    TakedMaterial* copy() const;
    QImage thermalForDisplay(const QImage& image, const ImageResolution& resolution) const;
    void moveVisibleBy(double dx, double dy);
    void restoreLastAccepted();
    void showOutOfRangeMessage();
    // Cancels queued re-analyses and waits for a running one (no events processed).
    void stopMatchAnalyses();

    std::shared_ptr<MatchState> m_state;
    AdjustFusionScene* m_scene = nullptr;
    QGraphicsView* m_view = nullptr;
    QPushButton* m_zoomIn = nullptr;
    QPushButton* m_zoomOut = nullptr;
    QPushButton* m_top = nullptr;
    QPushButton* m_bottom = nullptr;
    QPushButton* m_left = nullptr;
    QPushButton* m_right = nullptr;
    QPushButton* m_confirm = nullptr;
    QPushButton* m_cancel = nullptr;
    BrixControl::CLinkButton* m_default = nullptr;
    QImage m_thermalImage;
    QImage m_visibleImage;
    QTimer m_analysisTimer;
    QTimer m_itemChangedTimer;
    const float m_maxItemScale = 10.0f;
    const float m_minItemScale = 0.1f;
    const float m_adjustingOpacity = 0.7f;
    const float m_resultOpacity = 1.0f;
    double m_minX = 0;
    double m_minY = 0;
    double m_maxScaleHor = 0;
    double m_maxScaleVer = 0;
    int m_firstChange = 1;
    QRectF m_lastRect;
    BrixControl::CNomalMessage* m_message = nullptr;
    int m_sequence = 0;
    std::vector<std::shared_ptr<Quillon::GeneralTaskHandle>> m_tasks;
};

} // namespace Tarvik
