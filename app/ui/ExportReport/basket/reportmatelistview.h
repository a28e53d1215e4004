// The basket's list of tiles: paints a hint while it is empty, drags the selected rows to the
// report's page list (MIME type "application/x-xerolin-report-mate-bask") and accepts JPEG
// files dropped from outside.
#pragma once

#include "platform/brixcontrol/brixviews.h"

#include <QPixmap>

#include <string>
#include <vector>

class QMimeData;
class QStandardItemModel;

namespace Tarvik {

class ReportMateListView : public BrixControl::CListView
{
    Q_OBJECT
public:
    explicit ReportMateListView(QWidget* parent = nullptr);

    // The drag data of the selected rows; null without a model.
    QMimeData* mimeDataForSelection() const;
    // The picture of a drag of the selected rows; null without a model.
    QPixmap dragPixmap(QStandardItemModel* model) const;
    // Whether dropped data may land here (files named .jpg or .jpeg only).
    static bool acceptsDrop(const QMimeData* data);

signals:
    void signalDropAddMaterial(std::vector<std::string> filePathVec);

protected:
    void paintEvent(QPaintEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};

} // namespace Tarvik
