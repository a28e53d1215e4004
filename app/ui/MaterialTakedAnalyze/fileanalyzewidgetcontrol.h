// Minimal stand-in until the full implementation lands
// The file-analysis page controller, as the file-analysis tab window uses it: it fills the
// picture and video pages and hands out their controllers; its calls are recorded in
// StandinTrace.
#pragma once

#include <QObject>

class QGraphicsScene;

namespace Tarvik {

class MateTakedAnlyzWidgetMag;
class TabWindow;
class VideoAnalyzWidgetMag;

class FileAnalyzeWidgetControl : public QObject
{
    Q_OBJECT
public:
    explicit FileAnalyzeWidgetControl(QObject* parent = nullptr);

    void initPageWidgets(TabWindow* picturePage, TabWindow* videoPage);
    void installIntoTabWindow(TabWindow* picturePage, TabWindow* videoPage);
    void setFileListScene(QGraphicsScene* scene);
    MateTakedAnlyzWidgetMag* pictureController() const { return m_picture; }
    VideoAnalyzWidgetMag* videoController() const { return m_video; }

private:
    MateTakedAnlyzWidgetMag* m_picture = nullptr;
    VideoAnalyzWidgetMag* m_video = nullptr;
};

} // namespace Tarvik
