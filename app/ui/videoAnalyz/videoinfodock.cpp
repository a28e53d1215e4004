// Minimal stand-in until the full implementation lands
#include "app/ui/videoAnalyz/videoinfodock.h"

namespace Tarvik {

VideoInfoDock::VideoInfoDock(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(260, 200);
}

} // namespace Tarvik
