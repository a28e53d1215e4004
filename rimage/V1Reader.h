// Reading of V1 pictures (library-internal): the file split, the add-info header and its
// sections, the extension directories, and the conversion of the sections into records.
// Every length, offset and count from the file is checked against its buffer in 64-bit
// arithmetic; nothing here throws for bad input.
#pragma once

#include "rimage/OndraRImageV1.h"

#include <array>
#include <string>

namespace OndraSDK {

// Four characters as the uint32 they form in the file ("HIDR" -> 0x52444948).
uint32_t magicWord(const char* four);

// Position of the first byte pair (0xFF, second) at or after `from`, or -1.
int64_t findMarkerPair(const uint8_t* data, uint64_t size, uint64_t from, uint8_t second);
// A JPEG from its start marker at `start`: its first segment is skipped by its length (read
// only when start + 6 <= size), then the first end marker follows. The position after the
// end marker, or -1.
int64_t jpegEndFrom(const uint8_t* data, uint64_t size, uint64_t start);

// Where the parts of a V1 file lie, as the split finds them (offsets into the file).
struct V1Parts
{
    uint64_t thermalStart = 0, thermalEnd = 0; // thermalEnd 0: no thermal JPEG found
    bool visible = false;
    uint64_t visibleStart = 0, visibleEnd = 0;
    bool rawFound = false;
    uint64_t rawStart = 0, rawLength = 0;
    // The add-info block behind the raw block (empty when there is none).
    BareBlock addInfo(const BareBlock& file) const;
};
// Finds the thermal JPEG from its start marker (searching the file), the visible JPEG
// behind it, and the first "HDRI" behind those, whose extent its head gives.
V1Parts locateV1Parts(const BareBlock& file);
// The add-info block of a V1 file. A file closed by the identify trailer is read from its
// end: the nearest "HIDR" whose total length reaches exactly to the trailer (what the
// writers produce) is taken without touching the pictures in front; any other file goes
// through locateV1Parts.
BareBlock findV1AddInfo(const BareBlock& file);

// Splits a V1 file into its thermal and visible JPEG (format 6, bytes copied), the raw
// block (into `data.rawBlock`) and the add-info block behind it (a view into `file`), then
// reads the add-info header. False when a part is missing or the header cannot be read.
// Without `copyPictures` the two JPEGs and the raw block are located but not copied (for
// readers that only want the sections).
bool splitV1Picture(Image& thermal, Image& visible, OndraRImageV1::OfflineData& data, BareBlock& addInfo,
                    const BareBlock& file, bool copyPictures = true);
// The "HIDR" header: the copied header words, nine descriptors with their sections and the
// identify section (the default "HMIP"/"RADIOMETRICIMAGE" one when the block has none).
// `slots` (bit k for slot k) limits which sections are read; the others keep their
// descriptor without head and body.
constexpr uint32_t ALL_SECTION_SLOTS = ~0u;
bool readAddInfoHeader(OndraRImageV1::OfflineData& data, const BareBlock& addInfo,
                       uint32_t slots = ALL_SECTION_SLOTS);
// One section at its descriptor's offset. A section cut short by the block keeps the bytes
// present, and its head's body length says how many. False (head and body left empty)
// when the descriptor is shorter than a head or the head does not fit.
bool readOfflineSection(OfflineSection& section, const BareBlock& addInfo);
// The extension directory of slot 6 (only when its head says "HMIE") and the second
// extension directory of extension slot 9. False only for an empty block.
// `slots` limits which extension slots are read, as for readAddInfoHeader.
bool readExtendSections(OndraRImageV1::OfflineData& data, const BareBlock& addInfo,
                        uint32_t slots = ALL_SECTION_SLOTS);

// Converts the stored sections into the picture's records; later sections override
// earlier ones. Always true.
bool readV1Parameters(OndraRImageV1& picture, const OndraRImageV1::OfflineData& data);

// The four match values of the fusion words at "HPOC" bytes 12, 16, 20, 24 with the
// picture's scale basis and thermal scale (the third and fourth value are the scale).
std::array<int32_t, 4> matchValuesFromWords(const std::array<uint32_t, 4>& words, int32_t scaleBasis,
                                            int32_t scaleX, int32_t scaleY);

// A 92-byte rule entry (`entry` holds at least 92 bytes) on a w x h frame.
MeasureRuleItem ruleFromEntry(const uint8_t* entry, int32_t width, int32_t height);
// The measuring range of a camera model and range index (x512); false and nothing changed
// when the model or the range is not in the tables.
bool lookUpCameraRange(int32_t& low, int32_t& high, const std::string& model, int32_t rangeIndex);
// "V<major>.<minor>.<revision> [word] <yymmdd>" in a 32-byte field; anything malformed
// gives all zero.
mVersion parseMeasureVersion(const uint8_t* text32);
// The palette of the file's palette type byte (configuration byte 108) and palette kind
// byte (52).
uint32_t paletteTypeFromFile(uint8_t typeByte, uint8_t kindByte);
// Colour tag of a description text: the first of None, Red, Yellow, Blue, Green, Grey
// found in it (up to its first byte of 0x80 or above); 0 when none.
int32_t colorTagFromText(const std::string& text);
// Name of a colour tag; "None" for values outside 0..5.
std::string colorTagText(int32_t tag);

// Width and height of a JPEG from its frame header (the decoder's query). False when the
// query reports an error.
bool jpegFrameSize(const uint8_t* data, uint64_t length, int32_t& width, int32_t& height);
// The JPEG image record (format 6) of a whole block: a copy of its bytes, the size from its
// frame header. False when the frame header cannot be read.
bool jpegImageOfBlock(Image& jpeg, const BareBlock& block);

} // namespace OndraSDK
