// Object area and the pixels of measurement rules.
#include "engine/offline_rule.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/offline_bytes.h"

int32_t Offline_Pic_Cal_Object_Area(const OBJECT_AREA_PARAM* param, float* area)
{
    if (!param || !area)
        return 0;
    if (!(param->focus_distance > 0.0f)) {
        OFFLINE_LOG(OFFLINE_LOG_ERROR, "Input parameters focus_distance invalid");
        return 0;
    }
    // With pixel_size 12, object_distance 2 and focus_distance 8, t is 3; 10 pixels then give a =
    // 30 and an area of 90.
    const float t = static_cast<float>(param->pixel_size) * param->object_distance / param->focus_distance;
    const float a = static_cast<float>(param->pixel_num) * t;
    *area = a * t;
    return 0;
}

namespace {

// Entries the shape of `kind` writes for the point list, or -1 for an unknown kind or a
// zero half-axis.
int64_t entriesNeeded(uint8_t kind, const OFFLINE_RULE_POINT_LIST& list)
{
    // The result is found before anything is written, so a shape that does not fit leaves the
    // caller's arrays untouched.
    const OFFLINE_RULE_PIXEL* p = list.points;
    switch (kind) {
    case 0:
        return 1;
    case 2: {
        // Points (2,3) and (7,5) give dx 5 and dy 2, so 6 entries: one for each step along the
        // longer axis and one for the end.
        const int64_t dx = std::llabs(int64_t{p[1].x} - p[0].x);
        const int64_t dy = std::llabs(int64_t{p[1].y} - p[0].y);
        return std::max(dx, dy) + 1;
    }
    case 1:
    case 4: {
        // A polygon is charged its whole bounding box, an upper bound on the pixels inside.
        // Columns 0 to 3 and rows 0 to 2 need 4 x 3 = 12 entries, even if fewer are written.
        int64_t minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
        for (uint32_t i = 1; i < list.count; ++i) {
            minX = std::min<int64_t>(minX, p[i].x);
            maxX = std::max<int64_t>(maxX, p[i].x);
            minY = std::min<int64_t>(minY, p[i].y);
            maxY = std::max<int64_t>(maxY, p[i].y);
        }
        return (maxX - minX + 1) * (maxY - minY + 1);
    }
    case 3:
    case 5: {
        const int64_t rx = p[1].y != 0 ? p[1].y : p[1].x;
        const int64_t ry = p[2].x != 0 ? p[2].x : p[2].y;
        if (rx <= 0 || ry <= 0)
            return -1;
        // The box around the ellipse, again an upper bound: half-axes 3 and 2 need 7 x 5 = 35
        // entries.
        return (2 * rx + 1) * (2 * ry + 1);
    }
    default:
        return -1;
    }
}

bool hasRoom(const RULE_COORDINATE_INFO* r, int64_t needed)
{
    // The -1 of entriesNeeded() is refused here too, so callers need no separate test for a bad
    // shape.
    return r->offsets && r->points && needed >= 0 && needed <= int64_t{r->capacity};
}

void emit(RULE_COORDINATE_INFO* r, uint32_t index, int64_t x, int64_t y, uint32_t stride)
{
    // Two bytes per pixel: at width 640 the stride is 1280, and pixel (10,2) gets offset 2 x 1280
    // + 20 = 2580. The index is not checked, so hasRoom() must have passed first.
    r->offsets[index] = static_cast<int32_t>(y * int64_t{stride} + 2 * x);
    r->points[index] = {static_cast<int32_t>(x), static_cast<int32_t>(y)};
}

// Even-odd point-in-polygon test in single precision.
bool insidePolygon(const OFFLINE_RULE_PIXEL* v, uint32_t n, float px, float py)
{
    bool inside = false;
    // j trails i by one vertex and starts at the last, so the closing edge is tested as well.
    for (uint32_t i = 0, j = n - 1; i < n; j = i++) {
        const float xi = static_cast<float>(v[i].x), yi = static_cast<float>(v[i].y);
        const float xj = static_cast<float>(v[j].x), yj = static_cast<float>(v[j].y);
        // An edge counts for rows above its smaller y up to and including its larger y. A vertex
        // shared by a rising and a falling neighbour is thus not counted twice, and a horizontal
        // edge never passes, which keeps the division from having a zero divisor. The square from
        // (0,0) to (4,4) yields columns and rows 1 to 4: 16 of the 25 pixels in its box.
        if (((py > yi && yj >= py) || (yi >= py && py > yj)) && (px >= xi || px >= xj)
            && px > xi + (py - yi) * (xj - xi) / (yj - yi))
            inside = !inside;
    }
    return inside;
}

} // namespace

