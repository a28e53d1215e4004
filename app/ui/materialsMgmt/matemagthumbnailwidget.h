// The working-set strip at the edge of the material library window: the shared thumbnail
// scene of the working set with a title that counts its items, a clear button, a fold
// button (the strip folds into a narrow bar with a vertical title), and the two large
// buttons that take the user to the file-analysis module or to the report editor.
//
// The strip changes nothing in the working set itself: clearing is confirmed here and done
// by the window on signalClearAll. GUI thread only.
#pragma once

#include <QFrame>

class QGraphicsScene;

namespace BrixControl {
class CIconPushButton;
class CLabel;
class CPrimaryButton;
} // namespace BrixControl

namespace Tarvik {

class FileListView;
class VLabel;

class MateMagThumbnailWidget : public QFrame
{
    Q_OBJECT
public:
    explicit MateMagThumbnailWidget(QWidget* parent = nullptr);
    ~MateMagThumbnailWidget() override;

    // Shows the scene and follows its item count; a null scene is ignored, an earlier scene
    // no longer drives the count.
    void setFileListScene(QGraphicsScene* scene);
    QGraphicsScene* fileListScene() const { return m_scene; }

signals:
    // The user confirmed that the whole working set is to be emptied.
    void signalClearAll();

public slots:
    void onPickUpBtnClicked();
    void onClearBtnClicked();
    void onReportBtnClicked();
    void onAnalyzeBtnClicked();
    void onUpdateToolBar(int nNum);

private:
    void setupForm();
    void showCount(int count);

    QGraphicsScene* m_scene = nullptr;
    QWidget* m_mainWidget = nullptr;
    QWidget* m_buttons = nullptr;
    QWidget* m_pickupWidget = nullptr;
    BrixControl::CLabel* m_title = nullptr;
    BrixControl::CIconPushButton* m_clearButton = nullptr;
    BrixControl::CIconPushButton* m_pickupButton = nullptr;
    FileListView* m_view = nullptr;
    BrixControl::CPrimaryButton* m_analyzeButton = nullptr;
    BrixControl::CPrimaryButton* m_reportButton = nullptr;
    VLabel* m_labelNum = nullptr;
};

} // namespace Tarvik
