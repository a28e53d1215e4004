/*
 * Builds the playback controls of the video page and keeps them in step with the video model. User
 * input travels outward: a button, the seek slider or the frame box raises a signal on
 * PlayProgressSlider, and PlayControlBarWidget passes it on as its own signal without touching the
 * player. Model changes travel inward: the bar listens to the model and writes state, rate, total
 * and position into the progress slider. Frames count from 0 in the code and from 1 on screen.
 * When all values are applied together, state comes first, then rate, then total, then position.
 */
#include "app/ui/videoAnalyz/vidieoPlayerWidget/playcontrolbarwidget.h"

#include "app/ui/videoAnalyz/videolength.h"
#include "app/ui/videoAnalyz/videotakedmaterialmodel.h"
#include "app/ui/videoAnalyz/vidieoPlayerWidget/playvideoslidermy.h"
#include "platform/brixcontrol/brixcontrols.h"

#include <QAction>
#include <QHBoxLayout>
#include <QIcon>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QtDebug>

#include <cmath>

// Q_INIT_RESOURCE must be used outside any namespace.
static void initPlayControlResources()
{
    Q_INIT_RESOURCE(playcontrol);
}

namespace Tarvik {

namespace {

// The code travels as the data of the menu action and speedFactor turns it back into a number, so
// the table and that switch have to agree.
struct SpeedEntry
{
    const char* text;
    unsigned code;
};

// The codes do not rise with the speed: 0 to 4 run up to 1x, then 2x is 8 and 16x is 5.
// Renumbering them in menu order would make the 2x entry, as code 5, play at 16.0.
constexpr SpeedEntry kSpeeds[] = {{"1/16x", 0}, {"1/8x", 1}, {"1/4x", 2}, {"1/2x", 3}, {"1x", 4},
                                  {"2x", 8},    {"4x", 7},   {"8x", 6},   {"16x", 5}};

// Both modes get their own picture; without one for Disabled, Qt would derive a greyed version of
// the normal picture.
QIcon actionIcon(const char* normal, const char* disabled)
{
    const QString base = QStringLiteral(":/Editor/Button/Images/Button/");
    QIcon icon;
    icon.addFile(base + QLatin1String(normal), QSize(20, 20), QIcon::Normal);
    icon.addFile(base + QLatin1String(disabled), QSize(20, 20), QIcon::Disabled);
    return icon;
}

BrixControl::CToolButton* toolButton(QWidget* parent, const char* name)
{
    auto* button = new BrixControl::CToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(20, 20);
    button->setIconSize(QSize(20, 20));
    // The widget set's sheet lets its tool buttons shrink to nothing and pads them: in a tight
    // row these lost their width and showed crumbs of their icons. They keep their icon's size.
    button->setStyleSheet(QStringLiteral("min-width: 20px; max-width: 20px; min-height: 20px; max-height: 20px; padding: 0;"));
    button->setAutoRaise(true);
    return button;
}

BrixControl::CLabel* label(QWidget* parent, const char* name, const QString& text)
{
    auto* l = new BrixControl::CLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setMaximumHeight(32);
    l->setText(text);
    return l;
}

QFrame* separator(QWidget* parent, const char* name)
{
    auto* line = new QFrame(parent);
    line->setObjectName(QLatin1String(name));
    line->setFixedSize(1, 12);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setStyleSheet(QStringLiteral("border: 1px solid #979797;"));
    return line;
}

} // namespace

// ---------------------------------------------------------------- progress slider

PlayProgressSlider::PlayProgressSlider(QWidget* parent) : QWidget(parent)
{
    // The resource must be registered before createActions loads icons from it, and the actions
    // must exist before setupForm hands them to the buttons.
    initPlayControlResources();
    setObjectName(QStringLiteral("PlayProgressSlider"));
    createActions();
    setupForm();
}

// Code 4 has no case of its own: it falls to the default together with codes above 8, so an
// unknown code means normal speed.
double PlayProgressSlider::speedFactor(unsigned code)
{
    switch (code) {
    case 0: return 0.0625;
    case 1: return 0.125;
    case 2: return 0.25;
    case 3: return 0.5;
    case 5: return 16.0;
    case 6: return 8.0;
    case 7: return 4.0;
    case 8: return 2.0;
    default: return 1.0;
    }
}

void PlayProgressSlider::createActions()
{
    PlayControlActionEntity& a = m_playControlActionEntity;
    // Passing this as the parent makes the widget own the actions, so they are deleted with it.
    const auto make = [this](const char* name, const char* normal, const char* disabled, const QString& tip) {
        auto* action = new QAction(actionIcon(normal, disabled), QString(), this);
        action->setObjectName(QLatin1String(name));
        action->setToolTip(tip);
        return action;
    };
    a.pPlayAction = make("pPlayAction", "icon_play_nor.svg", "icon_play_dis.svg", tr("PlayVideo"));
    a.pPauseAction = make("pPauseAction", "icon_puase_nor.svg", "icon_puase_dis.svg", tr("Pause"));
    a.pStopAction = make("pStopAction", "icon_stop_nor.svg", "icon_stop_dis.svg", tr("End"));
    a.pPreFrameAction =
        make("pPreFrameAction", "icon_previous_frame.svg", "icon_previous_frame_dis.svg", tr("A frameButton"));
    a.pNextFrameAction = make("pNextFrameAction", "icon_next_frame.svg", "icon_next_frame_dis.svg", tr("Next frameButton"));
    // Play reports a fixed true. Pause and stop pass on the checked value, which is false because
    // these actions are not made checkable.
    connect(a.pPlayAction, &QAction::triggered, this, [this] {
        qDebug() << "m_playControlActionEntity.pPlayAction active";
        emit signalPlayPlay(true);
    });
    connect(a.pPauseAction, &QAction::triggered, this, [this](bool checked) { emit signalPlayPause(checked); });
    connect(a.pStopAction, &QAction::triggered, this, [this](bool checked) { emit signalPlayStop(checked); });
    connect(a.pPreFrameAction, &QAction::triggered, this, &PlayProgressSlider::signalJumpOneFrameBack);
    connect(a.pNextFrameAction, &QAction::triggered, this, &PlayProgressSlider::signalJumpOneFrameFront);
}

void PlayProgressSlider::setupForm()
{
    auto* vertical = new QVBoxLayout(this);
    vertical->setObjectName(QStringLiteral("verticalLayout"));
    vertical->setSpacing(2);
    vertical->setContentsMargins(0, 0, 0, 0);

    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    auto* sliderRow = new QHBoxLayout(frame);
    sliderRow->setObjectName(QStringLiteral("horizontalLayout_3"));
    sliderRow->setSpacing(6);
    sliderRow->setContentsMargins(0, 0, 0, 0);
    m_slider = new PlayVideoSliderMy(frame);
    m_slider->setObjectName(QStringLiteral("pProgressSlider"));
    // This range lasts only until the first setTotalFrames; the bar's constructor causes one at
    // once through resetState.
    m_slider->setRange(0, 100);
    sliderRow->addWidget(m_slider);
    vertical->addWidget(frame);

    auto* frame2 = new QFrame(this);
    frame2->setObjectName(QStringLiteral("frame_2"));
    frame2->setFrameShape(QFrame::StyledPanel);
    frame2->setFrameShadow(QFrame::Raised);
    auto* row = new QHBoxLayout(frame2);
    row->setObjectName(QStringLiteral("horizontalLayout_9"));
    row->setSpacing(12);
    row->setContentsMargins(8, 0, 2, 0);

    // The nested rows are created without a parent and get one from addLayout, so a row that is
    // not added would neither be owned nor place its widgets.
    auto* left = new QHBoxLayout;
    left->setObjectName(QStringLiteral("horizontalLayout_8"));
    left->setSpacing(8);
    auto* buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("horizontalLayout_7"));
    buttons->setSpacing(2);
    m_stopBtn = toolButton(frame2, "pStopBtn");
    m_playOrPauseBtn = toolButton(frame2, "pPlayOrPauseBtn");
    m_backBtn = toolButton(frame2, "pJumpOneFrameBackBtn");
    m_frontBtn = toolButton(frame2, "pJumpOneFrameFrontBtn");
    // A default action supplies the button's icon, tooltip and enabled state and receives its
    // clicks. The play button is later switched between play and pause by setPlayButtonAction; the
    // other three keep the action set here.
    m_stopBtn->setDefaultAction(m_playControlActionEntity.pStopAction);
    m_playOrPauseBtn->setDefaultAction(m_playControlActionEntity.pPlayAction);
    m_backBtn->setDefaultAction(m_playControlActionEntity.pPreFrameAction);
    m_frontBtn->setDefaultAction(m_playControlActionEntity.pNextFrameAction);
    for (QWidget* w : {m_stopBtn, m_playOrPauseBtn, m_backBtn, m_frontBtn})
        buttons->addWidget(w);
    left->addLayout(buttons);

