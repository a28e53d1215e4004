// Minimal stand-in until the full implementation lands
// The video page's tool bar as the video manager uses it: import, the Save, Save-as and
// More (export) actions, the models it watches and the requests it sends.
#pragma once

#include <QWidget>

class QAction;
class QToolButton;

namespace Tarvik {

class ParamSettingModel;
class VideoTakedMaterialModel;

class VideoAnlyzToolBar : public QWidget
{
    Q_OBJECT
public:
    explicit VideoAnlyzToolBar(QWidget* parent = nullptr);

    void setMaterialModel(VideoTakedMaterialModel* model);
    void setParamSettingModel(ParamSettingModel* model);

    QAction* saveAction() const { return m_save; }
    QAction* saveAsAction() const { return m_saveAs; }
    QAction* moreAction() const { return m_more; }
    // Disables the drawing and editing tools (the video was removed).
    void disableTools();

public slots:
    void onVideoDataChanged(int) {}
    void onModelInited() {}
    void onUpdateTempUnit() {}
    void onResetDrawTool() {}

signals:
    void signalImportFile();
    void signalSaveVideo();
    void signalSaveAsVideo();
    void signalExportTempMatrix();

private:
    QToolButton* addButton(QAction* action, const QString& objectName);

    VideoTakedMaterialModel* m_model = nullptr;
    ParamSettingModel* m_paramModel = nullptr;
    QAction* m_import = nullptr;
    QAction* m_save = nullptr;
    QAction* m_saveAs = nullptr;
    QAction* m_more = nullptr;
};

} // namespace Tarvik
