// Conversions between the records and the tag fields of standard radiometric pictures
// (library-internal): rules, AGC mode texts and palette names.
#pragma once

#include "rimage/ImageRecords.h"
#include "rimage/PictureTags.h"

#include <string>

namespace OndraSDK {

// A stored rule (thousandths of width - 1 and height - 1) on a w x h matrix; a side of 0
// gives coordinates 0.
MeasureRuleItem rule_item_from_entry(const RuleTagEntry& entry, int32_t width, int32_t height);
// The stored form of a rule: per-mille coordinates clamped to 0..1000, 0 for a side below
// 2 pixels; a rectangle without two points or an ellipse without exactly two has none.
RuleTagEntry rule_entry_from_item(const MeasureRuleItem& item, int32_t width, int32_t height);

// 0 for a text holding "Industry-Linear", else 1 for one holding "Industry-Histogram",
// else 0 (at most 32 bytes, up to the first byte of 0x80 or above or NUL).
int32_t agc_flag_from_text(const char* text32);
std::string agc_text_from_flag(int32_t flag);

// Palette type of a stored palette name, coloration type and reverse flag; `reversed`
// receives whether the palette is shown reversed.
uint32_t palette_type_from_text(const char* name32, uint32_t colorationType, uint8_t reverseFlag, int32_t& reversed);
// The stored palette name (32 bytes, zero-padded) and coloration type of a palette type;
// with `reversed` a numbered palette is named from the reversed-palette table.
void palette_text_from_type(uint32_t paletteType, bool reversed, char name32[32], uint32_t& colorationType);

// Stores the denoise mode and strengths, sharpness, contrast and brightness of the record
// in the thermal tags.
void isp_to_thermal_tags(const ImageISPParameters& isp, ThermalTagInfo& t);

} // namespace OndraSDK