int32_t iva_tm_point_pre(const OFFLINE_RULE_POINT_LIST* list, RULE_COORDINATE_INFO* result, uint32_t stride)
{
    if (!list || !result || !hasRoom(result, 1))
        return -1;
    emit(result, 0, list->points[0].x, list->points[0].y, stride);
    result->count = 1;
    return 1;
}

int32_t iva_tm_line_pre(const OFFLINE_RULE_POINT_LIST* list, RULE_COORDINATE_INFO* result, uint32_t stride)
{
    if (!list || !result || !hasRoom(result, entriesNeeded(2, *list)))
        return -1;
    const int64_t x0 = list->points[0].x, y0 = list->points[0].y;
    const int64_t x1 = list->points[1].x, y1 = list->points[1].y;
    if (x0 == x1 || y0 == y1) {
        const bool vertical = x0 == x1;
        // The pixel left out is the one with the larger coordinate, whichever point comes first:
        // (5,2) to (1,2) gives columns 1 to 4. Two equal points give count 0 and still return 1.
        const int64_t n = vertical ? std::llabs(y0 - y1) : std::llabs(x0 - x1);
        const int64_t from = vertical ? std::min(y0, y1) : std::min(x0, x1);
        for (int64_t i = 0; i < n; ++i)
            emit(result, static_cast<uint32_t>(i), vertical ? x0 : from + i, vertical ? from + i : y0, stride);
        result->count = static_cast<uint32_t>(n);
        return 1;
    }
    // The line a x + b y + c = 0 through both points.
    const int64_t a = y0 - y1;
    // Neither a nor b is 0 here, because axis-parallel lines have returned above; both serve as
    // divisors below.
    const int64_t b = x1 - x0;
    const int64_t c = x0 * y1 - x1 * y0;
    // Steps along the longer axis so that the line has no gaps. Equal differences step along y.
    const bool alongX = std::llabs(x1 - x0) > std::llabs(y0 - y1);
    const int64_t from = alongX ? std::min(x0, x1) : std::min(y0, y1);
    const int64_t n = alongX ? std::max(x0, x1) - from : std::max(y0, y1) - from;
    // Includes the far end, which is why entriesNeeded() asks for one more than the difference.
    // From (0,0) to (4,2) it writes (0,0), (1,1), (2,1), (3,2) and (4,2), with n = 4.
    for (int64_t i = 0; i <= n; ++i) {
        const int64_t u = from + i;
        const double other = alongX ? -static_cast<double>(a * u + c) / static_cast<double>(b)
                                    : -static_cast<double>(b * u + c) / static_cast<double>(a);
        // Rounds to the nearest pixel, halves upwards, for negative values too.
        const int64_t v = static_cast<int64_t>(std::floor(other + 0.5));
        emit(result, static_cast<uint32_t>(i), alongX ? u : v, alongX ? v : u, stride);
    }
    result->count = static_cast<uint32_t>(n);
    return 1;
}

int32_t iva_tm_rect_pre(const OFFLINE_RULE_POINT_LIST* list, RULE_COORDINATE_INFO* result, uint32_t stride)
{
    // The count is tested before entriesNeeded() runs, since that reads as many points as the
    // count says.
    if (!list || !result || list->count == 0 || list->count > 12 || !hasRoom(result, entriesNeeded(1, *list)))
        return -1;
    const OFFLINE_RULE_PIXEL* p = list->points;
    int64_t minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (uint32_t i = 1; i < list->count; ++i) {
        minX = std::min<int64_t>(minX, p[i].x);
        maxX = std::max<int64_t>(maxX, p[i].x);
        minY = std::min<int64_t>(minY, p[i].y);
        maxY = std::max<int64_t>(maxY, p[i].y);
    }
    // Counts only the pixels found inside, in row order, so it may end well below the room asked
    // for.
    uint32_t count = 0;
    for (int64_t y = minY; y <= maxY; ++y)
        for (int64_t x = minX; x <= maxX; ++x)
            if (insidePolygon(p, list->count, static_cast<float>(x), static_cast<float>(y)))
                emit(result, count++, x, y, stride);
    result->count = count;
    return 1;
}

