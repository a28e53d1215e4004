// Minimal stand-in until the full implementation lands
#include "app/ui/videoAnalyz/videoanlyztoolbar.h"

#include "app/ui/videoAnalyz/videotakedmaterialmodel.h"

#include <QAction>
#include <QHBoxLayout>
#include <QToolButton>

namespace Tarvik {

VideoAnlyzToolBar::VideoAnlyzToolBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("VideoAnlyzToolBar"));
    setFixedHeight(40);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->setSpacing(8);
    m_import = new QAction(tr("ImportFile"), this);
    m_save = new QAction(tr("Save"), this);
    m_saveAs = new QAction(tr("Save as"), this);
    m_more = new QAction(tr("More"), this);
    layout->addWidget(addButton(m_import, QStringLiteral("VideoImportButton")));
    layout->addWidget(addButton(m_save, QStringLiteral("VideoSaveButton")));
    layout->addWidget(addButton(m_saveAs, QStringLiteral("VideoSaveAsButton")));
    layout->addWidget(addButton(m_more, QStringLiteral("VideoMoreButton")));
    layout->addStretch(1);
    m_save->setEnabled(false);
    m_saveAs->setEnabled(false);
    m_more->setEnabled(false);
    connect(m_import, &QAction::triggered, this, &VideoAnlyzToolBar::signalImportFile);
    connect(m_save, &QAction::triggered, this, &VideoAnlyzToolBar::signalSaveVideo);
    connect(m_saveAs, &QAction::triggered, this, &VideoAnlyzToolBar::signalSaveAsVideo);
    connect(m_more, &QAction::triggered, this, &VideoAnlyzToolBar::signalExportTempMatrix);
}

QToolButton* VideoAnlyzToolBar::addButton(QAction* action, const QString& objectName)
{
    auto* button = new QToolButton(this);
    button->setObjectName(objectName);
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

void VideoAnlyzToolBar::setMaterialModel(VideoTakedMaterialModel* model)
{
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    if (model)
        connect(model, &VideoTakedMaterialModel::signalVideoDataChanged, this,
                [this](VideoTakedMaterialModel::VideoDataType type) { onVideoDataChanged(int(type)); });
}

void VideoAnlyzToolBar::setParamSettingModel(ParamSettingModel* model)
{
    m_paramModel = model;
}

void VideoAnlyzToolBar::disableTools() {}

} // namespace Tarvik
