// The report editor's page view: shows the editor's report scene at a fixed scale that makes a
// page 928 pixels wide, fits the scene rectangle to the page shown (8 view pixels above and
// below), relays the scene's current-cell signal, scrolls while a drag hovers in its 30-pixel
// top or bottom band, lets a press on empty space go nowhere, and paints a hint while there is
// no report at all. GUI thread only.
#pragma once

#include <QGraphicsView>
#include <QPointer>
#include <QRectF>
#include <QTransform>

namespace Tarvik {

class AutoScroller;
class ReportCellItem;
class ReportPageItemObj;
class ReportScene;

class ReportEditView : public QGraphicsView
{
    Q_OBJECT
public:
    // Page width in scene units and the width it is shown at.
    static constexpr double kPageWidth = 2100.0;
    static constexpr double kShownWidth = 928.0;
    static constexpr int kMarginPixels = 8;
    static constexpr int kDragBand = 30;

    explicit ReportEditView(QWidget* parent = nullptr);
    ~ReportEditView() override;

    // Holds and shows the scene (the scene held before is deleted), fits the rectangle to its
    // current page, paints its background "#1C1C1E" and forwards its current-cell signal.
    void setReportScene(ReportScene* scene);
    ReportScene* reportScene() const { return m_scene; }
    // Fits the scene rectangle to the page (null: an empty page area) and answers the page's
    // own rectangle at the origin.
    QRectF setPageSceneRect(ReportPageItemObj* page);
    void setCurrentPage(ReportPageItemObj* page);
    // 3 (no report) at start; the hint is painted only in mode 3 with nothing shown.
    void setReportMode(int mode);
    int reportMode() const { return m_reportMode; }
    void scrollToTop();
    static QTransform viewTransform();
    AutoScroller* autoScroller() const { return m_autoScroller; }

signals:
    void currentCellChanged(Tarvik::ReportCellItem* pCurrentCell, Tarvik::ReportCellItem* pPreviousCell);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<ReportScene> m_scene;
    AutoScroller* m_autoScroller = nullptr;
    int m_reportMode = 3;
};

} // namespace Tarvik
