// Minimal stand-in until the full implementation lands
// The report editor, as far as the thumbnail panel's report button reaches it: the page-view
// reset flag and the reload of the report's materials from the working set.
#pragma once

#include <QWidget>

namespace Tarvik {

class ExportReportWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ExportReportWidget(QWidget* parent = nullptr);

    // When a reload cannot rebuild the report and the flag is set, the current page's
    // selection is cleared and its view scrolls to the top.
    void setPageViewReset(bool reset) { m_pageViewReset = reset; }
    bool pageViewReset() const { return m_pageViewReset; }
    void reloadReportMaterials();
    // How often the materials were reloaded (tests).
    int reloadCount() const { return m_reloads; }

private:
    bool m_pageViewReset = true;
    int m_reloads = 0;
};

} // namespace Tarvik