    auto* labels = new QHBoxLayout;
    labels->setObjectName(QStringLiteral("horizontalLayout_4"));
    labels->setSpacing(5);
    auto* times = new QHBoxLayout;
    times->setObjectName(QStringLiteral("horizontalLayout"));
    times->setSpacing(1);
    m_currentTimeLabel = label(frame2, "pCurrentTimeLabel", QStringLiteral("00:00"));
    BrixControl::CLabel* slash = label(frame2, "label_2", QStringLiteral("/"));
    slash->setAlignment(Qt::AlignCenter);
    m_totalTimeLabel = label(frame2, "pTotalTimeLabel", QStringLiteral("00:00"));
    times->addWidget(m_currentTimeLabel);
    times->addWidget(slash);
    times->addWidget(m_totalTimeLabel);
    labels->addLayout(times);
    labels->addWidget(separator(frame2, "line"));
    auto* frames = new QHBoxLayout;
    frames->setObjectName(QStringLiteral("horizontalLayout_2"));
    frames->setSpacing(1);
    m_currentFrameLabel = label(frame2, "pCurrentFrameLabel", QStringLiteral("0"));
    BrixControl::CLabel* slash2 = label(frame2, "label_3", QStringLiteral("/"));
    slash2->setAlignment(Qt::AlignCenter);
    m_totalFrameLabel = label(frame2, "pTotalFrameLabel", QStringLiteral("0"));
    frames->addWidget(m_currentFrameLabel);
    frames->addWidget(slash2);
    frames->addWidget(m_totalFrameLabel);
    labels->addLayout(frames);
    left->addLayout(labels);
    row->addLayout(left);
    row->addStretch(1);

