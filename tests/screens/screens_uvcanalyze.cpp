// The live camera windows: the connect panel without a camera, connected, and after a failed
// login with its error dialog; the camera pop-up empty and with three cameras (one logged
// in); the USB developer panel with its list filled.
#include "app/ui/uvcAnalyze/usbtestwidget.h"
#include "app/ui/uvcAnalyze/uvcconnectwidget.h"
#include "app/ui/uvcAnalyze/uvcpopupwidget.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixdialogs.h"
#include "tests/screens/gallery.h"

#include <QCoreApplication>
#include <QStandardItemModel>

using namespace Tarvik;

namespace {

// Builds the live camera windows in fixed states without a camera attached. Two helpers make up
// the device data: groupLabel picks one of two translated group names, and camera combines that
// name with an id, a serial text and a login flag into one list entry. The factories then set
// texts, buttons and list rows directly, standing in for what a connected device would bring
// about. All of them are registered during static initialisation and ignore the gallery's context.
QString groupLabel(bool fpga)
{
    return QCoreApplication::translate("Tarvik::USBDevice", fpga ? "ThermomicgroupName" : "PassonthermometerMsg");
}

UvcDeviceInfo camera(uint32_t id, bool fpga, const char* serial, bool loggedIn)
{
    // The values are given by position, so they have to follow the field order of UvcDeviceInfo.
    // The serial text is the translated caption, then " : " and the serial, for example ending in
    // " : F25600017".
    return {id, groupLabel(fpga),
            QCoreApplication::translate("Tarvik::UvcConnectWidget", "InstrumentSerialNumbhFPKCCjK") +
                QStringLiteral(" : ") + QLatin1String(serial),
            loggedIn};
}

const bool uvcanalyzeRegistered = [] {
    Screens::registerScreen(QStringLiteral("UvcConnectWidget"), QStringLiteral("no-camera"),
                            [](Screens::GalleryContext&) { return new UvcConnectWidget; });
    Screens::registerScreen(QStringLiteral("UvcConnectWidget"), QStringLiteral("connected"),
                            [](Screens::GalleryContext&) {
                                auto* panel = new UvcConnectWidget;
                                panel->titleButton()->setText(groupLabel(false));
                                // Comes after setText, since the button is fitted to the text it
                                // holds at that moment.
                                fitButtonToText(panel->titleButton(), 100);
                                panel->disconnectButton()->setEnabled(true);
                                return panel;
                            });
    Screens::registerScreen(QStringLiteral("UvcConnectWidget"), QStringLiteral("login-failed"),
                            [](Screens::GalleryContext&) -> QWidget* {
                                // The dialog comes from a static function, so no panel is needed
                                // and no login is tried.
                                return UvcConnectWidget::createErrorDialog(6, 0x6384);
                            });
    Screens::registerScreen(QStringLiteral("UvcPopUpWidget"), QStringLiteral("empty"),
                            [](Screens::GalleryContext&) { return new UvcPopUpWidget; });
    Screens::registerScreen(QStringLiteral("UvcPopUpWidget"), QStringLiteral("three-cameras"),
                            [](Screens::GalleryContext&) {
                                auto* popUp = new UvcPopUpWidget;
                                // The ids differ so that the three entries stay distinct. The
                                // first is the one logged in, and the second is the one with the
                                // other group name.
                                popUp->addDevice(camera(1, false, "A1B2C3D4E", true));
                                popUp->addDevice(camera(2, true, "F25600017", false));
                                popUp->addDevice(camera(3, false, "X9Y8Z7W65", false));
                                return popUp;
                            });
    Screens::registerScreen(QStringLiteral("USBTestWidget"), QStringLiteral("listed"),
                            [](Screens::GalleryContext&) {
                                auto* panel = new USBTestWidget;
                                for (int id = 1; id <= 2; ++id) {
                                    auto* item = new QStandardItem(QStringLiteral("USB Video"));
                                    // Both rows show the same text, so the id stored under this
                                    // role is what tells them apart.
                                    item->setData(id, Qt::UserRole + 1);
                                    panel->model()->appendRow(item);
                                }
                                QImage picture(640, 480, QImage::Format_RGB32);
                                // Fills the picture with a gradient, red growing to the right and
                                // green downwards. Multiplying before dividing matters in whole
                                // numbers: x = 320 gives 320 * 255 / 640 = 127, while 320 / 640
                                // would already be 0. The last column and row reach 254, within
                                // the range of a colour channel.
                                for (int y = 0; y < picture.height(); ++y)
                                    for (int x = 0; x < picture.width(); ++x)
                                        picture.setPixel(x, y, qRgb(x * 255 / 640, y * 255 / 480, 96));
                                panel->playWnd()->showImage(picture);
                                return panel;
                            });
    return true;
}();

} // namespace
