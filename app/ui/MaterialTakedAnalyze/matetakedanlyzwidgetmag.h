// Minimal stand-in until the full implementation lands
// The picture page's controller, as the file-analysis tab window uses it: its calls are
// recorded in StandinTrace and its answers come from test setters.
#pragma once

#include <QObject>

namespace Tarvik {

class TabWindow;

class MateTakedAnlyzWidgetMag : public QObject
{
    Q_OBJECT
public:
    explicit MateTakedAnlyzWidgetMag(QObject* parent = nullptr);

    bool hasUnsavedMaterials();
    bool confirmClose();
    void hideDocks();
    void showDocks();
    void initPageWidgets(TabWindow* page);
    // A placeholder centre and the docks "Analysis results" and "Picture information".
    void installIntoTabWindow(TabWindow* page);

    void setUnsavedMaterials(bool unsaved) { m_unsaved = unsaved; }
    void setConfirmCloseAnswer(bool answer) { m_confirmClose = answer; }

private:
    bool m_unsaved = false;
    bool m_confirmClose = true;
};

} // namespace Tarvik
