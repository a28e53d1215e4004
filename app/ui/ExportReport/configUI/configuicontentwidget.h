// The report editor's panel area: it shows the widgets of one cell's configuration panel at a
// time. Handing it another panel tears the widgets of the shown one down and lets the new
// panel build its own; the area has no layout of its own (each panel installs its form's).
// It also keeps the report's two material collections for the picture panels. The shown
// panel is watched: a panel destroyed with its cell leaves the area empty and no longer
// current. GUI thread only.
#pragma once

#include <QPointer>
#include <QWidget>

class TakedCollection;
class TakedCollectionReport;

namespace Tarvik {

class ConfigUI;

class ConfigUiContentWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ConfigUiContentWidget(QWidget* parent = nullptr);

    // Shows the panel (null: none). The shown panel again: a table panel re-reads its cell,
    // any other panel is left alone.
    void setConfigUI(ConfigUI* panel);
    ConfigUI* configUI() const;

    // The report's material collection and the basic report collection (not owned).
    void setReportCollection(TakedCollectionReport* collection);
    TakedCollectionReport* reportCollection() const;
    void setBasicReportCollection(TakedCollection* collection);
    TakedCollection* basicReportCollection() const;

private:
    QPointer<ConfigUI> m_currentConfigUI;
    QPointer<TakedCollectionReport> m_reportCollection;
    QPointer<TakedCollection> m_basicReportCollection;
};

} // namespace Tarvik
