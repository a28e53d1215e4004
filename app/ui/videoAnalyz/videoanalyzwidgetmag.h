// Minimal stand-in until the full implementation lands
// The video page's controller, as the file-analysis tab window uses it: its calls are
// recorded in StandinTrace and its answers come from test setters.
#pragma once

#include <QObject>

namespace OndraSDK {
class ZelRVPlayer;
}

namespace Tarvik {

class TabWindow;

class VideoAnalyzWidgetMag : public QObject
{
    Q_OBJECT
public:
    explicit VideoAnalyzWidgetMag(QObject* parent = nullptr);

    // The open video's player; null unless set.
    OndraSDK::ZelRVPlayer* player() const { return m_player; }
    bool confirmStopPlaying();
    void setEditActionsEnabled(bool enabled);
    void startDockHeaders();
    void stopDockHeaders();
    void attachWindow(TabWindow* page);
    void addDockWidgets();

    void setPlayer(OndraSDK::ZelRVPlayer* player) { m_player = player; }
    void setConfirmStopPlayingAnswer(bool answer) { m_confirmStop = answer; }

private:
    OndraSDK::ZelRVPlayer* m_player = nullptr;
    TabWindow* m_page = nullptr;
    bool m_confirmStop = true;
};

} // namespace Tarvik