    // The forced frame switch: built, never shown.
    auto* forced = new QHBoxLayout;
    forced->setObjectName(QStringLiteral("horizontalLayout_6"));
    forced->setSpacing(4);
    auto* tipIcon = new QLabel(frame2);
    tipIcon->setObjectName(QStringLiteral("labelTipIcon"));
    tipIcon->setFixedSize(20, 20);
    tipIcon->setPixmap(QIcon(QStringLiteral(":/Editor/Button/Images/Button/tips_ok.svg")).pixmap(20, 20));
    tipIcon->setToolTip(tr("When computer performance fails, it turns on the mandatory frame switch"));
    BrixControl::CLabel* tips = label(frame2, "labelTips", tr("Forcing a frame jumpName"));
    m_skipFrameBtn = new BrixControl::CSwitchControl(frame2);
    m_skipFrameBtn->setObjectName(QStringLiteral("skipFrameBtn"));
    QFrame* forcedLine = separator(frame2, "lineForceSkpFrame");
    forced->addWidget(tipIcon);
    forced->addWidget(tips);
    forced->addWidget(m_skipFrameBtn);
    // The casts give the braced list a single element type, which cannot be deduced from pointers
    // to different classes.
    for (QWidget* w : {static_cast<QWidget*>(tipIcon), static_cast<QWidget*>(tips),
                       static_cast<QWidget*>(m_skipFrameBtn), static_cast<QWidget*>(forcedLine)})
        w->hide();
    row->addLayout(forced);
    row->addWidget(forcedLine);

