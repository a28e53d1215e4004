// The icon list of one section of the collection view: as tall as all its rows (the
// collection view's scroll area is the only one that scrolls), and a press on empty space
// reports that no thumbnail was hit instead of changing the selection.
#pragma once

#include <QListView>

namespace Tarvik {

class MaterialListView : public QListView
{
    Q_OBJECT
public:
    explicit MaterialListView(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;
    // Fixes the height for the model's rows: cells of 176 x 164 plus the spacing, + 16;
    // unchanged when not one column fits.
    void adjustHeight(QAbstractItemModel* model);

signals:
    void signalNoItemSelected();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};

// A transparent cover over a widget for drawing a selection rectangle: presses and hovers go
// through to the widget below, and a drag near the top or bottom edge scrolls the parent.
class MouseDragCoverWidget : public QWidget
{
    Q_OBJECT
public:
    explicit MouseDragCoverWidget(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void onScrollTimer();
    QWidget* childBelow(const QPoint& inParent);

    QPoint ptPress;
    QPoint ptCurrent;
    bool bDragging = false;
    QRect rectLast;
    bool bScrollUp = false;
    bool bScrollDown = false;
    QTimer* pScrollTimer = nullptr;
};

} // namespace Tarvik
