// The view of the thumbnail strip, with its empty-strip hint and the process-wide scroll
// position that synchronised strip views share.
#pragma once

#include <QGraphicsView>
#include <QObject>
#include <QRectF>

namespace Tarvik {

// The shared visible area of the strip, in scene coordinates. One instance per process,
// made on first use. GUI thread only.
class ScrollSynchronizer : public QObject
{
    Q_OBJECT
public:
    static ScrollSynchronizer* instance();

    QRectF visibleArea() const { return m_visibleArea; }
    void setVisibleArea(const QRectF& area);
    // How often the area was written (tests).
    int writeCount() const { return m_writes; }

private:
    ScrollSynchronizer() = default;
    QRectF m_visibleArea;
    int m_writes = 0;
};

class FileListView : public QGraphicsView
{
    Q_OBJECT
public:
    explicit FileListView(QWidget* parent = nullptr);

    void setScrollSynchronized();
    bool isScrollSynchronized() const { return m_scrollSynchronized; }
    // The viewport's rectangle in scene coordinates.
    QRectF visibleSceneArea() const;

public slots:
    void onScrollValChanged(int iValue);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void connectScrollBar();
    void disconnectScrollBar();
    void paintEmptyHint();

    bool m_scrollSynchronized = false;
};

} // namespace Tarvik