    m_speedBtn = new BrixControl::CDropDownPushButton(frame2);
    m_speedBtn->setObjectName(QStringLiteral("speedBtn"));
    m_speedBtn->setText(tr("Fix the speedButton"));
    m_speedBtn->setMenu(createSpeedMenu(m_speedBtn));
    row->addWidget(m_speedBtn);
    row->addWidget(separator(frame2, "line_2"));

    auto* jump = new QHBoxLayout;
    jump->setObjectName(QStringLiteral("horizontalLayout_5"));
    jump->setSpacing(2);
    jump->addWidget(label(frame2, "pTotalTimeLabel_3", tr("Assign frameName")));
    auto* gap = new QLabel(frame2);
    gap->setObjectName(QStringLiteral("label"));
    gap->setMaximumWidth(1);
    jump->addWidget(gap);
    m_frameSpinBox = new QSpinBox(frame2);
    m_frameSpinBox->setObjectName(QStringLiteral("pFrameSpinBox"));
    m_frameSpinBox->setMinimumWidth(44); // its height is the style's, as the row's other boxes
    m_frameSpinBox->setFrame(true);
    m_frameSpinBox->setButtonSymbols(QAbstractSpinBox::NoButtons);
    m_frameSpinBox->setKeyboardTracking(true);
    jump->addWidget(m_frameSpinBox);
    m_jumpConfirmBtn = toolButton(frame2, "pJumpConfirmBtn");
    m_jumpConfirmBtn->setIcon(actionIcon("icon_confirm_jump_frame.svg", "icon_confirm_jump_frame_dis.svg"));
    m_jumpConfirmBtn->setToolTip(tr("ConfirmButton"));
    jump->addWidget(m_jumpConfirmBtn);
    row->addLayout(jump);
    vertical->addWidget(frame2);

    // sliderMoved comes only while the user drags the handle, whereas valueChanged follows each
    // change of the value, including a setValue from code. That is why a programmed move also
    // reaches onFrameNoChanged and must be kept from turning into a jump where that is unwanted.
    connect(m_slider, &QSlider::sliderPressed, this, &PlayProgressSlider::signalSliderPressed);
    connect(m_slider, &QSlider::sliderReleased, this, &PlayProgressSlider::signalSliderReleased);
    connect(m_slider, &QSlider::sliderMoved, this, [this](int value) { emit signalMoved(value); });
    connect(m_slider, &QSlider::valueChanged, this, [this](int value) { onFrameNoChanged(value); });
    connect(m_slider, &PlayVideoSliderMy::signalSliderMouseMove, this, &PlayProgressSlider::signalSliderMouseMove);
    connect(m_skipFrameBtn, &QAbstractButton::toggled, this, &PlayProgressSlider::signalDropFrame);
    connect(m_jumpConfirmBtn, &QAbstractButton::clicked, this, &PlayProgressSlider::onConfirmJumpFrame);
    // editingFinished comes on Enter and when the box loses focus, so a typed number also takes
    // effect without the confirm button.
    connect(m_frameSpinBox, &QSpinBox::editingFinished, this, &PlayProgressSlider::onConfirmJumpFrame);
}

// On the call from setupForm the button has no menu yet, so one is created with the button as its
// owner. The caller attaches it with setMenu, after which onDoChangeSpeed and currentSpeed can
// find it through the button.
BrixControl::CMenu* PlayProgressSlider::createSpeedMenu(BrixControl::CDropDownPushButton* button)
{
    auto* menu = qobject_cast<BrixControl::CMenu*>(button->menu());
    if (!menu)
        menu = new BrixControl::CMenu(button);
    menu->setObjectName(QStringLiteral("speedMenu"));
    for (const SpeedEntry& entry : kSpeeds) {
        QAction* action = menu->addAction(QLatin1String(entry.text));
        action->setData(entry.code);
    }
    // This connection is matched by name at run time: onDoChangeSpeed must stay a slot with this
    // exact signature, and renaming it would not stop the build but would leave the menu without
    // effect.
    connect(menu, SIGNAL(triggered(QAction*)), this, SLOT(onDoChangeSpeed(QAction*)));
    return menu;
}

