// The time charts' pictures: icons of the panel, the video chart's arrows and the tick boxes.
#include "app/ui/PublicChart/View/chartrecords.h"

#include <QtGlobal>

void initPublicChartViewResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(publicchartview);
        return true;
    }();
    (void)done;
}
