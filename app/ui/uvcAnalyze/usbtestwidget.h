// A developer's panel for trying the USB camera layer by hand: refreshes and lists the
// cameras the device manager knows and shows pictures in a small paint widget. Nothing in
// the program opens it.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <cstdint>

class QListView;
class QPushButton;
class QStandardItemModel;

namespace Tarvik {

class PlayWnd : public QWidget
{
    Q_OBJECT
public:
    explicit PlayWnd(QWidget* parent = nullptr);
    // Shows the image scaled into 512 x 384, keeping its aspect ratio.
    void showImage(const QImage& image);
    const QPixmap& pixmap() const { return m_pixmap; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_pixmap;
};

class USBTestWidget : public QWidget
{
    Q_OBJECT
public:
    explicit USBTestWidget(QWidget* parent = nullptr);

    QStandardItemModel* model() const { return m_model; }
    PlayWnd* playWnd() const { return m_playWnd; }
    // A picture of 24-bit RGB rows (three bytes a pixel) shown in the paint widget; an empty
    // or short buffer changes nothing.
    void showRgbPicture(const uint8_t* rgb, int width, int height, size_t length);

signals:
    void signalOnFrameArrived(QImage& image);

public slots:
    void onRefreshList();
    void onTakingStream();
    void onConnectDevice();
    void onOneFrameArrived(QImage& image);
    void onStopTakingStream();

private:
    QStandardItemModel* m_model = nullptr;
    QListView* m_listView = nullptr;
    PlayWnd* m_playWnd = nullptr;
};

} // namespace Tarvik
