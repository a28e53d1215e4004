// A handle of the palette bar: dragged vertically within limits, reports the movement it
// actually made and the mouse entering or leaving it.
#pragma once

#include <QLabel>
#include <QPixmap>

namespace Tarvik {

class SliderLabel : public QLabel
{
    Q_OBJECT
public:
    explicit SliderLabel(QWidget* parent = nullptr);

    // The rectangle within which the handle's top-left corner may move.
    void setMoveLimits(const QRect& limits);
    QRect moveLimits() const { return m_limits; }
    bool isHovered() const { return m_hovered; }

signals:
    void signalPosChanged(int nMoveY);
    void signalMouseEnter(bool);

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_hovered = false;
    QPoint m_pressPoint;
    QRect m_limits;
    QPixmap m_normal;
    QPixmap m_hover;
};

} // namespace Tarvik
