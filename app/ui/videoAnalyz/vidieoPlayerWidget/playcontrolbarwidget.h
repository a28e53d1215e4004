// The play control bar under the video view: transport buttons, the seek slider, time and
// frame labels, the speed menu and the frame-jump entry. It holds no playback logic: user
// actions become signals, and the bar follows the state the video material model reports.
#pragma once

#include "app/ui/MaterialTakedAnalyze/widgets/mtypes.h"

#include <QFrame>
#include <QPointer>
#include <QWidget>

class QAction;
class QHBoxLayout;
class QSpinBox;

namespace BrixControl {
class CDropDownPushButton;
class CLabel;
class CMenu;
class CSwitchControl;
class CToolButton;
} // namespace BrixControl

namespace Tarvik {

class PlayVideoSliderMy;
class VideoTakedMaterialModel;

struct PlayControlActionEntity
{
    QAction* pPlayAction = nullptr;
    QAction* pPauseAction = nullptr;
    QAction* pStopAction = nullptr;
    QAction* pPreFrameAction = nullptr;
    QAction* pNextFrameAction = nullptr;
};

class PlayProgressSlider : public QWidget
{
    Q_OBJECT
public:
    explicit PlayProgressSlider(QWidget* parent = nullptr);

    // The speed factor of a menu code (codes above 4 run backwards; unknown codes give 1).
    static double speedFactor(unsigned code);

    void setTotalFrames(int count);
    void setCurrentFrame(int frame);
    void setFrameRate(int rate);
    void updatePlayState(VideoTakedMaterialModel* model);
    void resetState(bool enabled);
    double currentSpeed() const;
    void setPlayButtonAction(QAction* action);
    void showPlayAction();
    BrixControl::CMenu* createSpeedMenu(BrixControl::CDropDownPushButton* button);

    int maximumFrame() const;
    int currentFrame() const;
    int frameRate() const { return m_frameRate; }
    QString timeFormat() const { return m_timeFormat; }
    const PlayControlActionEntity& actions() const { return m_playControlActionEntity; }
    PlayVideoSliderMy* seekSlider() const { return m_slider; }

signals:
    void signalSliderPressed();
    void signalSliderReleased();
    void signalMoved(mint32 iFrameNo);
    void signalValueChanged(mint32 iFrameNo);
    void signalSliderMouseMove(bool bShow, mint32 currentNo);
    void signalSpeedChanged(double dbSpeed);
    void signalDropFrame(bool bDropFrame);
    void signalPlayPlay(bool bVisible);
    void signalPlayPause(bool bVisible);
    void signalPlayStop(bool bVisible);
    void signalJumpOneFrameBack();
    void signalJumpOneFrameFront();

private slots:
    void onFrameNoChanged(mint32 iFrameNo);
    void onConfirmJumpFrame();
    void onDoChangeSpeed(QAction* pAction);

private:
    void setupForm();
    void createActions();
    QString frameTime(int frame) const;
    // "mm:ss" or "hh:mm:ss" (the format chosen for the video's length) of whole seconds.
    QString secondsText(qint64 seconds) const;
    void updateStepButtons();

    int m_frameRate = 5;
    QString m_timeFormat = QStringLiteral("mm:ss");
    PlayControlActionEntity m_playControlActionEntity;
    PlayVideoSliderMy* m_slider = nullptr;
    BrixControl::CToolButton* m_stopBtn = nullptr;
    BrixControl::CToolButton* m_playOrPauseBtn = nullptr;
    BrixControl::CToolButton* m_backBtn = nullptr;
    BrixControl::CToolButton* m_frontBtn = nullptr;
    BrixControl::CLabel* m_currentTimeLabel = nullptr;
    BrixControl::CLabel* m_totalTimeLabel = nullptr;
    BrixControl::CLabel* m_currentFrameLabel = nullptr;
    BrixControl::CLabel* m_totalFrameLabel = nullptr;
    BrixControl::CSwitchControl* m_skipFrameBtn = nullptr;
    BrixControl::CDropDownPushButton* m_speedBtn = nullptr;
    QSpinBox* m_frameSpinBox = nullptr;
    BrixControl::CToolButton* m_jumpConfirmBtn = nullptr;
};

class PlayControlBarWidget : public QFrame
{
    Q_OBJECT
public:
    explicit PlayControlBarWidget(QWidget* parent = nullptr);

    void setMainTakedMaterialModel(VideoTakedMaterialModel* model);
    bool isPlayEnd() const;
    double currentSpeed() const;
    void showPlayAction();
    void resetPlayControl();
    void updatePlayState();
    void hideButtons();
    PlayProgressSlider* progressSlider() const { return m_slider; }

    // Follows the bound model (ordinary members, not slots).
    void onVideoDataChanged(int kind);
    void onModelDataChanged();

public slots:
    void onChartMouseMove(bool, int) {}

signals:
    void signalPlayPlay(bool bVisible);
    void signalPlayPause(bool bVisible);
    void signalPlayStop(bool bVisible);
    void signalPlayJumpTo(mint32 iFrameNo);
    void signalPlayMoveTo(mint32 iFrameNo);
    void signalSliderMouseMove(bool bShow, mint32 currentNo);
    void signalJumpOneFrameBack();
    void signalJumpOneFrameFront();
    void signalSpeedChanged(double dbSpeed);
    void signalDropFrame(bool bDropFrame);

private:
    void connectJump();

    QPointer<VideoTakedMaterialModel> m_model;
    // The bar was reset by a model without material: its next material shows the video again.
    bool m_emptied = false;
    QList<BrixControl::CToolButton*> m_ownButtons;
    PlayProgressSlider* m_slider = nullptr;
    QMetaObject::Connection m_jumpLink;
};

} // namespace Tarvik
