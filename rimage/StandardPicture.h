// Reading and writing of standard radiometric pictures (library-internal): the records
// travel in the tags of the JPEG part and in the appended block.
#pragma once

#include "rimage/PictureTags.h"
#include "rimage/StandardRImage.h"

namespace OndraSDK {

// Fills the picture's records from a tag set read from a standard picture. False only for
// a null picture or set.
bool standard_image_from_tags(StandardRImage* picture, const PictureTagSet* set);
// Writes the picture's records into the set (its `jpeg` is left alone). False only for a
// null picture or set.
bool standard_image_to_tags(PictureTagSet* set, const StandardRImage* picture);
// Tags the set's JPEG and appends the block and the trailer; `image` receives the file
// (format 6, the set's image size). False when the tag writer fails or the date digits are
// out of range.
bool standard_file_write(Image& image, const PictureTagSet* set);

// The length of the JPEG part when the bytes end with a valid standard trailer, else the
// whole length.
uint64_t standard_jpeg_part_length(const uint8_t* data, uint64_t length);

} // namespace OndraSDK
