// The controller of the file-analysis tab: it owns the controllers of the picture page
// (page 0) and the video page (page 1), couples them to each other and to the working set,
// and shows the page of the strip entry the user picks. It also lends the working set the
// question about files that are already open. GUI thread only.
#pragma once

#include <QObject>
#include <QPair>

#include <string>
#include <vector>

class CollectionManager;
class QGraphicsScene;

namespace Tarvik {

class FileAnalysisTabWindow;
class MateTakedAnlyzWidgetMag;
class VideoAnalyzWidgetMag;

class FileAnalyzeWidgetControl : public QObject
{
    Q_OBJECT
public:
    explicit FileAnalyzeWidgetControl(QObject* parent = nullptr);
    // The picture controller goes first, then the video controller.
    ~FileAnalyzeWidgetControl() override;

    // Stores the window and hands page 0 to the picture controller and page 1 to the video
    // controller.
    void initPageWidgets(FileAnalysisTabWindow* window);
    // The picture page's widgets and docks into page 0, the video page's docks into page 1.
    void installIntoTabWindow(FileAnalysisTabWindow* window);
    // The strip's scene into both pages; nothing for null or another kind of scene.
    void setFileListScene(QGraphicsScene* scene);
    // Whether the paths that are already open need no further question: true for none, else
    // true only when the user confirmed with "for the next ones too" ticked.
    bool promptRepeatedFiles(const std::vector<std::string>& paths);

    MateTakedAnlyzWidgetMag* pictureController() const { return m_picture; }
    VideoAnalyzWidgetMag* videoController() const { return m_video; }
    FileAnalysisTabWindow* window() const { return m_window; }

    // Operations no caller uses at present.
    static MateTakedAnlyzWidgetMag* createPictureController(QObject* parent);
    static VideoAnalyzWidgetMag* createVideoController(QObject* parent);
    void startDockHeaders(int page);
    void stopDockHeaders(int page);
    bool canStopPlayback();
    static CollectionManager* collectionManagerByClass();

public slots:
    void onMaterialGroupChanged(QPair<int, int> preGroup, QPair<int, int> curtGroup);
    void onClearAll();
    void onRepeatTip(std::string strPath);

private:
    QWidget* dialogParent() const;

    MateTakedAnlyzWidgetMag* m_picture = nullptr;
    VideoAnalyzWidgetMag* m_video = nullptr;
    FileAnalysisTabWindow* m_window = nullptr;
};

} // namespace Tarvik
