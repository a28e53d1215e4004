// The small floating panel a time chart shows under the mouse: the time and, for up to six
// curves, a colour swatch, the curve's name and its value at that time.
#pragma once

#include "app/ui/PublicChart/View/chartrecords.h"

#include <QWidget>

#include <array>
#include <vector>

class QLabel;

namespace publicchartwork {

// Fills a legend swatch with the curve's colour (0xRRGGBB), by palette and by style sheet (a
// host's or the program's style sheet overrides palettes).
void paintCurveSwatch(QLabel* swatch, int colour);

class RulerTempCurveInFDlg : public QWidget
{
    Q_OBJECT
public:
    static constexpr int MaxEntries = 6;
    struct Row
    {
        QLabel* swatch = nullptr;
        QLabel* name = nullptr;
        QLabel* value = nullptr;
    };

    // Built without parent.
    RulerTempCurveInFDlg();

    // Adds the entry (when append) and writes every entry to its row; a seventh is ignored.
    void addEntry(const CurveLegendEntry& entry, bool append = true);
    // Sets the value of the first entry whose label matches; no match changes nothing.
    void setEntryValue(const QString& value, const QString& label);
    void setTimeText(const QString& text);
    void clearEntries();

    const std::vector<CurveLegendEntry>& entries() const { return m_entries; }
    const std::array<Row, MaxEntries>& rows() const { return m_rows; }
    QLabel* timeLabel() const { return m_time; }

private:
    QWidget* m_shellWidget = nullptr;
    QLabel* m_time = nullptr;
    std::vector<CurveLegendEntry> m_entries;
    std::array<Row, MaxEntries> m_rows;
};

} // namespace publicchartwork
