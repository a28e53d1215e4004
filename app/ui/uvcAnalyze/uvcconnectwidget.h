// The bar at the top of the live analysis window: which camera is connected, the pop-up
// list of detected cameras, refreshing the list, logging in to a chosen camera and reporting
// the outcome, and the signals that start and stop the live stream. The panel owns no
// camera: the cameras belong to the device manager; which one is connected is kept only in
// the live model's device id (0: none).
//
// A login runs on the manager's camera lane: the progress overlay shows while it runs, a
// failure closes it before the error dialog, and a successful login completes one second
// later (the completion step never runs once the panel is gone).
#pragma once

#include "app/control/usb/usbdevice.h"
#include "app/ui/uvcAnalyze/uvcdeviceinfo.h"
#include "platform/brixcontrol/brixmessages.h"

#include <QList>
#include <QPointer>
#include <QWidget>

namespace BrixControl {
class CLabel;
class CModalTipDialog;

class CPushButton;
} // namespace BrixControl

namespace Tarvik {

class USBDeviceManager;
class UvcLiveDeviceModel;
class UvcPopUpWidget;

class UvcConnectWidget : public QWidget
{
    Q_OBJECT
public:
    explicit UvcConnectWidget(QWidget* parent = nullptr);
    ~UvcConnectWidget() override;

    // Connections from an earlier model to the panel are dropped; null is ignored.
    void setLiveModel(UvcLiveDeviceModel* model);
    void confirmReplaceDevice(muint32 deviceId);
    void switchDevice(bool askFirst, muint32 deviceId);
    void resetAfterLogout();
    QString currentDeviceSerial() const;

    // The dialog a failed login shows: "<login failed> [0x<module>, 0x<code>]" (the caller
    // owns it).
    static BrixControl::CModalTipDialog* createErrorDialog(int module, int code, QWidget* parent = nullptr);

    // Milliseconds between a successful login and its completion step (tests).
    static void setCompletionDelayForTests(int ms);

    UvcPopUpWidget* popUp() const { return m_popUp; }
    BrixControl::CPushButton* refreshButton() const { return m_refreshBtn; }
    BrixControl::CPushButton* titleButton() const { return m_titleBtn; }
    BrixControl::CPushButton* disconnectButton() const { return m_disconnectBtn; }
    BrixControl::CNomalMessage* notice() const { return m_notice; }

signals:
    void signalStartTakingStream(muint32 uDeviceID);
    void signalStopTakeStream();
    void signalUsbDeviceBreakOff();
    void signalProgressBegin();
    void signalProgressEnd();
    void signalChangeDevice(muint32 uDeviceID);

public slots:
    void onClickRefreshEvent();
    void onClickConnectEvent();
    void onConnectDevice(muint32 uDeviceID);
    bool onDisconnectDevice();
    void onUsbDeviceDetected(QList<muint32> deviceIDList);
    void onUsbDeviceBreakOff(QList<muint32> deviceIDList);
    void connectDevice(muint32 uDeviceID);
    void onBeginEnumDevice();
    void onEndEnumDevice();

private:
    struct PendingLogin
    {
        muint32 id = 0;
        UvcDeviceInfo info;
    };

    static USBDeviceManager* manager();
    UvcDeviceInfo infoOf(muint32 id, USBDevice* device) const;
    void onLoginFinished(muint32 id, bool ok, int errorModule, int errorCode);
    void completeLogin(muint32 id, UvcDeviceInfo info);
    void showError(int module, int code);
    void showNotice(int state, const QString& text);
    uint32_t modelDeviceId() const;
    void setModelDeviceId(uint32_t id);

    BrixControl::CPushButton* m_refreshBtn = nullptr;
    BrixControl::CLabel* m_deviceLabel = nullptr;
    BrixControl::CPushButton* m_titleBtn = nullptr;
    BrixControl::CPushButton* m_downBtn = nullptr;
    BrixControl::CPushButton* m_disconnectBtn = nullptr;
    UvcPopUpWidget* m_popUp = nullptr;
    QPointer<UvcLiveDeviceModel> m_model;
    QPointer<BrixControl::CNomalMessage> m_notice;
    PendingLogin m_pending;
    bool m_loginPending = false;
};

} // namespace Tarvik
