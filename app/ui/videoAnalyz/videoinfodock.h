// Minimal stand-in until the full implementation lands
// The video information dock as the video manager uses it: it watches the video model, is
// told when a video has been prepared and is cleared when the video is removed.
#pragma once

#include <QWidget>

namespace Tarvik {

class VideoTakedMaterialModel;

class VideoInfoDock : public QWidget
{
    Q_OBJECT
public:
    explicit VideoInfoDock(QWidget* parent = nullptr);

    void setMaterialModel(VideoTakedMaterialModel* model) { m_model = model; }
    void clear() {}

public slots:
    void onVideoPrepared() {}
    void onUpdateTempUnit() {}

private:
    VideoTakedMaterialModel* m_model = nullptr;
};

} // namespace Tarvik
