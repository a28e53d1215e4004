// The dialog in which the user picks which curves (high, low, average) of which rules a time
// chart shows: at most six at once, each with a colour of the six-colour pool. The caller
// fills it, runs it modally and reads the rows back after an accepted result.
#pragma once

#include "app/ui/PublicChart/View/chartrecords.h"
#include "platform/brixcontrol/brixdialogs.h"

#include <QList>
#include <vector>

class QCheckBox;
class QLabel;
class QTableWidget;

namespace BrixControl {
class CLabel;
}

namespace publicchartwork {

class RulerTempCurveCfgDlg : public BrixControl::CBaseDialogWithBottom
{
    Q_OBJECT
public:
    explicit RulerTempCurveCfgDlg(QWidget* parent = nullptr);

    // Fills the table: rows sorted by order; at most the limit of shown curves survive, in
    // row order high, low, average; a point rule's low and average boxes are disabled.
    void setRuleSelections(const std::vector<RulerRowData>& rows);
    const std::vector<RulerRowData>& ruleSelections() const { return m_rows; }
    void setMaxSelectable(int limit) { m_limit = limit; }
    int maxSelectable() const { return m_limit; }
    int selectedCount() const { return m_selected; }

    // Every pool colour free, then the listed pool colours in use.
    void markColoursUsed(const QList<int>& colours);
    // The lowest free pool colour, now in use; 0 when none is free.
    int takeFreeColour();

    QTableWidget* table() const { return m_table; }
    QLabel* countLabel() const;
    // The tick box of a cell, or null.
    QCheckBox* checkBoxAt(int row, int column) const;
    const QList<QCheckBox*>& keptCheckBoxes() const { return m_keptBoxes; }

public slots:
    // Appends one row; all three boxes enabled.
    void onRuleChanged(const RulerRowData& row);

private:
    void rebuildColourPool();
    void selectCurve(int row, int kind);
    void deselectCurve(int row, int kind);
    void addCheckBoxCell(int row, int column, bool ticked, bool enabled);
    void onCurveCheckStateChanged(QCheckBox* box);
    void setCheckBoxesEnabled(bool on);
    void updateSelectedCountLabel();
    // Clears the shown flag and colour of a curve when the limit is reached.
    void applyLimit(RulerRowData& row, int kind);

    BrixControl::CLabel* m_countLabel = nullptr;
    QTableWidget* m_table = nullptr;
    int m_selected = 0;
    int m_limit = 6;
    bool m_poolBuilt = false;
    CurveColourPool m_pool;
    std::vector<RulerRowData> m_rows;
    QList<QCheckBox*> m_keptBoxes;
};

} // namespace publicchartwork
