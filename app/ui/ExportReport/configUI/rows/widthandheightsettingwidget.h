// The size row of the configuration panels: the observed cell's width and height in hundreds
// of scene pixels (1664 px shows as 16.64 in the default locale), which the user can type in.
// Typed text is read in the default locale first, then as a C number; text that is no number
// or a size of 0 or less is refused and the edit shows the size again. A width change lays
// the cell's line out again from the cell, so cells that no longer fit move to the next
// lines. The row follows every change of the cell's size and forgets a destroyed cell. GUI
// thread only.
#pragma once

#include "app/ui/ExportReport/reportCell/isubject.h"

#include <QSizeF>
#include <QWidget>

#include <memory>

namespace BrixControl {
class CFixedContentLineEdit;
}

namespace Tarvik {

class ReportCellItem;
class Ui_WidthAndHeightSettingWidget;

class WidthAndHeightSettingWidget : public QWidget, public IObserver<ReportCellItem>
{
    Q_OBJECT
public:
    // The height limit of a cell in pixels (the width limit is one line).
    static constexpr int kMaximumHeight = 2554;

    explicit WidthAndHeightSettingWidget(QWidget* parent = nullptr);
    // Stops observing the cell.
    ~WidthAndHeightSettingWidget() override;

    // Observes the cell (null: observes none; the edits keep their texts) and shows its size;
    // the edits are enabled by the cell's handles (corners: both, else sides: width, else
    // top and bottom: height).
    void setReportCell(ReportCellItem* cell);
    ReportCellItem* reportCell() const;
    // From now on a change of one side changes the other to keep the ratio.
    void lockAspectRatio();
    bool isAspectRatioLocked() const;

    // The largest size the cell may take: 1664 (less a visible palette bar of a picture cell)
    // by 2554 pixels.
    QSizeF maximumCellSize() const;
    // The ratio kept when locked.
    double aspectRatio() const;
    double cellWidth() const;
    double cellHeight() const;

    BrixControl::CFixedContentLineEdit* widthEdit() const;
    BrixControl::CFixedContentLineEdit* heightEdit() const;

    // ---- IObserver ----
    void update(ReportCellItem* subject) override;
    void subjectDestroyed(ReportCellItem* subject) override;

public slots:
    void onWidthChanged(const QString& text);
    void onHeightChanged(const QString& text);

private:
    void showSize();
    // The typed text as pixels; false for text that is no number or a size of 0 or less.
    static bool readSize(const QString& text, double& pixels);
    // Gives the cell (cellWidth, cellHeight); lays its line out again when asked.
    void applyToCell(bool reflowLine);

    std::unique_ptr<Ui_WidthAndHeightSettingWidget> ui;
    bool keepAspectRatio = false;
    double m_cellWidth = 1.0;
    double m_cellHeight = 1.0;
    ReportCellItem* m_reportCell = nullptr;
};

} // namespace Tarvik