// The result is the whole seconds passed when the frame starts: at 25 frames per second frame 49
// lies at 1960 ms and shows 1 second, frame 50 at 2000 ms shows 2. Without a positive rate the
// time stays at zero, which also avoids dividing by zero.
QString PlayProgressSlider::frameTime(int frame) const
{
    const qint64 ms = m_frameRate > 0 ? std::llround(double(frame) * 1000.0 / double(m_frameRate)) : 0;
    return secondsText(ms / 1000);
}

// With 3725 seconds the long format gives 01:02:05. The short one drops the hours and would give
// 02:05, so it is fit only for lengths below an hour; setTotalFrames picks the format by that
// limit. 90000 seconds give 25:00:00.
QString PlayProgressSlider::secondsText(qint64 seconds) const
{
    const auto two = [](qint64 v) { return QString::number(v).rightJustified(2, QLatin1Char('0')); };
    const QString minutesSeconds = two(seconds / 60 % 60) + QLatin1Char(':') + two(seconds % 60);
    // Hours are counted, not wrapped after a day.
    return m_timeFormat == QLatin1String("mm:ss") ? minutesSeconds
                                                   : two(seconds / 3600) + QLatin1Char(':') + minutesSeconds;
}

// Both buttons depend on where the slider stands in its range, so this has to run after a change
// of the value or of the maximum. With a range of one frame both are disabled.
void PlayProgressSlider::updateStepButtons()
{
    m_backBtn->setEnabled(m_slider->value() > m_slider->minimum());
    m_frontBtn->setEnabled(m_slider->value() < m_slider->maximum());
}

// Takes a number of frames, while the slider holds the last index: 250 frames give a maximum of
// 249, a total label of 250 and a frame box from 1 to 250. The length text uses the rate held at
// this moment.
void PlayProgressSlider::setTotalFrames(int count)
{
    // A count of 0 or less never matches here, since the maximum is at least 0 once set, so a
    // reset always rewrites the labels.
    if (count == m_slider->maximum() + 1)
        return;
    if (count > 0) {
        m_slider->setMaximum(count - 1);
    } else {
        // An empty or unknown total is shown as one frame, so the slider and the frame box keep a
        // valid range: 0 becomes 1, and the model's -1 becomes 0 and is then raised to 1.
        m_slider->setMaximum(0);
        count += 1;
        count = std::max(count, 1);
    }
    // The whole length, as the information panels give it from the file's length field.
    const qint64 length = std::max<qint64>(0, videoLengthSeconds(count, m_frameRate));
    // The total decides the format for the current time as well, so both labels have the same
    // shape.
    m_timeFormat = length < 3600 ? QStringLiteral("mm:ss") : QStringLiteral("hh:mm:ss");
    m_totalTimeLabel->setText(secondsText(length));
    m_totalFrameLabel->setText(QString::number(count));
    m_frameSpinBox->setRange(1, count);
    updateStepButtons();
}

// Negative frames are ignored because the model uses -1 for having no current frame. The label is
// written here, as onFrameNoChanged updates only the time and the step buttons.
void PlayProgressSlider::setCurrentFrame(int frame)
{
    if (frame < 0)
        return;
    // A slider already at 0 sends no valueChanged for setValue(0), so its handler is called
    // directly to cover the first frame.
    if (frame == 0)
        m_slider->onValueChanged(0);
    m_slider->setValue(frame);
    m_currentFrameLabel->setText(QString::number(frame + 1));
}

void PlayProgressSlider::setFrameRate(int rate)
{
    // Only stores the rate. The total time is not worked out again until setTotalFrames runs, and
    // the current time not until the slider value changes.
    m_frameRate = rate;
}

