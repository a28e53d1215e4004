// Minimal stand-in until the full implementation lands
// The video player page as the video manager uses it: the video view, the temperature curve
// (AdvancedSequenceChart), the rule chart panel (PublicChartWidget) and the thumbnail strip;
// messages through a CNomalMessage on the page; the playback requests as signals.
#pragma once

#include <QWidget>

namespace BrixControl {
class CNomalMessage;
}

namespace publicchartwork {
class AdvancedSequenceChart;
}

namespace Tarvik {

class MainTakedMaterialModel;
class ParamSettingModel;
class PublicChartWidget;
class TabWindow;
class ThumbnailWidget;
class VideoTakedMaterialModel;

// The video view of the page (stand-in): shows the current frame's picture.
class VideoPlayWidget : public QWidget
{
    Q_OBJECT
public:
    explicit VideoPlayWidget(QWidget* parent = nullptr);
    void setMaterialModel(MainTakedMaterialModel* model);
    void setParamSettingModel(ParamSettingModel* model) { m_paramModel = model; }
    ParamSettingModel* paramSettingModel() const { return m_paramModel; }
    // Forgets the shown picture.
    void clearView();

signals:
    void signalFilesBeDragedInWork(QList<QUrl>& urls);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    MainTakedMaterialModel* m_model = nullptr;
    ParamSettingModel* m_paramModel = nullptr;
    QImage m_picture;
};

class VideoPlayerWidget : public QWidget
{
    Q_OBJECT
public:
    explicit VideoPlayerWidget(QWidget* parent = nullptr);

    void init(TabWindow* window);
    void setMaterialModel(VideoTakedMaterialModel* model);
    // Takes the parameter model (a previous one is dropped) and hands it to the view.
    void setParamSettingModel(ParamSettingModel* model);

    VideoPlayWidget* videoPlayWidget() const { return m_view; }
    publicchartwork::AdvancedSequenceChart* sequenceChart() const { return m_sequenceChart; }
    PublicChartWidget* chartWidget() const { return m_chartWidget; }
    ThumbnailWidget* thumbnailWidget() const { return m_thumbnails; }
    BrixControl::CNomalMessage* messageWidget() const { return m_message; }

    // The curve of a video with that frame rate and frame total.
    void prepareCurve(int frameRate, int frameTotal);
    // Whether the progress slider stands at its maximum.
    bool isAtLastFrame() const { return false; }
    // The speed chosen in the play control bar.
    double playSpeed() const { return 1.0; }

public slots:
    // Kind 0 success, 1 warning, 2 failure, 3 information.
    void onShowMessage(int kind, const QString& text, bool closable);
    void onTempUnitChanged() {}
    void onLengthUnitChanged() {}
    void onShowOrHideCurve(bool) {}

signals:
    void signalPlayVideo();
    void signalStopVideo();
    void signalPauseVideo();
    void signalJumpTo(int frameNo);
    void signalSpeedChanged(double speed);
    void signalDropFrame(bool drop);
    void signalMoveTo(int frameNo);
    void signalJumpToFrame(double seconds);
    void signalFrameBack();
    void signalFrameFront();
    void signalHideCurve();

private:
    VideoTakedMaterialModel* m_model = nullptr;
    ParamSettingModel* m_paramModel = nullptr;
    VideoPlayWidget* m_view = nullptr;
    publicchartwork::AdvancedSequenceChart* m_sequenceChart = nullptr;
    PublicChartWidget* m_chartWidget = nullptr;
    ThumbnailWidget* m_thumbnails = nullptr;
    BrixControl::CNomalMessage* m_message = nullptr;
};

} // namespace Tarvik
