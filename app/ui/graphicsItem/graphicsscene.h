// The base of the program's scenes (rule scene, report scene, fusion alignment): no item
// index, one watched view whose resizes reach onViewResized after the resize was handled,
// right-button presses ignored, and the scene width of a number of view pixels.
#pragma once

#include <QGraphicsScene>
#include <QPointer>

class QGraphicsView;

namespace Tarvik {

class GraphicsScene : public QGraphicsScene
{
    Q_OBJECT
public:
    explicit GraphicsScene(QObject* parent = nullptr);

    QGraphicsView* view() const;
    // Makes this the view's scene and watches the view's resizes.
    void setView(QGraphicsView* view);
    // Runs on a later turn of the event loop after the watched view was resized.
    virtual void onViewResized();

    // The scene width that shows as that many device pixels in the view; without a view the
    // pixel count.
    static double scaledPenWidth(const QGraphicsView* view, int pixels);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;

private:
    // The view, and a guard that tells when it is gone (kept as a QObject: the filter also
    // sees events of a view that is being destroyed).
    QGraphicsView* m_view = nullptr;
    QPointer<QObject> m_viewGuard;
};

} // namespace Tarvik
