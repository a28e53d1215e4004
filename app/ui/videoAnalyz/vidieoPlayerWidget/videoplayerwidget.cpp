// Minimal stand-in until the full implementation lands
#include "app/ui/videoAnalyz/vidieoPlayerWidget/videoplayerwidget.h"

#include "app/model/paramsettingmodel.h"
#include "app/ui/MaterialTakedAnalyze/ThumbnailWidget/thumbnailwidget.h"
#include "app/ui/PublicChart/View/advancedsequencechart.h"
#include "app/ui/publicWidget/PublicChartWidget/publicchartwidget.h"
#include "app/ui/videoAnalyz/videotakedmaterialmodel.h"
#include "platform/brixcontrol/brixmessages.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace Tarvik {

VideoPlayWidget::VideoPlayWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("VideoPlayWidget"));
    setMinimumSize(320, 240);
}

void VideoPlayWidget::setMaterialModel(MainTakedMaterialModel* model)
{
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    if (!model)
        return;
    connect(model, qOverload<const QObject*>(&MainTakedMaterialModel::signalModelDataChanged), this, [this] {
        m_picture = m_model && !m_model->isEmpty() ? m_model->getDisplayQImage() : QImage();
        update();
    });
}

void VideoPlayWidget::clearView()
{
    m_picture = QImage();
    update();
}

void VideoPlayWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0x1E, 0x1F, 0x22));
    if (!m_picture.isNull()) {
        const QSize shown = m_picture.size().scaled(size(), Qt::KeepAspectRatio);
        const QRect target(QPoint((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown);
        painter.drawImage(target, m_picture);
    }
}

VideoPlayerWidget::VideoPlayerWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("VideoPlayerWidget"));
    m_view = new VideoPlayWidget(this);
    m_sequenceChart = new publicchartwork::AdvancedSequenceChart(this);
    m_sequenceChart->setObjectName(QStringLiteral("VideoSequenceChart"));
    publicchartwork::SequenceChartConfig config;
    config.type = 2;
    m_sequenceChart->setChartType(config);
    m_sequenceChart->hide();
    m_chartWidget = new PublicChartWidget(this);
    m_chartWidget->setObjectName(QStringLiteral("VideoPublicChartWidget"));
    m_chartWidget->hide();
    m_thumbnails = new ThumbnailWidget(this);
    m_thumbnails->setObjectName(QStringLiteral("VideoThumbnailWidget"));
    m_message = new BrixControl::CNomalMessage(this);
    m_message->setObjectName(QStringLiteral("VideoPlayerMessage"));
    m_message->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* top = new QHBoxLayout;
    top->addWidget(m_view, 1);
    top->addWidget(m_chartWidget);
    layout->addLayout(top, 1);
    layout->addWidget(m_sequenceChart);
    layout->addWidget(m_thumbnails);
}

void VideoPlayerWidget::init(TabWindow*) {}

void VideoPlayerWidget::setMaterialModel(VideoTakedMaterialModel* model)
{
    m_model = model;
    m_view->setMaterialModel(model);
    m_chartWidget->setMaterialModel(model);
}

void VideoPlayerWidget::setParamSettingModel(ParamSettingModel* model)
{
    m_paramModel = model;
    m_view->setParamSettingModel(model);
}

void VideoPlayerWidget::prepareCurve(int, int) {}

void VideoPlayerWidget::onShowMessage(int kind, const QString& text, bool closable)
{
    m_message->setState(kind == 3 ? BrixControl::CNomalMessage::Success : kind);
    m_message->setCloseEable(closable);
    m_message->setMsgText(text);
    m_message->adjustSize();
    m_message->move((width() - m_message->width()) / 2, 16);
    m_message->show();
    m_message->raise();
}

} // namespace Tarvik
