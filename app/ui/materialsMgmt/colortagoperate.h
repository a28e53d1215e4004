// The strip of six colour buttons from which the user picks a colour tag: red, yellow, blue,
// green, grey and no colour. Its owner makes it a popup, places it under the button that
// opens it and shows it; the strip reports the chosen tag and hides itself once the mouse
// has left both it and the band above it where the opening button lies.
#pragma once

#include "core/tags/colortags.h"

#include <QFrame>

class QHBoxLayout;

namespace BrixControl {
class CIconPushButton;
}

namespace Tarvik {

class ColorTagOperate : public QFrame
{
    Q_OBJECT
public:
    explicit ColorTagOperate(QWidget* parent = nullptr);
    ~ColorTagOperate() override;

signals:
    void signalColorTagClicked(const ColorTag colorTag);
    void signalColorOperateHide();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    // A press on the button that opened the strip keeps it open (a popup closes on any press
    // outside it, and the press that closed it was not given to the button: every other click
    // on the button opened nothing); any other press outside closes it as a popup does.
    void mousePressEvent(QMouseEvent* event) override;

private slots:
    void onRedColorClicked();
    void onYellowColorClicked();
    void onGreenColorClicked();
    void onBlueColorClicked();
    void onGreyColorClicked();
    void onNoColorColorClicked();

private:
    void buildForm();

    QHBoxLayout* m_buttonRow = nullptr;
    BrixControl::CIconPushButton* m_red = nullptr;
    BrixControl::CIconPushButton* m_yellow = nullptr;
    BrixControl::CIconPushButton* m_green = nullptr;
    BrixControl::CIconPushButton* m_blue = nullptr;
    BrixControl::CIconPushButton* m_grey = nullptr;
    BrixControl::CIconPushButton* m_none = nullptr;
};

} // namespace Tarvik
