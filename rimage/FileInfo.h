// Facts read from a picture file without building a picture (library-internal).
#pragma once

#include "rimage/ImageTypes.h"

#include <string>

namespace OndraSDK {

// The colour tag of the ImageDescription of the file's first JPEG; 0 when there is none.
int32_t color_tag_from_file(const BareBlock& block);
// 14 date digits from a standard block with a plausible date, else from EXIF DateTime,
// DateTimeDigitized or DateTimeOriginal (":" and " " dropped). False when there are none.
bool picture_get_date_digits(const BareBlock& block, std::string& digits);
// The shooting time of the date digits; false when there are none.
bool production_time_from_file(const BareBlock& block, int64_t& shootTime);
// The serial text of a standard block (none when its 32 bytes hold no NUL) or of the IFRF
// InstrumentNumber item, at most 32 bytes.
bool picture_get_instrument_number(const BareBlock& block, std::string& serial);
// The model text of a standard block, else of IFRF item 272, else of EXIF Model.
bool picture_get_model(const BareBlock& block, std::string& model);

} // namespace OndraSDK
