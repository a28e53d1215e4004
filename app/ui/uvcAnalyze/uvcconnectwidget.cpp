#include "app/ui/uvcAnalyze/uvcconnectwidget.h"

#include "app/control/usb/uvcdevicefamilies.h"
#include "app/control/usbdevicemanager.h"
#include "app/ui/mainframe/editormainframe.h"
#include "app/ui/uvcAnalyze/uvclivedevicemodel.h"
#include "app/ui/uvcAnalyze/uvcpopupwidget.h"
#include "core/app/tserver.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixdialogs.h"
#include "platform/brixcontrol/brixmessages.h"
#include "tasks/lasterror.h"

#include <QPointer>

#include <QDebug>
#include <QGridLayout>
#include <QSpacerItem>
#include <QStyle>
#include <QTimer>

#include <atomic>
#include <memory>

namespace Tarvik {

namespace {

std::atomic<int> g_completionDelayMs{1000};

} // namespace

void UvcConnectWidget::setCompletionDelayForTests(int ms)
{
    g_completionDelayMs = ms;
}

UvcConnectWidget::UvcConnectWidget(QWidget* parent) : QWidget(parent)
{
    ensureUvcAnalyzeResources();
    setObjectName(QStringLiteral("UvcConnectWidget"));
    setWindowTitle(QStringLiteral("UvcConnectWidget"));
    resize(588, 48);
    setMaximumSize(16777215, 48);
    QGridLayout* outer = bareGrid(this, "gridLayout_2");
    auto* inner = new QWidget(this);
    inner->setObjectName(QStringLiteral("widget"));
    inner->setMaximumSize(16777215, 48);
    outer->addWidget(inner, 0, 0);
    QGridLayout* innerGrid = bareGrid(inner, "gridLayout_3");
    innerGrid->setContentsMargins(0, 0, 22, 0);
    auto* row = new QGridLayout;
    row->setObjectName(QStringLiteral("gridLayout"));
    row->setSpacing(0);
    innerGrid->addLayout(row, 0, 0);

    m_refreshBtn = new BrixControl::CPushButton(inner);
    m_refreshBtn->setObjectName(QStringLiteral("m_pRefreshBtn"));
    m_refreshBtn->setMaximumHeight(32);
    m_refreshBtn->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    m_refreshBtn->setIcon(QIcon(QStringLiteral(":/Editor/Button/Images/Button/refresh.svg")));
    m_refreshBtn->setText(tr("Refresh"));
    m_refreshBtn->setToolTip(tr("Refresh"));
    m_refreshBtn->setLayoutExpand(true);
    m_refreshBtn->setFlat(true);
    row->addWidget(m_refreshBtn, 0, 0);
    row->addItem(new QSpacerItem(15, 20, QSizePolicy::Fixed, QSizePolicy::Minimum), 0, 1);

    m_deviceLabel = new BrixControl::CLabel(inner);
    m_deviceLabel->setObjectName(QStringLiteral("m_pDdeviceNamelabel"));
    m_deviceLabel->setMaximumSize(131413, 32);
    m_deviceLabel->setText(tr("Device") + QStringLiteral(" : "));
    m_deviceLabel->setToolTip(QString());
    row->addWidget(m_deviceLabel, 0, 2);

    m_titleBtn = new BrixControl::CPushButton(inner);
    m_titleBtn->setObjectName(QStringLiteral("m_pTitleBtn"));
    m_titleBtn->setMinimumSize(100, 32);
    m_titleBtn->setMaximumSize(16777215, 32);
    m_titleBtn->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    m_titleBtn->setText(tr("NodeviceconnectName"));
    row->addWidget(m_titleBtn, 0, 3);

    m_downBtn = new BrixControl::CPushButton(inner);
    m_downBtn->setObjectName(QStringLiteral("m_pDownBtn"));
    m_downBtn->setFixedSize(32, 32);
    m_downBtn->setToolTip(QString());
    // An arrow rather than the form's placeholder text, which a 32-pixel button cuts.
    m_downBtn->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    row->addWidget(m_downBtn, 0, 4);

    innerGrid->addItem(new QSpacerItem(174, 31, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 1);
    m_disconnectBtn = new BrixControl::CPushButton(inner);
    m_disconnectBtn->setObjectName(QStringLiteral("m_pDisconnectBtn"));
    m_disconnectBtn->setMinimumSize(96, 32);
    m_disconnectBtn->setMaximumSize(16777215, 32);
    m_disconnectBtn->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    m_disconnectBtn->setText(tr("DisconnectThe"));
    m_disconnectBtn->setEnabled(false);
    innerGrid->addWidget(m_disconnectBtn, 0, 2);

    m_popUp = new UvcPopUpWidget(this);
    fitButtonToText(m_refreshBtn, 0);
    fitButtonToText(m_titleBtn, 100);
    fitButtonToText(m_disconnectBtn, 96);

    connect(m_downBtn, &QPushButton::clicked, this, &UvcConnectWidget::onClickConnectEvent);
    connect(m_titleBtn, &QPushButton::clicked, this, &UvcConnectWidget::onClickConnectEvent);
    connect(m_refreshBtn, &QPushButton::clicked, this, &UvcConnectWidget::onClickRefreshEvent);
    connect(m_popUp, &UvcPopUpWidget::signalConnectDevice, this, &UvcConnectWidget::onConnectDevice);
    connect(m_disconnectBtn, &QPushButton::clicked, this, [this] { emit signalStopTakeStream(); });
    if (USBDeviceManager* m = manager()) {
        connect(m, &USBDeviceManager::signalUsbDeviceDetected, this, &UvcConnectWidget::onUsbDeviceDetected);
        connect(m, &USBDeviceManager::signalUsbDeviceBreakOff, this, &UvcConnectWidget::onUsbDeviceBreakOff);
        connect(m, &USBDeviceManager::signalBeginEnumDevice, this, [this] { m_refreshBtn->setEnabled(false); });
        connect(m, &USBDeviceManager::signalEndEnumDevice, this, [this] { m_refreshBtn->setEnabled(true); });
        connect(m, &USBDeviceManager::signalLoginFinished, this, &UvcConnectWidget::onLoginFinished);
    }
}

UvcConnectWidget::~UvcConnectWidget() = default;

USBDeviceManager* UvcConnectWidget::manager()
{
    TServer* app = applicationPointer();
    return app ? app->findChild<USBDeviceManager*>(QStringLiteral("USBDeviceManager"), Qt::FindDirectChildrenOnly)
               : nullptr;
}

uint32_t UvcConnectWidget::modelDeviceId() const
{
    return m_model ? m_model->deviceId() : 0;
}

void UvcConnectWidget::setModelDeviceId(uint32_t id)
{
    if (m_model)
        m_model->setDeviceId(id);
}

void UvcConnectWidget::setLiveModel(UvcLiveDeviceModel* model)
{
    if (!model)
        return;
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
}

UvcDeviceInfo UvcConnectWidget::infoOf(muint32 id, USBDevice* device) const
{
    UvcDeviceInfo info;
    info.deviceId = id;
    info.deviceName = device->groupLabel();
    info.serialText = tr("InstrumentSerialNumbhFPKCCjK") + QStringLiteral(" : ") + device->displaySerial();
    info.loggedIn = device->state() == USBDevice::kStateLoggedIn;
    return info;
}

QString UvcConnectWidget::currentDeviceSerial() const
{
    USBDeviceManager* m = manager();
    USBDevice* device = m && m_model ? m->device(m_model->deviceId()) : nullptr;
    return device ? device->displaySerial() : QString();
}

// ---- refresh and the pop-up ----

void UvcConnectWidget::onClickRefreshEvent()
{
    USBDeviceManager* m = manager();
    if (m && m->onDeviceChanged())
        showNotice(0, tr("Refreshed"));
    else
        showNotice(1, tr("RefreshFailed"));
}

void UvcConnectWidget::onClickConnectEvent()
{
    const QPoint at = mapToParent(mapToGlobal(m_deviceLabel->pos()));
    m_popUp->move(at + QPoint(-30, m_deviceLabel->height() + 12));
    m_popUp->show();
}

void UvcConnectWidget::onBeginEnumDevice()
{
    m_refreshBtn->setEnabled(false);
}

void UvcConnectWidget::onEndEnumDevice()
{
    m_refreshBtn->setEnabled(true);
}

bool UvcConnectWidget::onDisconnectDevice()
{
    emit signalStopTakeStream();
    return true;
}

// ---- choosing and logging in ----

void UvcConnectWidget::onConnectDevice(muint32 uDeviceID)
{
    const uint32_t current = modelDeviceId();
    if (current == 0)
        connectDevice(uDeviceID);
    else if (current != uDeviceID)
        emit signalChangeDevice(uDeviceID);
}

void UvcConnectWidget::confirmReplaceDevice(muint32 deviceId)
{
    BrixControl::CModalTipDialog dialog(this);
    dialog.setDialogSize(0);
    dialog.setDialogModel(4);
    dialog.SetConfirmBtnText(tr("Connect"));
    dialog.SetCancelBtnText(tr("UndoMerge"));
    dialog.SetConfirmBtnVisible(true);
    dialog.SetCancelBtnVisible(true);
    dialog.setContentTitle(tr("Confirm to replace tMsg"));
    dialog.setContentText(tr("the current device iName"));
    connect(&dialog, &BrixControl::CBaseDialogWithBottom::SignalOk, this, [this, deviceId] {
        qInfo() << "Connection Device";
        emit signalStopTakeStream();
        connectDevice(deviceId);
    });
    dialog.exec();
}

void UvcConnectWidget::switchDevice(bool askFirst, muint32 deviceId)
{
    if (askFirst) {
        confirmReplaceDevice(deviceId);
        return;
    }
    emit signalStopTakeStream();
    connectDevice(deviceId);
}

void UvcConnectWidget::connectDevice(muint32 uDeviceID)
{
    USBDeviceManager* m = manager();
    USBDevice* device = m ? m->device(uDeviceID) : nullptr;
    if (!device || m_loginPending)
        return;
    const UvcDeviceInfo info = infoOf(uDeviceID, device);
    if (!m->loginDeviceAsync(uDeviceID))
        return;
    m_loginPending = true;
    m_pending = {uDeviceID, info};
    emit signalProgressBegin();
}

void UvcConnectWidget::onLoginFinished(muint32 id, bool ok, int errorModule, int errorCode)
{
    if (!m_loginPending || id != m_pending.id)
        return;
    m_loginPending = false;
    USBDeviceManager* m = manager();
    USBDevice* device = m ? m->device(id) : nullptr;
    const bool loggedIn = device && device->state() == USBDevice::kStateLoggedIn;
    UvcDeviceInfo info = m_pending.info;
    info.loggedIn = loggedIn;
    if (!ok) {
        emit signalProgressEnd();
        showError(errorModule, errorCode);
        m_disconnectBtn->setEnabled(loggedIn);
        m_popUp->updateDevice(info);
        setModelDeviceId(0);
        return;
    }
    m_titleBtn->setText(info.deviceName);
    fitButtonToText(m_titleBtn, 100);
    m_disconnectBtn->setEnabled(loggedIn);
    m_popUp->updateDevice(info);
    if (m)
        m->onDeviceChanged();
    // The panel is the timer's context: a panel destroyed meanwhile runs nothing.
    QTimer::singleShot(g_completionDelayMs.load(), this, [this, id, info] { completeLogin(id, info); });
}

void UvcConnectWidget::completeLogin(muint32 id, UvcDeviceInfo info)
{
    emit signalProgressEnd();
    m_popUp->close();
    USBDeviceManager* m = manager();
    USBDevice* device = m ? m->device(id) : nullptr;
    if (!device) {
        qInfo().noquote() << QStringLiteral("Device is null %1").arg(id);
        const Quillon::ErrorCode e = Quillon::lastErrorCode();
        showError(e.module, e.code);
        return;
    }
    if (device->state() != USBDevice::kStateLoggedIn) {
        const Quillon::ErrorCode e = Quillon::lastErrorCode();
        showError(e.module, e.code);
        return;
    }
    m_disconnectBtn->setEnabled(true);
    const USBDeviceSnapshot snapshot = device->snapshot();
    USBDevice* family = device->kind() == 1 ? static_cast<USBDevice*>(new AppUvcBDevice(snapshot))
                                            : static_cast<USBDevice*>(new FPGAUvcDevice(snapshot));
    family->readResolutions();
    family->readTempRangeCapabilities();
    m->replaceDevice(family);
    info.loggedIn = true;
    m_popUp->updateDevice(info);
    setModelDeviceId(id);
    emit signalStartTakingStream(id);
}

BrixControl::CModalTipDialog* UvcConnectWidget::createErrorDialog(int module, int code, QWidget* parent)
{
    auto* dialog = new BrixControl::CModalTipDialog(parent);
    dialog->setDialogSize(0);
    dialog->setDialogModel(1);
    dialog->setContentTitle(tr("Failed"));
    dialog->setContentText(QStringLiteral("%1 [%2, %3]")
                               .arg(tr("Ecclesiasms failMsg"))
                               .arg(QStringLiteral("0x%1").arg(uint32_t(module), 2, 16, QLatin1Char('0')))
                               .arg(QStringLiteral("0x%1").arg(uint32_t(code), 0, 16)));
    dialog->SetConfirmBtnVisible(false);
    dialog->SetCancelBtnText(tr("knowButton"));
    return dialog;
}

void UvcConnectWidget::showError(int module, int code)
{
    std::unique_ptr<BrixControl::CModalTipDialog> dialog(createErrorDialog(module, code, this));
    dialog->exec();
}

// ---- cameras plugged in and pulled out ----

void UvcConnectWidget::onUsbDeviceDetected(QList<muint32> deviceIDList)
{
    if (deviceIDList.isEmpty())
        return;
    USBDeviceManager* m = manager();
    for (muint32 id : deviceIDList) {
        USBDevice* device = m ? m->device(id) : nullptr;
        if (!device)
            return;
        m_popUp->addDevice(infoOf(id, device));
    }
    EditorMainFrame* frame = EditorMainFrame::instance();
    if (frame && frame->currentTabName() == QLatin1String("UVC_ANALYSIS"))
        showNotice(3, tr("newdevicedetectedMsg"));
}

void UvcConnectWidget::onUsbDeviceBreakOff(QList<muint32> deviceIDList)
{
    if (deviceIDList.isEmpty() || !m_model)
        return;
    const uint32_t current = m_model->deviceId();
    if (current != 0 && !deviceIDList.contains(current)) {
        emit signalStopTakeStream();
        BrixControl::CModalTipDialog dialog(this);
        dialog.SetCancelBtnVisible(true);
        dialog.setDialogSize(1);
        dialog.setDialogModel(2);
        dialog.setContentText(tr("TryingtoseeiftheMsg"));
        dialog.SetConfirmBtnText(tr("ConconnectionButton"));
        dialog.SetCancelBtnText(tr("CancelButton"));
        if (dialog.exec() == 1)
            connectDevice(current);
    }
    for (muint32 id : deviceIDList) {
        if (current != 0 && id == current) {
            m_titleBtn->setText(tr("NodeviceconnectName"));
            fitButtonToText(m_titleBtn, 100);
            m_disconnectBtn->setEnabled(false);
            setModelDeviceId(0);
            emit signalUsbDeviceBreakOff();
        }
        m_popUp->removeDevice(id);
    }
}

void UvcConnectWidget::resetAfterLogout()
{
    USBDeviceManager* m = manager();
    const uint32_t current = modelDeviceId();
    USBDevice* device = m && current != 0 ? m->device(current) : nullptr;
    if (!device)
        return;
    m_titleBtn->setText(tr("NodeviceconnectName"));
    fitButtonToText(m_titleBtn, 100);
    const bool loggedIn = device->state() == USBDevice::kStateLoggedIn;
    m_disconnectBtn->setEnabled(loggedIn);
    m_popUp->updateDevice(infoOf(current, device));
    setModelDeviceId(0);
}

// ---- the notice ----

void UvcConnectWidget::showNotice(int state, const QString& text)
{
    if (!m_notice) {
        m_notice = new BrixControl::CNomalMessage(this);
        connect(m_notice, &BrixControl::CNomalMessage::nomalMessageClose, this, [this] {
            if (m_notice)
                m_notice->deleteLater();
            m_notice = nullptr;
        });
    }
    m_notice->setCloseEable(true);
    m_notice->setMsgText(text);
    m_notice->setState(state);
    m_notice->setAttribute(Qt::WA_DeleteOnClose);
    const QWidget* top = window();
    const QRect frame = top->frameGeometry();
    const int x = frame.left() + (frame.width() - m_notice->sizeHint().width()) / 2;
    const int y = frame.top() + (state == 3 ? 120 : 64);
    m_notice->customMove(QPoint(x, y));
    m_notice->show();
}

} // namespace Tarvik
