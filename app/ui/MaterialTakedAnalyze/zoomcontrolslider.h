// The compact zoom control of the analysis pages: a percentage label, a minus button, a
// slider of 10001 steps and a plus button. The slider's middle is pinned to the middle
// factor (1.0), each half maps linearly onto its side; the buttons step the percentage in
// tens. ZoomControlTipMessage is a small closable message bar of the same family. GUI
// thread only.
#pragma once

#include <QString>
#include <QWidget>

class QFrame;
class QHBoxLayout;

namespace BrixControl {
class CIconPushButton;
class CLabel;
class CLinkButton;
class CSlider;
} // namespace BrixControl

namespace Tarvik {

class ZoomControlSlider : public QWidget
{
    Q_OBJECT
public:
    explicit ZoomControlSlider(QWidget* parent = nullptr);
    ~ZoomControlSlider() override;

    void initStyle();
    // A factor that is not a finite number is ignored.
    void setScale(double factor);
    double scale() const;
    void setMinScale(double factor);
    void setMaxScale(double factor);
    void setStepMode(int mode) { m_stepMode = mode; }
    int stepMode() const { return m_stepMode; }
    QString rateText() const;
    int currentPercent() const;
    int scaleToSliderValue(double factor) const;
    double sliderValueToScale(int value) const;

    BrixControl::CLabel* rateLabel() const { return m_rateLabel; }
    BrixControl::CSlider* slider() const { return m_slider; }
    BrixControl::CIconPushButton* addButton() const { return m_addBtn; }
    BrixControl::CIconPushButton* minusButton() const { return m_minusBtn; }

signals:
    void signalValueChanged(double dbScale);
    void signalTextChanged(QString qstrVal);
    void signalZoomRateClicked();

protected slots:
    void onSliderValueChanged(int iVal);
    void onAddBtnClicked();
    void onMinusBtnClicked();

private:
    BrixControl::CLabel* m_rateLabel = nullptr;
    QFrame* m_line = nullptr;
    BrixControl::CIconPushButton* m_minusBtn = nullptr;
    BrixControl::CSlider* m_slider = nullptr;
    BrixControl::CIconPushButton* m_addBtn = nullptr;
    double m_minScale = 0.5;
    double m_maxScale = 2.0;
    double m_midScale = 1.0;
    int m_stepMode = 1;
};

class ZoomControlTipMessage : public QWidget
{
    Q_OBJECT
public:
    explicit ZoomControlTipMessage(QWidget* parent = nullptr);
    ~ZoomControlTipMessage() override;

    void setMessage(const QString& message);
    BrixControl::CLabel* messageLabel() const { return m_messageLabel; }
    BrixControl::CLinkButton* closeButton() const { return m_closeBtn; }

signals:
    void signalCloseBtnClicked();

private:
    BrixControl::CLabel* m_iconLabel = nullptr;
    BrixControl::CLabel* m_messageLabel = nullptr;
    BrixControl::CLinkButton* m_closeBtn = nullptr;
};

} // namespace Tarvik