// Runs for user moves and programmed moves alike. The signal sent at the end is what the bar turns
// into a jump request, unless it has cut that link.
void PlayProgressSlider::onFrameNoChanged(mint32 iFrameNo)
{
    m_currentTimeLabel->setText(frameTime(iFrameNo));
    updateStepButtons();
    emit signalValueChanged(iFrameNo);
}

// The box counts from 1 and the signal from 0, so an entry of 25 asks for frame 24. The slider is
// not moved here; it follows once the model reports the new position.
void PlayProgressSlider::onConfirmJumpFrame()
{
    m_frameSpinBox->clearFocus();
    emit signalValueChanged(m_frameSpinBox->value() - 1);
}

void PlayProgressSlider::onDoChangeSpeed(QAction* pAction)
{
    if (!pAction)
        return;
    // The menu's default action doubles as the store for the chosen speed; currentSpeed reads it
    // back from there.
    if (auto* menu = qobject_cast<BrixControl::CMenu*>(m_speedBtn->menu()))
        menu->setDefaultAction(pAction);
    const unsigned code = pAction->data().toUInt();
    const double factor = speedFactor(code);
    // Normal speed shows the general caption instead of the entry's own text: 1x brings the
    // caption back, while 2x, code 8, shows as 2x.
    const bool plain = code == 4 || code > 8;
    m_speedBtn->setText(plain ? tr("Fix the speedButton") : pAction->text());
    emit signalSpeedChanged(factor);
}

// Before a first choice the menu has no default action and the speed is 1.0. resetState does not
// touch the choice, so it carries over to the next video.
double PlayProgressSlider::currentSpeed() const
{
    auto* menu = qobject_cast<BrixControl::CMenu*>(m_speedBtn->menu());
    if (!menu || !menu->defaultAction())
        return 1.0;
    return speedFactor(menu->defaultAction()->data().toUInt());
}

// The old action is taken off first, because setDefaultAction only adds to the button's action
// list and would leave play and pause both attached. The new action also brings its own enabled
// state to the button, so a caller that wants the button disabled must do that afterwards.
void PlayProgressSlider::setPlayButtonAction(QAction* action)
{
    if (QAction* current = m_playOrPauseBtn->defaultAction())
        m_playOrPauseBtn->removeAction(current);
    m_playOrPauseBtn->setDefaultAction(action);
}

void PlayProgressSlider::showPlayAction()
{
    setPlayButtonAction(m_playControlActionEntity.pPlayAction);
}

// Only the ready state enables the widget again after a stop; playing and paused merely swap the
// action and enable the stop button. State 0 and unknown states change nothing.
void PlayProgressSlider::updatePlayState(VideoTakedMaterialModel* model)
{
    if (!model)
        return;
    switch (model->playState()) {
    case VideoTakedMaterialModel::PlayReady:
        resetState(true);
        break;
    case VideoTakedMaterialModel::PlayPlaying:
        setPlayButtonAction(m_playControlActionEntity.pPauseAction);
        m_stopBtn->setEnabled(true);
        break;
    case VideoTakedMaterialModel::PlayPaused:
        showPlayAction();
        m_stopBtn->setEnabled(true);
        break;
    case VideoTakedMaterialModel::PlayFinished: {
        showPlayAction();
        m_stopBtn->setEnabled(true);
        // Moving to the last frame must not look like a user jump, so the slider is silenced. This
        // also keeps onFrameNoChanged from running, which is why the time label and the step
        // buttons are updated by hand below.
        const QSignalBlocker blocker(m_slider);
        setCurrentFrame(m_slider->maximum());
        m_currentTimeLabel->setText(frameTime(m_slider->maximum()));
        updateStepButtons();
        break;
    }
    case VideoTakedMaterialModel::PlayStopped:
        resetState(false);
        break;
    default:
        break;
    }
}

