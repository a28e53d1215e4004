// The entry button of the palette list: reports hover enter and leave; a name given on two
// lines is drawn on two lines under the picture (the style would cut it as one line).
#pragma once

#include "platform/brixcontrol/brixcontrols.h"

namespace Tarvik {

class ToolButtonEx : public BrixControl::CToolButton
{
    Q_OBJECT
public:
    explicit ToolButtonEx(QWidget* parent = nullptr);

signals:
    void signalHoverEnter();
    void signalHoverLeave();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

} // namespace Tarvik
