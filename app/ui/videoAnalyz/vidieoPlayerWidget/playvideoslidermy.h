// The seek slider of the video player page: values are 0-based frame numbers; a left click
// puts the value at the clicked frame at once, hovering shows the time of the frame under
// the cursor in a small floating tip above the slider and a 2-pixel marker telling whether
// that point lies before or after the current position; the wheel does nothing.
#pragma once

#include "app/ui/MaterialTakedAnalyze/widgets/mtypes.h"

#include <QLabel>
#include <QSlider>

namespace Tarvik {

// The tip's label: reports mouse moves over it (screen position).
class ToolTipLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ToolTipLabel(QWidget* parent = nullptr);

signals:
    void signalMouseMoveXValue(QPoint point);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
};

// The floating time tip (a frameless tool-tip window with a translucent background).
class PlayVideoSliderToolTipWig : public QWidget
{
    Q_OBJECT
public:
    explicit PlayVideoSliderToolTipWig(QWidget* parent = nullptr);
    void setText(const QString& text);
    QString text() const;

signals:
    void signalMouseMoveXValue(QPoint point);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    ToolTipLabel* m_label = nullptr;
};

class PlayVideoSliderMy : public QSlider
{
    Q_OBJECT
public:
    explicit PlayVideoSliderMy(QWidget* parent = nullptr);
    ~PlayVideoSliderMy() override;

    void setFrameRate(int rate) { m_frameRate = rate; }
    int frameRate() const { return m_frameRate; }
    // Shows the tip with the frame's time above the hover point and places the marker.
    void showTimeTip(int frame);

    PlayVideoSliderToolTipWig* timeTip() const { return m_tip; }
    QLabel* marker() const { return m_marker; }

    // The frame under a local x; the hover and handle pixels of a frame (the left end while
    // the maximum is 0).
    int frameAt(double x) const;
    int hoverPixel(int frame) const;
    int handlePixel() const;
    // "mm:ss" under one hour, else "hh:mm:ss" (hours not wrapped after a day).
    static QString timeText(qint64 milliseconds);

signals:
    void signalSliderMouseMove(bool bShow, mint32 currentNo);

public slots:
    void onValueChanged(int value);

private slots:
    void onSliderMoved(int position);
    void onToolTipMove(QPoint point);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void hideTip();

    PlayVideoSliderToolTipWig* m_tip = nullptr;
    int m_frameRate = 5;
    bool m_pressed = false;
    QLabel* m_marker = nullptr;
    int m_cursorX = 0;
};

} // namespace Tarvik