// The play action is set before the enabled states, since setting it would enable the play button
// again. The stop button is off in both cases, as there is nothing to stop until playback starts.
void PlayProgressSlider::resetState(bool enabled)
{
    showPlayAction();
    setEnabled(enabled);
    m_stopBtn->setEnabled(false);
    m_playOrPauseBtn->setEnabled(enabled);
    m_backBtn->setEnabled(enabled);
    m_frontBtn->setEnabled(enabled);
    // This leaves a range of one frame, and its call of updateStepButtons then disables both step
    // buttons, even with enabled set, until a longer total arrives.
    setTotalFrames(0);
    m_slider->onValueChanged(0);
    m_slider->setValue(0);
    // Moving the slider does not write this label, so the number of the first frame is set here.
    m_currentFrameLabel->setText(QStringLiteral("1"));
}

int PlayProgressSlider::maximumFrame() const
{
    return m_slider->maximum();
}

int PlayProgressSlider::currentFrame() const
{
    return m_slider->value();
}

// ---------------------------------------------------------------- bar

PlayControlBarWidget::PlayControlBarWidget(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("PlayControlBarWidget"));
    resize(599, 50);
    setWindowTitle(tr("PlayControlBarWidget"));
    auto* layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout_2"));
    layout->setSpacing(6);
    const QMargins margins = layout->contentsMargins();
    layout->setContentsMargins(margins.left(), 0, margins.right(), 0);
    // The bar's own four buttons are built, kept in m_ownButtons and hidden again below; the ones
    // the user sees belong to the progress slider.
    for (const char* name : {"pStopBtn", "pPlayOrPauseBtn", "pJumpOneFrameBackBtn", "pJumpOneFrameFrontBtn"}) {
        BrixControl::CToolButton* button = toolButton(this, name);
        layout->addWidget(button);
        m_ownButtons << button;
    }
    m_slider = new PlayProgressSlider(this);
    m_slider->setObjectName(QStringLiteral("pPlayProgressSlider"));
    m_slider->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    layout->addWidget(m_slider);
    hideButtons();
    // The reset comes before the connections, so no signal it causes leaves the bar.
    m_slider->resetState(false);

    connect(m_slider, &PlayProgressSlider::signalPlayPlay, this, &PlayControlBarWidget::signalPlayPlay);
    connect(m_slider, &PlayProgressSlider::signalPlayPause, this, &PlayControlBarWidget::signalPlayPause);
    connect(m_slider, &PlayProgressSlider::signalPlayStop, this, &PlayControlBarWidget::signalPlayStop);
    connectJump();
    // Dragging goes out as a move, while a changed slider value or a confirmed frame number goes
    // out as a jump through the link made in connectJump.
    connect(m_slider, &PlayProgressSlider::signalMoved, this, &PlayControlBarWidget::signalPlayMoveTo);
    connect(m_slider, &PlayProgressSlider::signalSliderMouseMove, this, &PlayControlBarWidget::signalSliderMouseMove);
    connect(m_slider, &PlayProgressSlider::signalJumpOneFrameBack, this, &PlayControlBarWidget::signalJumpOneFrameBack);
    connect(m_slider, &PlayProgressSlider::signalJumpOneFrameFront, this,
            &PlayControlBarWidget::signalJumpOneFrameFront);
    connect(m_slider, &PlayProgressSlider::signalSpeedChanged, this, &PlayControlBarWidget::signalSpeedChanged);
    connect(m_slider, &PlayProgressSlider::signalDropFrame, this, &PlayControlBarWidget::signalDropFrame);
}

void PlayControlBarWidget::connectJump()
{
    // The connection is kept so that exactly this link can be cut and made again while a reported
    // position is shown.
    m_jumpLink = connect(m_slider, &PlayProgressSlider::signalValueChanged, this, &PlayControlBarWidget::signalPlayJumpTo);
}

