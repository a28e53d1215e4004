// The palette strip of the palette bar: the palette picture stretched into a band between
// the two handles, on the strip's grey background; the band can be dragged vertically.
#pragma once

#include <QColor>
#include <QLabel>
#include <QPixmap>

namespace Tarvik {

class PseudoColorLabel : public QLabel
{
    Q_OBJECT
public:
    static const QColor kBackground; // RGB (104, 108, 114)

    explicit PseudoColorLabel(QWidget* parent = nullptr);

    // Scales the full picture to the rectangle's size, keeps the rectangle, repaints.
    void setRangeRect(const QRect& rect);
    void rescale();
    QRect rangeRect() const { return m_rangeRect; }
    void setFullPixmap(const QPixmap& pixmap) { m_fullPixmap = pixmap; }
    QPixmap fullPixmap() const { return m_fullPixmap; }
    QPixmap scaledPixmap() const { return m_scaledPixmap; }
    // The colour the strip shows at a point of its own: the scaled picture's pixel inside
    // the band, the background outside it. Read from the picture, never from the screen.
    QColor colorAt(const QPoint& local) const;

signals:
    // The band was dragged: the vertical movement since the last signal.
    void signalMovePosY(int nPosY);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QPoint m_pressPoint;
    QRect m_rangeRect{QPoint(0, 0), QPoint(-1, -1)};
    QPixmap m_fullPixmap;
    QPixmap m_scaledPixmap;
    bool m_dragging = false;
};

} // namespace Tarvik
