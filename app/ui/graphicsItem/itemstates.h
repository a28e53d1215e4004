// State of owning items that the painters of the item family read. The items of the rule
// scene and of the report implement these beside their GraphicsItem base; a painter finds
// them with dynamic_cast after the type test, and an item without the interface counts as
// "flag not set".
#pragma once

#include <QString>

class QGraphicsItem;
class QGraphicsScene;

namespace Tarvik {

// The rule items (isTypeOf 65760).
class RuleItemState
{
public:
    virtual ~RuleItemState() = default;
    // Drawn onto an exported or superposed picture: fixed widths, antialiased.
    virtual bool isDisplayOnly() const = 0;
};

// The radiometric picture cell of a report (isTypeOf 65795).
class RadiometricCellState
{
public:
    virtual ~RadiometricCellState() = default;
    virtual bool isChiefCell() const = 0;
    virtual bool badgeShown() const = 0;
    // Cleared while the cell renders its own picture for output.
    virtual bool nodesShown() const = 0;
};

// The feature-point markers (type 65761).
class FeaturePointState
{
public:
    virtual ~FeaturePointState() = default;
    // Placed into a report picture cell: drawn at a fixed size.
    virtual bool isReportCellMarker() const = 0;
};

// The picture cell of a report.
class PictureCellState
{
public:
    virtual ~PictureCellState() = default;
    // A picture is in the cell (not the placeholder).
    virtual bool hasPictureLoaded() const = 0;
};

// The report's shared logo path, one for all logo cells; the report cells set the provider.
class SharedLogoPathProvider
{
public:
    virtual ~SharedLogoPathProvider() = default;
    virtual QString sharedLogoPath() const = 0;
};
void setSharedLogoPathProvider(SharedLogoPathProvider* provider);
SharedLogoPathProvider* sharedLogoPathProvider();

// A rule item in display-only mode.
bool isDisplayOnlyRule(const QGraphicsItem* item);
// The radiometric cell state of an item of that type, or null.
const RadiometricCellState* radiometricCellState(const QGraphicsItem* item);
// A point-type item (type 65761) that is a feature-point marker of a report cell.
bool isReportCellMarker(const QGraphicsItem* item);
// How many times their size on the screen the temperature markers and point crosses of the
// item's scene are drawn: 1 unless the scene was given a scale (a picture rendered for a file
// draws them at the size of its labels).
double markerScaleOf(const QGraphicsItem* item);
void setMarkerScale(QGraphicsScene* scene, double scale);

} // namespace Tarvik