int32_t iva_tm_ellipse_pre(const OFFLINE_RULE_POINT_LIST* list, RULE_COORDINATE_INFO* result, uint32_t stride)
{
    if (!list || !result)
        return -1;
    const int64_t needed = entriesNeeded(3, *list);
    if (!hasRoom(result, needed))
        return -1;
    const int64_t cx = list->points[0].x, cy = list->points[0].y;
    // The same choice of coordinates as in entriesNeeded(), which has already refused values of 0
    // or less; the casts and the divisions by rx2 and ry2 depend on that.
    const uint32_t rx = static_cast<uint32_t>(list->points[1].y != 0 ? list->points[1].y : list->points[1].x);
    const uint32_t ry = static_cast<uint32_t>(list->points[2].x != 0 ? list->points[2].x : list->points[2].y);
    const float rx2 = static_cast<float>(rx) * static_cast<float>(rx);
    const float ry2 = static_cast<float>(ry) * static_cast<float>(ry);
    uint32_t count = 0;
    for (int64_t y = cy - ry; y <= cy + int64_t{ry}; ++y) {
        for (int64_t x = cx - rx; x <= cx + int64_t{rx}; ++x) {
            const float dx = static_cast<float>(x - cx);
            const float dy = static_cast<float>(y - cy);
            // The limit is slightly above 1 so that single-precision rounding does not drop pixels
            // lying exactly on the outline. Half-axes 3 and 2 keep 19 of the 35 pixels in the box.
            if (dx * dx / rx2 + dy * dy / ry2 <= 1.00001f)
                emit(result, count++, x, y, stride);
        }
    }
    result->count = count;
    return 1;
}

int32_t Offline_Get_Rule_Coordinate(const uint8_t* rule_entry, RULE_COORDINATE_INFO* info)
{
    if (!rule_entry || !info)
        return -1;
    if (rule_entry[OFFLINE_RULE_ENABLED] != 1) {
        OFFLINE_LOG(OFFLINE_LOG_ERROR, "<ERROR> Offline_Get_Rule_Coordinate : this rule is disabled.");
        return -1;
    }
    const uint32_t n = offline_ld_u32(rule_entry + OFFLINE_RULE_POINT_COUNT);
    if (n == 0) {
        OFFLINE_LOG(OFFLINE_LOG_ERROR, "<ERROR> Offline_Get_Rule_Coordinate : this rule has no valid point.");
        return -1;
    }
    if (n > 10) {
        OFFLINE_LOG(OFFLINE_LOG_ERROR, "<ERROR> Offline_Get_Rule_Coordinate : this rule has too many points.");
        return -1;
    }
    // Zeroed because the line and ellipse shapes read points 1 and 2 whatever the count is. An
    // ellipse with a single point thus gets half-axes of 0 and fails.
    OFFLINE_RULE_POINT_LIST list{};
    list.count = n;
    for (uint32_t i = 0; i < n; ++i) {
        const uint8_t* pt = rule_entry + OFFLINE_RULE_POINTS + 4 * i;
        const uint32_t px = static_cast<uint32_t>(offline_ld_u16(pt)) * info->width;
        const uint32_t py = static_cast<uint32_t>(offline_ld_u16(pt + 2)) * info->height;
        // At width 640 a coordinate of 505 gives 323200, then 323.2, and so column 323.
        const double col = std::trunc(static_cast<double>(px) * 0.001);
        const double row = std::trunc(static_cast<double>(py) * 0.001);
        list.points[i].x = static_cast<int32_t>(std::min<double>(std::max(col, 0.0), info->width));
        list.points[i].y = static_cast<int32_t>(std::min<double>(std::max(row, 0.0), info->height));
    }
    const uint8_t kind = rule_entry[OFFLINE_RULE_REGION_TYPE];
    // Row length in bytes for 16-bit pixels, as emit() expects.
    const uint32_t stride = info->width * 2;
    switch (kind) {
    case 0:
        return iva_tm_point_pre(&list, info, stride);
    case 1:
    case 4:
        return iva_tm_rect_pre(&list, info, stride);
    case 2:
        return iva_tm_line_pre(&list, info, stride);
    case 3:
    case 5:
        return iva_tm_ellipse_pre(&list, info, stride);
    default:
        return -1;
    }
}

int32_t display(const void* data, int flag)
{
    if (data && flag)
        OFFLINE_LOG(OFFLINE_LOG_INFO, "display");
    else
        OFFLINE_LOG(OFFLINE_LOG_ERROR, "Input parameters error.");
    return 0;
}
