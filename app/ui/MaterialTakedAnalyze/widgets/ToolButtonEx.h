// The entry button of the palette list: reports hover enter and leave.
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
};

} // namespace Tarvik
