// Object area from the camera optics, and the pixels covered by a measurement rule of a
// picture (rule entries of the temperature-parameter section, engine/offline_pic.h).
#pragma once

#include <cstdint>

#include "engine/offline_pic.h"

struct OBJECT_AREA_PARAM {
    uint32_t pixel_size;     // size of one detector pixel
    float focus_distance;    // focal length of the lens
    float object_distance;   // distance to the object
    uint32_t pixel_num;      // number of pixels of the region
};

// area = pixel_num x t x t with t = pixel_size x object_distance / focus_distance, in
// single precision and in that order. Always 0; a null argument or a focal length that is
// not greater than 0 (NaN included) leaves *area as the caller set it.
int32_t Offline_Pic_Cal_Object_Area(const OBJECT_AREA_PARAM* param, float* area);

struct OFFLINE_RULE_PIXEL {
    int32_t x;
    int32_t y;
};

// The caller's record of Offline_Get_Rule_Coordinate. The function fills count, offsets
// and points (arrays of the caller holding `capacity` entries each).
//
// Pixel mapping: a rule point (x, y) in thousandths maps to column trunc(x * width / 1000)
// and row trunc(y * height / 1000), limited to width and height. So 1000/1000 maps to
// (width, height): one column and one row past the raster, and the byte offset of such an
// entry (row x width x 2 + 2 x column) lies outside a width x height 16-bit raster; a
// consumer of the offsets must check them against its raster.
struct RULE_COORDINATE_INFO {
    uint32_t width;
    uint32_t height;
    uint32_t count;
    int32_t* offsets;            // byte offsets: y x (width x 2) + 2 x x
    OFFLINE_RULE_PIXEL* points;  // the pixels
    uint32_t capacity;           // entries each array holds
};

// The rule's points in pixels (room for 12; zeroed by the caller).
struct OFFLINE_RULE_POINT_LIST {
    uint32_t count;
    OFFLINE_RULE_PIXEL points[12];
};

// Pixels covered by a rule entry (92 bytes): 1 on success, -1 for a null argument, a
// disabled rule, 0 or more than 10 points, an unknown shape kind (0 point, 1 and 4
// polygon, 2 line, 3 and 5 ellipse) or when the shape needs more entries than `capacity`
// (nothing is written then).
int32_t Offline_Get_Rule_Coordinate(const uint8_t* rule_entry, RULE_COORDINATE_INFO* info);

// The shape pre-processors: each writes count, offsets and points of `result` (checking
// its capacity first) from the point list; `stride` is the raster row length in bytes.
// 1 on success, -1 on failure.
//  - point: the first point;
//  - line: between the first two points; axis-parallel lines stop one pixel before the far
//    end; a general line writes n + 1 entries (n the larger coordinate difference) and
//    reports count n;
//  - rect: a filled polygon over all points, even-odd rule in single precision;
//  - ellipse: centre = first point, half-axes from the second (y, else x) and third
//    (x, else y) point; a zero half-axis fails.
int32_t iva_tm_point_pre(const OFFLINE_RULE_POINT_LIST* list, RULE_COORDINATE_INFO* result, uint32_t stride);
int32_t iva_tm_line_pre(const OFFLINE_RULE_POINT_LIST* list, RULE_COORDINATE_INFO* result, uint32_t stride);
int32_t iva_tm_rect_pre(const OFFLINE_RULE_POINT_LIST* list, RULE_COORDINATE_INFO* result, uint32_t stride);
int32_t iva_tm_ellipse_pre(const OFFLINE_RULE_POINT_LIST* list, RULE_COORDINATE_INFO* result, uint32_t stride);

// The engine's empty diagnostic function: only logs, returns 0.
int32_t display(const void* data, int flag);