// A null model is ignored and the former one stays attached. Nothing is read from the new model
// here; the bar shows its values as its signals arrive.
void PlayControlBarWidget::setMainTakedMaterialModel(VideoTakedMaterialModel* model)
{
    if (!model)
        return;
    // Dropping the old links first also keeps a second call with the same model from handling its
    // signals twice. The lambdas are covered because they are connected with this as their
    // context.
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    connect(model, &VideoTakedMaterialModel::signalVideoDataChanged, this,
            [this](VideoTakedMaterialModel::VideoDataType kind) { onVideoDataChanged(int(kind)); });
    connect(model, qOverload<const QObject*>(&MainTakedMaterialModel::signalModelDataChanged), this,
            [this] { onModelDataChanged(); });
}

void PlayControlBarWidget::onVideoDataChanged(int kind)
{
    if (!m_model)
        return;
    switch (kind) {
    case VideoTakedMaterialModel::FrameTotal:
        m_slider->setTotalFrames(m_model->frameTotal());
        break;
    case VideoTakedMaterialModel::FrameRate:
        // The model holds -1 while the rate is unknown; skipping it keeps the last usable rate.
        // The seek slider keeps a rate of its own and has to be told separately.
        if (m_model->frameRate() > 0) {
            m_slider->setFrameRate(m_model->frameRate());
            m_slider->seekSlider()->setFrameRate(m_model->frameRate());
        }
        break;
    case VideoTakedMaterialModel::CurrentFrame:
        // A position the player reported never goes back to it as a jump request.
        disconnect(m_jumpLink);
        // Only the jump link is cut, rather than silencing the slider, because the time label and
        // step buttons still have to follow through onFrameNoChanged. The link must be restored
        // right after, or the user's own jumps would no longer get out.
        m_slider->setCurrentFrame(m_model->currentFrame());
        connectJump();
        break;
    case VideoTakedMaterialModel::PlayState:
        m_slider->updatePlayState(m_model);
        break;
    default:
        break;
    }
}

void PlayControlBarWidget::onModelDataChanged()
{
    if (!m_model)
        return;
    if (m_model->isEmpty()) {
        // The reset may pull the slider back to 0, which would pass through the jump link as a
        // request for frame 0. Blocking the bar's own signals stops that while the controls inside
        // still update.
        const QSignalBlocker blocker(this);
        m_slider->resetState(false);
        m_emptied = true;
        return;
    }
    // Later frames also change the model's data; only the first filling after an emptying needs
    // the values read again.
    if (!m_emptied)
        return;
    // An opening empties the model before the video's first picture arrives, after the
    // player has told its state, rate and length: the bar takes them from the model again
    // instead of staying reset (disabled, one frame long).
    m_emptied = false;
    // The order matters: a ready state resets the slider to one frame and would wipe a total set
    // earlier, and the total's time text needs the rate.
    for (const VideoTakedMaterialModel::VideoDataType kind :
         {VideoTakedMaterialModel::PlayState, VideoTakedMaterialModel::FrameRate, VideoTakedMaterialModel::FrameTotal})
        onVideoDataChanged(int(kind));
    // The position comes last because the slider limits a value to its range: frame 10 would end
    // up at 0 while the maximum is still 0.
    if (m_model->currentFrame() >= 0)
        onVideoDataChanged(int(VideoTakedMaterialModel::CurrentFrame));
}

bool PlayControlBarWidget::isPlayEnd() const
{
    // This is also true right after a reset, when position and maximum are both 0.
    return m_slider->currentFrame() == m_slider->maximumFrame();
}

double PlayControlBarWidget::currentSpeed() const
{
    return m_slider->currentSpeed();
}

void PlayControlBarWidget::showPlayAction()
{
    m_slider->showPlayAction();
}

void PlayControlBarWidget::resetPlayControl()
{
    // Only the controls are reset; the model keeps its values, so updatePlayState can bring its
    // play state back.
    m_slider->resetState(false);
}

void PlayControlBarWidget::updatePlayState()
{
    // The model may still be unset here; the slider's method checks for null and then does
    // nothing.
    m_slider->updatePlayState(m_model);
}

void PlayControlBarWidget::hideButtons()
{
    for (BrixControl::CToolButton* button : m_ownButtons)
        button->hide();
}

} // namespace Tarvik
