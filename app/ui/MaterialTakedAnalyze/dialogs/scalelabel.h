// The movable, resizable window of the picture-in-picture dialog: a label inside its parent
// that the mouse drags by its inside, its four edges and its four corners, never leaving its
// limit rectangle and never narrower or lower than a fifth of it. It shows its picture inside
// a white dashed frame. GUI thread only.
#pragma once

#include <QLabel>
#include <QPixmap>
#include <QPoint>
#include <QRect>

namespace Tarvik {

class ScaleLabel : public QLabel
{
    Q_OBJECT
public:
    // Hit zones of a mouse position: 0 outside every zone, 1 inside, 2 left edge, 3 right
    // edge, 4 top edge, 5 top-left corner, 6 top-right corner, 7 bottom edge, 8 bottom-left
    // corner, 9 bottom-right corner.
    enum Zone { None = 0, Inside, Left, Right, Top, TopLeft, TopRight, Bottom, BottomLeft, BottomRight };

    explicit ScaleLabel(QWidget* parent = nullptr);
    ~ScaleLabel() override;

    // The rectangle, in the parent's coordinates, that the label may not leave.
    void setLimitRect(const QRect& rect);
    QRect limitRect() const { return m_limitRect; }
    // Stores the picture and repaints.
    void setImage(const QPixmap& pixmap);
    QPixmap image() const { return m_pixmap; }

    // The zone of a position in the label (grab margin 5; top before bottom, left before right).
    int zoneAt(const QPoint& position) const;
    // The zone stored by the last move without the left button.
    int zone() const { return m_zone; }
    // Smallest width and height the mouse may give the label.
    int minimumWindowWidth() const;
    int minimumWindowHeight() const;

signals:
    // After every move or resize that the mouse makes.
    void signalUpdateImg();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void dragBy(const QPoint& position);
    // The left (top) edge rule: how far that edge may move for a size and its minimum.
    static int edgeStep(int delta, int size, int minimum);

    int m_margin = 5;
    QPoint m_pressPoint;
    QRect m_limitRect;
    int m_zone = None;
    QPixmap m_pixmap;
    double m_minFraction = 0.2;
};

} // namespace Tarvik
