// The zoom as a drop-down: a read-only line edit showing the zoom in percent ("100%" at
// first) with a drop button that opens the analysis window's zoom slider below the control
// (the drop-down mechanics of the selectors). The slider reaches from 50 % to 400 %.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

namespace BrixControl {
class CLineEdit;
class CToolButton;
} // namespace BrixControl

namespace Tarvik {

class DropDownPopup;
class ZoomControlSlider;

class ScaleComboBox : public QWidget
{
    Q_OBJECT
public:
    explicit ScaleComboBox(QWidget* parent = nullptr);
    ~ScaleComboBox() override;

    // Puts the text into the line edit and its tool tip.
    void setText(const QString& text);
    QString text() const;

    ZoomControlSlider* popup() const { return m_popup; }
    DropDownPopup* dropDown() const { return m_dropDown; }
    BrixControl::CToolButton* dropButton() const { return m_dropButton; }

private slots:
    void onToolBtnClicked();
    void onUpdateValue(QString qstrVal);

private:
    BrixControl::CLineEdit* m_lineEdit = nullptr;
    BrixControl::CToolButton* m_dropButton = nullptr;
    QPointer<ZoomControlSlider> m_popup;
    DropDownPopup* m_dropDown = nullptr;
};

} // namespace Tarvik
