// The point-drawing button of the picture and live tool bars: remembers a double click (the
// tool bars keep the point tool active for several points then, and clear the flag).
#pragma once

#include "platform/brixcontrol/brixcontrols.h"

namespace Tarvik {

class DrawPtToolButton : public BrixControl::CToolButton
{
    Q_OBJECT
public:
    explicit DrawPtToolButton(QWidget* parent = nullptr) : BrixControl::CToolButton(parent) {}

    bool doubleClicked = false;

protected:
    // Sets the flag; the base button never sees the double click.
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

} // namespace Tarvik
