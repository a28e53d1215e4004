// The status bar's device label and its tip: serial number and model of the camera that took
// the picture, shown in a small window beside the label on hover or press.
#pragma once

#include <QLabel>
#include <QPair>
#include <QPointer>
#include <QWidget>

namespace Tarvik {

class DeviceMoreInfoTip : public QWidget
{
    Q_OBJECT
public:
    DeviceMoreInfoTip();
    ~DeviceMoreInfoTip() override;

    // Serial number (row 0) and model (row 1); an empty text hides its row. Shown as plain text.
    void setDeviceInfo(const QPair<QString, QString>& info);

private:
    struct Form;
    Form* m_form;
};

class HintLabel : public QLabel
{
    Q_OBJECT
public:
    explicit HintLabel(QWidget* parent = nullptr);
    // The tip is a window of its own: it goes with the label.
    ~HintLabel() override;

    void setDeviceInfo(const QPair<QString, QString>& info);
    DeviceMoreInfoTip* tip() const { return m_tip; }

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void showTip();

    QPointer<DeviceMoreInfoTip> m_tip;
};

} // namespace Tarvik
