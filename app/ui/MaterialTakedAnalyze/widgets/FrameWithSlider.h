// A frame with a "transparency" label, a help button and a slider from 0 to 100, which
// shows itself while the mouse is over it or over the area just above it.
#pragma once

#include <QFrame>

class QGridLayout;

namespace BrixControl {
class CIconPushButton;
class CLabel;
class CSlider;
} // namespace BrixControl

namespace Tarvik {

class FrameWithSlider : public QFrame
{
    Q_OBJECT
public:
    explicit FrameWithSlider(QWidget* parent = nullptr);

    // Clamped to 0..100.
    void setSliderValue(int value);
    int sliderValue() const;
    void setLabelText(const QString& text);
    void setHelpTip(const QString& text);
    QString helpTip() const { return m_helpTip; }
    void resetSliderRange();

    // The area above the frame (as wide as the parent) in which the mouse shows the frame.
    QRect hotArea() const;
    // Shows the frame when the global position lies in the hot area or on the frame, hides
    // it otherwise (nothing without a parent widget).
    void followMouse(const QPoint& globalPos);

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void signalSliderChanged(int iSliderValue);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void showHelpTip();

    QString m_helpTip;
    BrixControl::CLabel* m_label = nullptr;
    BrixControl::CIconPushButton* m_helpButton = nullptr;
    BrixControl::CSlider* m_slider = nullptr;
};

} // namespace Tarvik
