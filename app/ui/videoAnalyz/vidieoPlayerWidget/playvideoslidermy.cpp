/*
 * Turns mouse positions on a horizontal slider into frame numbers and shows their time in a
 * floating tip. A press runs through frameAt() into the slider value; hovering runs through
 * frameAt() into showTimeTip(), which places both the tip and the marker. The tip is a window of
 * its own, so moves over it come back as screen positions and are mapped to the slider again. Both
 * hover handlers must store m_cursorX before calling showTimeTip(), because the marker is placed
 * from it.
 */
#include "app/ui/videoAnalyz/vidieoPlayerWidget/playvideoslidermy.h"

#include <QCursor>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>

namespace Tarvik {

ToolTipLabel::ToolTipLabel(QWidget* parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("ToolTipLabel"));
    setMouseTracking(true);
    setText(QStringLiteral("00:00:00"));
}

void ToolTipLabel::mouseMoveEvent(QMouseEvent* event)
{
    emit signalMouseMoveXValue(event->globalPos());
    QLabel::mouseMoveEvent(event);
}

PlayVideoSliderToolTipWig::PlayVideoSliderToolTipWig(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PlayVideoSliderToolTipWig"));
    setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    m_label = new ToolTipLabel(this);
    m_label->setStyleSheet(QStringLiteral("QLabel{color:#FFFFFF;background:rgba(30,31,34,220);border-radius:3px;"
                                          "padding:2px 6px;}"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_label);
    // The label fills the whole tip (zero margins), so it receives the mouse moves; this passes
    // its signal on as the tip's own.
    connect(m_label, SIGNAL(signalMouseMoveXValue(QPoint)), this, SIGNAL(signalMouseMoveXValue(QPoint)));
    hide();
}

void PlayVideoSliderToolTipWig::setText(const QString& text)
{
    m_label->setText(text);
    // The size must follow the text here, since showTimeTip() centres the tip by its width right
    // afterwards.
    adjustSize();
}

QString PlayVideoSliderToolTipWig::text() const
{
    return m_label->text();
}

void PlayVideoSliderToolTipWig::mouseMoveEvent(QMouseEvent* event)
{
    emit signalMouseMoveXValue(event->globalPos());
    QWidget::mouseMoveEvent(event);
}

PlayVideoSliderMy::PlayVideoSliderMy(QWidget* parent) : QSlider(Qt::Horizontal, parent)
{
    qRegisterMetaType<mint32>("mint32");
    setObjectName(QStringLiteral("PlayVideoSliderMy"));
    setPageStep(1);
    setMouseTracking(true);
    m_tip = new PlayVideoSliderToolTipWig(this);
    m_tip->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
    m_tip->hide();
    // Once the cursor is over the tip window the slider gets no move events; this link keeps the
    // hover going.
    connect(m_tip, &PlayVideoSliderToolTipWig::signalMouseMoveXValue, this, &PlayVideoSliderMy::onToolTipMove);
    m_marker = new QLabel(this);
    m_marker->setObjectName(QStringLiteral("PlayVideoSliderMarker"));
    m_marker->setGeometry(10, 8, 2, 7);
    // The marker sits next to the cursor and must not take the slider's hover events and clicks.
    m_marker->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_marker->hide();
    connect(this, SIGNAL(sliderMoved(int)), this, SLOT(onSliderMoved(int)));
    connect(this, &QSlider::valueChanged, this, &PlayVideoSliderMy::onValueChanged);
}

PlayVideoSliderMy::~PlayVideoSliderMy()
{
    delete m_tip;
}

// With a width of 505 and a maximum of 1000, x 250 gives frame 500. The last pixels overshoot (x
// 504 gives 1008), so hover callers compare with maximum() and setValue() clamps.
int PlayVideoSliderMy::frameAt(double x) const
{
    const double span = double(width() - 5);
    if (maximum() <= 0 || span <= 0)
        return 0;
    return int(std::lround(x / span * double(maximum())));
}

int PlayVideoSliderMy::hoverPixel(int frame) const
{
    if (maximum() <= 0)
        return 0;
    return int(std::lround(double(frame) / double(maximum()) * double(width() - 5)));
}

int PlayVideoSliderMy::handlePixel() const
{
    if (maximum() <= 0)
        return 0;
    // Truncates where hoverPixel() rounds, so for the same frame the two may differ by one pixel.
    return int(double(value()) / double(maximum()) * double(width() - 5));
}

QString PlayVideoSliderMy::timeText(qint64 milliseconds)
{
    // Part seconds are dropped and negative input counts as 0: 65999 ms gives "01:05", 3725000 ms
    // gives "01:02:05".
    const qint64 seconds = std::max<qint64>(0, milliseconds) / 1000;
    const qint64 hours = seconds / 3600;
    const auto two = [](qint64 v) { return QString::number(v).rightJustified(2, QLatin1Char('0')); };
    const QString minutesSeconds = two(seconds / 60 % 60) + QLatin1Char(':') + two(seconds % 60);
    return hours == 0 ? minutesSeconds : two(hours) + QLatin1Char(':') + minutesSeconds;
}

void PlayVideoSliderMy::showTimeTip(int frame)
{
    m_tip->show();
    const qint64 ms = m_frameRate > 0 ? std::llround(double(frame) * 1000.0 / double(m_frameRate)) : 0;
    m_tip->setText(timeText(ms));
    const int gx = mapToGlobal(QPoint(5, 0)).x();
    const int hover = gx + hoverPixel(frame);
    const int handle = gx + handlePixel();
    // With the handle at pixel 250, a hover left of 249 shows the white marker and one right of
    // 259 the blue one; in between the marker stays hidden.
    if (maximum() > 0 && hover < handle - 1) {
        QPalette palette = m_marker->palette();
        palette.setColor(QPalette::Window, QColor(255, 255, 255, 255));
        m_marker->setPalette(palette);
        m_marker->setAutoFillBackground(true);
        m_marker->show();
    } else if (maximum() > 0 && hover > handle + 9) {
        QPalette palette = m_marker->palette();
        palette.setColor(QPalette::Window, QColor(7, 141, 245, 255));
        m_marker->setPalette(palette);
        m_marker->setAutoFillBackground(true);
        m_marker->show();
    } else {
        m_marker->hide();
    }
    m_tip->move(hover - m_tip->width() / 2, mapToGlobal(QPoint(0, 0)).y() - 30);
    m_marker->move(m_cursorX + 2, 8);
}

void PlayVideoSliderMy::onSliderMoved(int position)
{
    if (position <= maximum())
        showTimeTip(position);
}

void PlayVideoSliderMy::onToolTipMove(QPoint point)
{
    const QPoint local = mapFromGlobal(point);
    if (!rect().contains(local)) {
        hideTip();
        return;
    }
    m_cursorX = local.x();
    const int frame = frameAt(local.x());
    if (frame <= maximum())
        showTimeTip(frame);
}

void PlayVideoSliderMy::onValueChanged(int value)
{
    if (maximum() <= 0)
        return;
    // Runs for value changes made by code as well as by the user, so listeners also follow the
    // position during playback.
    emit signalSliderMouseMove(true, value);
}

void PlayVideoSliderMy::hideTip()
{
    m_tip->hide();
    m_marker->hide();
}

void PlayVideoSliderMy::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        // Set before the base class sees the press, so that its hit test finds the handle at the
        // new place.
        setValue(frameAt(event->pos().x()));
        m_marker->hide();
    }
    QSlider::mousePressEvent(event);
}

void PlayVideoSliderMy::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_pressed = false;
    QSlider::mouseReleaseEvent(event);
}

void PlayVideoSliderMy::mouseMoveEvent(QMouseEvent* event)
{
    // While the left button is down the hover tip is off; sliderMoved updates the tip instead.
    if (rect().contains(event->pos()) && !m_pressed) {
        m_cursorX = event->pos().x();
        const int frame = frameAt(event->pos().x());
        if (frame <= maximum())
            showTimeTip(frame);
    }
    QSlider::mouseMoveEvent(event);
}

void PlayVideoSliderMy::leaveEvent(QEvent* event)
{
    // A leave event also comes when the cursor passes onto the tip window. If it is still within
    // the slider's area, the tip stays.
    if (!rect().contains(mapFromGlobal(QCursor::pos())))
        hideTip();
    QSlider::leaveEvent(event);
}

void PlayVideoSliderMy::wheelEvent(QWheelEvent* event)
{
    // Ignoring the event hands it to the parent widget, and skipping the base class keeps the
    // value unchanged.
    event->ignore();
}

} // namespace Tarvik
