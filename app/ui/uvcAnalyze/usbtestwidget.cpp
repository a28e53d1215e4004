/*
 * Drives the USB camera layer from a few buttons and paints pictures into a small widget. A
 * refresh lets the device manager update itself and turns its devices into list rows. Pictures
 * reach PlayWnd::showImage through the frame signal, the slot or the raw RGB entry. The manager is
 * looked up anew on each use, and the button slots do nothing without it.
 */
#include "app/ui/uvcAnalyze/usbtestwidget.h"

#include "app/control/usbdevicemanager.h"
#include "core/app/tserver.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QListView>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QStandardItemModel>

namespace Tarvik {

namespace {

constexpr int kDeviceIdRole = Qt::UserRole + 1;

// Finds the manager by its object name among the direct children of the application object, so it
// depends on both; null while there is no application or no such child.
USBDeviceManager* deviceManager()
{
    TServer* app = applicationPointer();
    return app ? app->findChild<USBDeviceManager*>(QStringLiteral("USBDeviceManager"), Qt::FindDirectChildrenOnly)
               : nullptr;
}

} // namespace

// ---- PlayWnd ----

PlayWnd::PlayWnd(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PlayWnd"));
    resize(400, 300);
    setWindowTitle(QCoreApplication::translate("PlayWnd", "PlayWnd"));
}

// A 1024 x 512 picture becomes 512 x 256. The pixmap is kept, so a repaint needs no image; update
// only schedules the painting.
void PlayWnd::showImage(const QImage& image)
{
    m_pixmap = QPixmap::fromImage(image).scaled(512, 384, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    update();
}

void PlayWnd::paintEvent(QPaintEvent* event)
{
    {
        // The inner scope ends this painter before the base class handles the event, since a
        // widget can have one active painter at a time.
        QPainter painter(this);
        painter.drawPixmap(0, 0, m_pixmap);
    }
    QWidget::paintEvent(event);
}

// ---- USBTestWidget ----

USBTestWidget::USBTestWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("USBTestWidget"));
    resize(901, 651);
    setWindowTitle(QStringLiteral("USBTestWidget"));
    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(6);
    grid->setContentsMargins(11, 11, 11, 11);
    auto* buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("horizontalLayout"));
    buttons->setSpacing(6);
    const auto button = [this, buttons](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        buttons->addWidget(b);
        return b;
    };
    QPushButton* refresh = button("pushButton", QCoreApplication::translate("USBTestWidget", "刷新设备列表"));
    QPushButton* connectBtn = button("pConnectBtn", QCoreApplication::translate("USBTestWidget", "连接设备"));
    QPushButton* stream = button("takingStreamBtn", QCoreApplication::translate("USBTestWidget", "取流"));
    QPushButton* stop = button("stopTakingStreamBtn", QCoreApplication::translate("USBTestWidget", "停止取流"));
    grid->addLayout(buttons, 0, 0);
    m_listView = new QListView(this);
    m_listView->setObjectName(QStringLiteral("pListView"));
    grid->addWidget(m_listView, 1, 0);
    m_playWnd = new PlayWnd(this);
    m_playWnd->setObjectName(QStringLiteral("pPlayWnd"));
    grid->addWidget(m_playWnd, 1, 1);
    grid->setColumnStretch(1, 1);
    m_model = new QStandardItemModel(this);
    m_listView->setModel(m_model);

    connect(refresh, &QPushButton::clicked, this, &USBTestWidget::onRefreshList);
    connect(connectBtn, &QPushButton::clicked, this, [] {});
    connect(stream, &QPushButton::clicked, this, &USBTestWidget::onTakingStream);
    connect(stop, &QPushButton::clicked, this, &USBTestWidget::onStopTakingStream);
    // The image comes as a non-const reference, which Qt cannot queue across threads, so the
    // signal has to be emitted in this widget's own thread.
    connect(this, &USBTestWidget::signalOnFrameArrived, this, [this](QImage& image) { m_playWnd->showImage(image); });
}

void USBTestWidget::onRefreshList()
{
    USBDeviceManager* m = deviceManager();
    if (!m)
        return;
    m->onDeviceChanged();
    for (USBDevice* device : m->devices()) {
        // The third descriptor text becomes the row's text; the device id is kept beside it under
        // kDeviceIdRole.
        auto* item = new QStandardItem(QString::fromStdString(device->descriptorTexts()[2]));
        item->setData(device->id(), kDeviceIdRole);
        m_model->appendRow(item);
    }
}

void USBTestWidget::onTakingStream()
{
    USBDeviceManager* m = deviceManager();
    if (m && m->device(1))
        QMessageBox::information(this, QStringLiteral("Info"), QStringLiteral("Start taking stream."), QMessageBox::Ok);
}

void USBTestWidget::onConnectDevice() {}

void USBTestWidget::onOneFrameArrived(QImage& image)
{
    m_playWnd->showImage(image);
}

void USBTestWidget::onStopTakingStream()
{
    USBDeviceManager* m = deviceManager();
    if (m)
        m->device(1);
}

void USBTestWidget::showRgbPicture(const uint8_t* rgb, int width, int height, size_t length)
{
    if (!rgb || width <= 0 || height <= 0)
        return;
    // Counted in 64 bits so that a large width and height cannot wrap: 640 x 480 needs 921600
    // bytes.
    const uint64_t needed = uint64_t(width) * uint64_t(height) * 3u;
    if (needed > length)
        return;
    // The row length is given because QImage otherwise expects rows padded to four bytes: 5 pixels
    // are 15 bytes here, not 16. The view only borrows the caller's buffer; the copy owns its
    // pixels.
    const QImage view(rgb, width, height, width * 3, QImage::Format_RGB888);
    m_playWnd->showImage(view.copy());
}

} // namespace Tarvik
