/*
 * Takes a thermal picture file apart and turns its sections into records. locateV1Parts finds the
 * thermal JPEG, an optional visible JPEG and the raw block, and what follows is the additional
 * information. readAddInfoHeader and then readExtendSections follow its directories and load the
 * wanted sections into OfflineData. readV1Parameters works on that loaded data alone and fills the
 * picture. Sections are parsed from zero-filled copies of fixed size, so a short section yields
 * zeros in place of its missing fields.
 */
#include "rimage/V1Reader.h"

#include "rimage/ByteView.h"
#include "rimage/ImageConstants.h"
#include "rimage/NumberRules.h"
#include "rimage/PictureDefaults.h"
#include "rimage/PictureTags.h"
#include "rimage/RecordRules.h"
#include "rimage/ShootTime.h"

#include "engine/jpeg/plexa_jpgd.h"
#include "engine/tables/offline_pic_tables.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>
#include <vector>

namespace OndraSDK {

// Keeps the four characters in memory order, so the result compares directly with a magic word
// that was copied from the file. Four bytes must be readable.
uint32_t magicWord(const char* four)
{
    uint32_t v;
    std::memcpy(&v, four, 4);
    return v;
}

namespace {

// Magic, body length and version with 4 bytes each, then 16 reserved bytes.
constexpr uint64_t SECTION_HEAD = 28;

// A fixed-size, zero-filled copy of the first `size` bytes of a buffer.
std::vector<uint8_t> zeroFilled(const uint8_t* data, uint64_t length, size_t size)
{
    // Cuts a longer buffer and pads a shorter one, so constant offsets below `size` are valid
    // whatever the file holds.
    std::vector<uint8_t> out(size, 0);
    if (data && length)
        std::memcpy(out.data(), data, size_t(std::min<uint64_t>(length, size)));
    return out;
}

std::vector<uint8_t> zeroFilled(const SharedBlock& b, size_t size)
{
    return zeroFilled(b.bytes(), b.length, size);
}

// Loads from a zero-filled working copy (offsets are constants inside it).
template <typename T>
T load(const std::vector<uint8_t>& b, size_t at)
{
    // Copied with memcpy because the offsets need not suit the alignment of T. A read that would
    // cross the end gives zero.
    T v{};
    if (at + sizeof(T) <= b.size())
        std::memcpy(&v, b.data() + at, sizeof(T));
    return v;
}

// The counterpart of load; a write that would cross the end is ignored.
template <typename T>
void store(std::vector<uint8_t>& b, size_t at, T v)
{
    if (at + sizeof(T) <= b.size())
        std::memcpy(b.data() + at, &v, sizeof(T));
}

// Reads 28 bytes from p without a check, so the caller must have made sure of them. Copying field
// by field keeps padding in the struct out of play.
OfflineSectionHead headFrom(const uint8_t* p)
{
    OfflineSectionHead h;
    std::memcpy(&h.magic, p, 4);
    std::memcpy(&h.bodyLength, p + 4, 4);
    std::memcpy(&h.version, p + 8, 4);
    std::memcpy(h.reserved.data(), p + 12, 16);
    return h;
}

// `end` is exclusive. Width and height are not filled in here.
Image jpegImage(const ByteView& b, uint64_t start, uint64_t end)
{
    Image img;
    img.format = 6;
    img.data.assign(b.data() + start, end - start);
    return img;
}

// Reads `count` descriptors of 12 bytes from byte 12 of a directory copy into the slots.
template <typename It>
void readDescriptors(const std::vector<uint8_t>& dir, It first, size_t count)
{
    // Entry k starts at 12 + 12 * k, so the entry for k = 2 has its type at 36, length at 40 and
    // offset at 44. The slot is overwritten as a whole, which also discards a head or body from an
    // earlier read.
    for (size_t k = 0; k < count; ++k, ++first) {
        OfflineSection s;
        s.type = load<uint32_t>(dir, 12 + 12 * k);
        s.length = load<uint32_t>(dir, 16 + 12 * k);
        s.offset = load<uint32_t>(dir, 20 + 12 * k);
        *first = s;
    }
}

// A section that cannot be read keeps its descriptor but loses head and body. hasBody then reports
// false and the parameter step for it is skipped.
void readPresent(OfflineSection& s, const BareBlock& block)
{
    if (s.isPresent() && !readOfflineSection(s, block)) {
        s.head = OfflineSectionHead();
        s.body.clear();
    }
}

// Null or zero bytes give an empty block.
SharedBlock copyOf(const uint8_t* p, uint64_t n)
{
    SharedBlock b;
    if (p && n)
        b.assign(p, n);
    return b;
}

// x * scale computed in single precision and truncated (the invalid marker when it does not
// fit).
int32_t scaled(float value, float scale) { return truncToInt32(double(value * scale)); }

// The low 32 bits of a 64-bit product, as the camera's 32-bit arithmetic gives them.
int32_t low32(int64_t v) { return int32_t(uint32_t(uint64_t(v))); }

// The size is cut at the end of the copy, and a start beyond it gives an empty string.
std::string textAt(const std::vector<uint8_t>& b, size_t at, size_t size)
{
    return at < b.size() ? textFromBytes(b.data() + at, std::min(size, b.size() - at)) : std::string();
}

int32_t operandKind(uint8_t v)
{
    switch (v) {
    case 1: return 1;
    case 2: return 2;
    case 3: return 3;
    case 4: return 100;
    default: return 0;
    }
}

struct RangeFallback { int32_t low, high; };

// Substitutes for a range that the file does not supply usefully, in 1/512: -20 to 150, -20 to 550
// and -20 to 1200 for the indexes 1 to 3, and -110 to 1000 for the others.
RangeFallback rangeFallback(uint8_t index)
{
    switch (index) {
    case 1: return {-10240, 76800};
    case 2: return {-10240, 281600};
    case 3: return {-10240, 614400};
    default: return {-56320, 512000};
    }
}

// The 168-byte working copy of the temperature parameters and, for the old layout, its 21
// rule entries.
struct TempConfig
{
    std::vector<uint8_t> cfg = std::vector<uint8_t>(168, 0);
    std::vector<uint8_t> oldEntries; // 21 x 92 bytes in the old layout
    bool newLayout = false;
};

// Brings three body layouts to the same 168 bytes, so the code that reads the parameters needs a
// single set of offsets. The version word picks the layout.
TempConfig takeTempConfig(const OfflineSection& s)
{
    TempConfig t;
    const uint32_t v = s.head.version;
    const SharedBlock& body = s.body;
    // The mask covers versions with both bits set, such as 0x8003. 0x8004 lacks the lower bit and
    // has to be named separately.
    if ((v & 0x8002u) == 0x8002u || v == 0x8004u) {
        t.cfg = zeroFilled(body, 168);
        t.newLayout = true;
        return t;
    }
    if (v & 0x8000u) {
        // This layout ends at byte 112. The temperature range behind it stays 0, which makes
        // readV1Parameters use rangeFallback.
        t.cfg = zeroFilled(body, 112);
        t.cfg.resize(168, 0);
        t.newLayout = true;
        return t;
    }
    // The old body is 64 bytes of parameters, 4 skipped bytes, 21 entries of 92 bytes up to byte
    // 2000, and a tail. The tail is moved to offsets 96 to 167, where the newer layouts have it.
    // Bytes 64 to 95 stay 0; they describe rule arrays and are read for the new layouts only.
    const std::vector<uint8_t> old = zeroFilled(body, 2072);
    std::copy(old.begin(), old.begin() + 64, t.cfg.begin());
    t.oldEntries.assign(old.begin() + 68, old.begin() + 68 + 21 * 92);
    std::copy(old.begin() + 2000, old.begin() + 2008, t.cfg.begin() + 96);
    std::copy(old.begin() + 2008, old.begin() + 2012, t.cfg.begin() + 104);
    t.cfg[108] = old[2012];
    std::copy(old.begin() + 2016, old.begin() + 2072, t.cfg.begin() + 112);

    // Some old versions store these fields as integers. They are converted in place, because the
    // readers load them as floats.
    auto wholeToFloat = [&](size_t at) { store<float>(t.cfg, at, float(load<int32_t>(t.cfg, at))); };
    // In these two versions humidity alone is an integer. In the others ambient temperature, both
    // colour limits and both AGC limits are integers too.
    if (v == 0x10001u || v == 0x10003u) {
        wholeToFloat(20);
    } else {
        for (size_t at : {16, 20, 56, 60, 100, 104})
            wholeToFloat(at);
        // Version 0 has a single whole distance for the picture. It is copied to byte 40 of the 21
        // entries, where ruleFromEntry looks for the distance.
        if (v == 0) {
            const float distance = float(load<uint32_t>(t.cfg, 36));
            store<float>(t.cfg, 36, distance);
            for (size_t k = 0; k < 21; ++k)
                store<float>(t.oldEntries, 92 * k + 40, distance);
        }
    }
    return t;
}

// The whole section (head then body) as the rule-array offsets count it.
std::vector<uint8_t> wholeSection(const OfflineSection& s)
{
    // Offsets of rule arrays count from the start of the section, so the head is put back in front
    // of the body: offset 28 is the first body byte.
    std::vector<uint8_t> all(SECTION_HEAD, 0);
    std::memcpy(all.data(), &s.head.magic, 4);
    std::memcpy(all.data() + 4, &s.head.bodyLength, 4);
    std::memcpy(all.data() + 8, &s.head.version, 4);
    std::memcpy(all.data() + 12, s.head.reserved.data(), 16);
    if (!s.body.isEmpty())
        all.insert(all.end(), s.body.bytes(), s.body.bytes() + s.body.length);
    return all;
}

bool hasBody(const OfflineSection& s) { return !s.body.isEmpty(); }

} // namespace

// Returns the index of the 0xFF that is followed by `second`, or -1. A start at or beyond the end
// finds nothing.
int64_t findMarkerPair(const uint8_t* data, uint64_t size, uint64_t from, uint8_t second)
{
    if (!data || size < 2)
        return -1;
    // memchr finds the candidates: a JPEG holds few 0xFF bytes outside its markers.
    for (uint64_t i = from; i + 1 < size;) {
        // The last byte is left out of the search, so a hit has a byte behind it to compare.
        const void* hit = std::memchr(data + i, 0xFF, size_t(size - 1 - i));
        if (!hit)
            return -1;
        i = uint64_t(static_cast<const uint8_t*>(hit) - data);
        if (data[i + 1] == second)
            return int64_t(i);
        // Advances by one byte and not by two, so in FF FF D8 the pair at the second byte is still
        // found.
        ++i;
    }
    return -1;
}

// Returns the position just behind the end marker. The first segment is skipped by its length,
// because it may embed a thumbnail with an end marker of its own. With start 0 and a segment
// length of 16 the search begins at byte 20, since the length counts its own two bytes.
int64_t jpegEndFrom(const uint8_t* data, uint64_t size, uint64_t start)
{
    const auto length = ByteView(data, size).u16be(start + 4);
    if (!length)
        return -1;
    const int64_t end = findMarkerPair(data, size, std::min<uint64_t>(start + 4 + *length, size), 0xD9);
    return end < 0 ? -1 : end + 2;
}

// Fills in what it finds in file order. thermalEnd stays 0 when there is no complete first JPEG,
// which is how splitV1Picture recognises that case.
V1Parts locateV1Parts(const BareBlock& file)
{
    V1Parts parts;
    if (file.isEmpty())
        return parts;
    const ByteView b(file.data, file.length);
    const int64_t start = findMarkerPair(b.data(), b.size(), 0, 0xD8);
    if (start < 0)
        return parts;
    const int64_t thermalEnd = jpegEndFrom(b.data(), b.size(), uint64_t(start));
    if (thermalEnd < 0)
        return parts;
    parts.thermalStart = uint64_t(start);
    parts.thermalEnd = uint64_t(thermalEnd);

    uint64_t pos = uint64_t(thermalEnd);
    const uint8_t* next = b.at(pos, 4);
    // The raw block may follow the thermal JPEG directly. Only when it does not is a second JPEG
    // looked for.
    if (!next || std::memcmp(next, "HDRI", 4) != 0) {
        const int64_t vStart = findMarkerPair(b.data(), b.size(), pos, 0xD8);
        if (vStart >= 0) {
            const int64_t vEnd = jpegEndFrom(b.data(), b.size(), uint64_t(vStart));
            // An incomplete second JPEG is ignored and pos stays behind the thermal one, so the
            // raw block is still searched for from there.
            if (vEnd >= 0) {
                parts.visible = true;
                parts.visibleStart = uint64_t(vStart);
                parts.visibleEnd = uint64_t(vEnd);
                pos = uint64_t(vEnd);
            }
        }
    }

    // "HDRI" at a position from 0 to (rest - 5) of the rest.
    const uint64_t rest = b.size() - pos;
    int64_t raw = -1;
    // The test for 5 bytes comes first, because rest - 5 would wrap round for a shorter rest and
    // the loop would leave the buffer.
    for (uint64_t i = 0; rest >= 5 && i <= rest - 5; ++i) {
        if (std::memcmp(b.data() + pos + i, "HDRI", 4) == 0) {
            raw = int64_t(pos + i);
            break;
        }
    }
    if (raw < 0)
        return parts;
    const ByteView rawView = b.sub(uint64_t(raw), b.size() - uint64_t(raw));
    const uint64_t headerSize = rawView.u8(4).value_or(0);
    const uint64_t rawTotLen = rawView.u32(20).value_or(0);
    parts.rawFound = true;
    parts.rawStart = uint64_t(raw);
    // The block consists of its header, the stored data length and 4 more bytes: 44 and 98304 give
    // 98352. The minimum keeps a cut-off file within its bounds.
    parts.rawLength = std::min<uint64_t>(headerSize + rawTotLen + 4, rawView.size());
    return parts;
}

// Returns true only when thermal JPEG, raw block and information header are all found. Pictures
// found before a failure have already been handed over, so false does not mean that the outputs
// are unchanged. Without copyPictures the JPEGs and data.rawBlock are left alone.
bool splitV1Picture(Image& thermal, Image& visible, OndraRImageV1::OfflineData& data, BareBlock& addInfo,
                    const BareBlock& file, bool copyPictures)
{
    addInfo = BareBlock();
    const V1Parts parts = locateV1Parts(file);
    if (parts.thermalEnd == 0)
        return false;
    const ByteView b(file.data, file.length);
    if (copyPictures) {
        thermal = jpegImage(b, parts.thermalStart, parts.thermalEnd);
        if (parts.visible)
            visible = jpegImage(b, parts.visibleStart, parts.visibleEnd);
    }
    if (!parts.rawFound)
        return false;
    if (copyPictures)
        data.rawBlock = copyOf(b.data() + parts.rawStart, parts.rawLength);
    addInfo = parts.addInfo(file);
    return readAddInfoHeader(data, addInfo);
}

// What lies behind the raw block up to the end of the file; an empty block when the raw block
// reaches the end or was not found.
BareBlock V1Parts::addInfo(const BareBlock& file) const
{
    if (!rawFound || file.isEmpty() || rawStart + rawLength >= file.length)
        return BareBlock();
    return BareBlock(file.data + rawStart + rawLength, file.length - rawStart - rawLength);
}

// Tries the closing trailer first, which avoids a walk through the JPEG data, and falls back to
// locateV1Parts.
BareBlock findV1AddInfo(const BareBlock& file)
{
    if (file.isEmpty())
        return BareBlock();
    const ByteView b(file.data, file.length);
    // The identify trailer closes the file; the header lies total_len bytes before it.
    const uint64_t size = b.size();
    // For a file below 44 bytes the request starts at its end, so no trailer is found.
    const uint8_t* trailer = b.at(size >= 44 ? size - 44 : size, 44);
    if (trailer && std::memcmp(trailer, "HMIP", 4) == 0 && std::memcmp(trailer + 28, "RADIOMETRICIMAGE", 16) == 0
        && size >= 44 + 12) {
        const uint64_t end = size - 44;
        // Leaves 12 bytes between a candidate and the trailer, enough for the magic and the length
        // word at byte 8.
        uint64_t limit = end - 12 + 1; // header candidates start below this
        while (limit > 0) {
            // Searches backwards, since the header is nearer to the end than the picture data.
            const void* hit = memrchr(b.data(), 'H', size_t(limit));
            if (!hit)
                break;
            const uint64_t at = uint64_t(static_cast<const uint8_t*>(hit) - b.data());
            // The magic alone could be picture data. The word at byte 8 must also equal the
            // distance to the trailer: in a file of 10000 bytes the trailer starts at 9956, so a
            // header at 6000 must say 3956.
            if (std::memcmp(b.data() + at, "HIDR", 4) == 0 && b.u32(at + 8).value_or(0) == end - at)
                return BareBlock(b.data() + at, size - at);
            // Continues below the rejected character, so the limit shrinks in each round and the
            // loop ends.
            limit = at;
        }
    }
    return locateV1Parts(file).addInfo(file);
}

// Reads the first directory and the sections whose bit is set in `slots`, bit k for sections[k].
// Slots that were not asked for get their descriptor but no body. A section that cannot be read
// does not make the result false; a missing header does.
bool readAddInfoHeader(OndraRImageV1::OfflineData& data, const BareBlock& addInfo, uint32_t slots)
{
    if (addInfo.isEmpty())
        return false;
    const ByteView b(addInfo.data, addInfo.length);
    const uint8_t* magic = b.at(0, 4);
    if (!magic || std::memcmp(magic, "HIDR", 4) != 0)
        return false;

    // Byte 5 gives the header size in units of 4 bytes, so 30 means 120 bytes.
    const uint64_t headerBytes = uint64_t(b.u8(5).value_or(0)) * 4;
    data.infoHeader.clear();
    if (headerBytes) {
        data.infoHeader.allocate(headerBytes);
        std::memcpy(data.infoHeader.bytes(), b.data(), size_t(std::min(headerBytes, b.size())));
    }

    // 12 bytes of header and 9 descriptors of 12 bytes make 120.
    const std::vector<uint8_t> header = zeroFilled(b.data(), b.size(), 120);
    readDescriptors(header, data.sections.begin(), 9);
    for (size_t k = 0; k < 9; ++k)
        if (slots & (1u << k))
            readPresent(data.sections[k], addInfo);

    // The tenth slot has no descriptor in the directory. It is taken from the last 44 bytes, a
    // 28-byte head and 16 bytes of text.
    OfflineSection& id = data.sections[9];
    id = OfflineSection();
    id.type = 24;
    id.length = 44;
    bool found = false;
    if (b.size() >= 44) {
        const uint64_t at = b.size() - 44;
        id.offset = uint32_t(at);
        id.head = headFrom(b.data() + at);
        id.body = copyOf(b.data() + at + 28, 16);
        found = id.head.magic == magicWord("HMIP") && at <= std::numeric_limits<uint32_t>::max();
    }
    // Without a trailer in the data a standard one is made up, so slot 9 is filled whenever this
    // method returns true.
    if (!found) {
        id.offset = uint32_t(std::min<uint64_t>(b.size(), std::numeric_limits<uint32_t>::max()));
        id.head = OfflineSectionHead();
        id.head.magic = magicWord("HMIP");
        id.head.bodyLength = 16;
        id.body = copyOf(reinterpret_cast<const uint8_t*>("RADIOMETRICIMAGE"), 16);
    }
    return true;
}

// Loads head and body of one section by its descriptor, whose length includes the head. When it
// returns false the section is unchanged; readPresent does the clearing.
bool readOfflineSection(OfflineSection& section, const BareBlock& addInfo)
{
    // A length below 28 would wrap round in the subtraction further down.
    if (addInfo.isEmpty() || section.length < SECTION_HEAD)
        return false;
    const ByteView b(addInfo.data, addInfo.length);
    const uint64_t offset = section.offset;
    if (!b.has(offset, SECTION_HEAD))
        return false;
    uint64_t n = section.length - SECTION_HEAD;
    // A section that runs past the end is shortened: offset 100 and length 528 in a block of 400
    // bytes leave a body of 272.
    if (!b.has(offset, section.length))
        n = b.size() - offset - SECTION_HEAD;
    section.head = headFrom(b.data() + offset);
    // Holds the number of bytes really taken, not the one stored in the file, so head and body
    // agree.
    section.head.bodyLength = uint32_t(n);
    section.body = copyOf(b.data() + offset + SECTION_HEAD, n);
    return true;
}

// Must follow readAddInfoHeader with slot 6 requested, because the directory is the body of that
// section. No such section is not an error: there is nothing to load and the result is true.
bool readExtendSections(OndraRImageV1::OfflineData& data, const BareBlock& addInfo, uint32_t slots)
{
    if (addInfo.isEmpty())
        return false;
    const OfflineSection& ext = data.sections[6];
    if (!hasBody(ext) || ext.head.magic != magicWord("HMIE"))
        return true;
    // The second directory is read whenever a slot behind it is wanted.
    if (slots >> 10)
        slots |= 1u << 9;
    // 12 bytes and 10 descriptors make 132.
    readDescriptors(zeroFilled(ext.body, 132), data.extendSections.begin(), 10);
    for (size_t k = 0; k < 10; ++k)
        if (slots & (1u << k))
            readPresent(data.extendSections[k], addInfo);
    // Slot 9 is itself a directory, for the slots 10 to 23. Asking for slot 11 alone therefore
    // sets bit 9 above, or its descriptors would not be loaded.
    if (data.extendSections[9].isPresent()) {
        readDescriptors(zeroFilled(data.extendSections[9].body, 180), data.extendSections.begin() + 10, 14);
        for (size_t k = 10; k < 24; ++k)
            if (slots & (1u << k))
                readPresent(data.extendSections[k], addInfo);
    }
    return true;
}

// Divides positions and sizes by the zoom factors that the first two words give relative to the
// basis. With words 256, 128, 64, 32, basis 128 and scales 320 and 240 the factors are 2 and 1,
// and the result is 32, 32, 160, 240.
std::array<int32_t, 4> matchValuesFromWords(const std::array<uint32_t, 4>& words, int32_t scaleBasis,
                                            int32_t scaleX, int32_t scaleY)
{
    const float basis = float(scaleBasis);
    // A zero word or basis means a factor of 1, which also keeps the divisions below away from
    // zero.
    const float sx = words[0] && basis != 0.0f ? float(words[0]) / basis : 1.0f;
    const float sy = words[1] && basis != 0.0f ? float(words[1]) / basis : 1.0f;
    return {roundToInt32(double(float(words[2]) / sx)), roundToInt32(double(float(words[3]) / sy)),
            roundToInt32(double(float(scaleX) / sx)), roundToInt32(double(float(scaleY) / sy))};
}

// Turns one rule entry into a record. 92 bytes must be readable, and width and height must already
// be known, because positions are stored in thousandths of the picture.
MeasureRuleItem ruleFromEntry(const uint8_t* entry, int32_t width, int32_t height)
{
    const std::vector<uint8_t> e(entry, entry + 92);
    MeasureRuleItem item;
    static const int32_t types[7] = {2, 4, 3, 6, 5, 7, 8};
    // An unknown type code is treated like code 0.
    item.type = e[2] < 7 ? types[e[2]] : 2;
    item.name = textAt(e, 4, 32);
    item.id = e[0];

    // The last column is width - 1, so 1000 maps to 159 for a width of 160, and 200 maps to 31.8,
    // rounded to 32. The subtraction is done in 64 bits so that it cannot overflow.
    const double wm = double(int64_t(width) - 1);
    const double hm = double(int64_t(height) - 1);
    auto point = [&](int64_t px, int64_t py) {
        MeasurePoint p;
        p.x = roundToInt32(wm * double(px) / 1000.0);
        p.y = roundToInt32(hm * double(py) / 1000.0);
        return p;
    };
    const uint32_t count = load<uint32_t>(e, 48);
    auto px = [&](size_t i) { return int64_t(load<uint16_t>(e, 52 + 4 * i)); };
    auto py = [&](size_t i) { return int64_t(load<uint16_t>(e, 54 + 4 * i)); };
    if (item.type == 4 && count > 2) {
        // Points 0 and 2 are opposite corners and suffice to describe the box.
        item.points = {point(px(0), py(0)), point(px(2), py(2))};
    } else if ((item.type == 6 || item.type == 7) && count == 3) {
        // Here point 0 is the centre, while the x of point 1 and the y of point 2 are half the
        // width and half the height. Centre 500, 500 with 100 and 200 gives the corners 400, 300
        // and 600, 700. Signed values let a corner fall below 0.
        const int64_t cx = px(0), cy = py(0), rx = px(1), ry = py(2);
        item.points = {point(cx - rx, cy - ry), point(cx + rx, cy + ry)};
    } else {
        // Ten points of 4 bytes from byte 52 end exactly at byte 92, so a larger count is cut.
        for (size_t i = 0; i < std::min<uint32_t>(count, 10); ++i)
            item.points.push_back(point(px(i), py(i)));
    }
    item.reflectedTemperature = scaled(load<float>(e, 44), 8192.0f);
    item.emissivity = scaled(load<float>(e, 36), 65536.0f);
    item.distance = scaled(load<float>(e, 40), 8192.0f);
    return item;
}

// A result other than 0 leaves low and high as they were, so the caller can go on with its earlier
// values. The table call returns the high end first.
bool lookUpCameraRange(int32_t& low, int32_t& high, const std::string& model, int32_t rangeIndex)
{
    float h = 0, l = 0;
    if (Offline_Pic_Get_Temp_Range(model.c_str(), rangeIndex, &h, &l) != 0)
        return false;
    low = scaled(l, 512.0f);
    high = scaled(h, 512.0f);
    return true;
}

// Splits up to 32 bytes at spaces and reads the version and date from the words. A part that is
// not a pure number makes the whole result zero, so no half-read version gets out.
mVersion parseMeasureVersion(const uint8_t* text32)
{
    std::vector<std::string> words(1);
    for (size_t i = 0; i < 32; ++i) {
        const char c = char(text32[i]);
        if (c == '\0')
            break;
        if (c == ' ')
            words.emplace_back();
        else
            words.back() += c;
    }
    mVersion zero;
    if (words.size() < 2)
        return zero;
    // Three or more words: "V5.5.61 build 230904"; two words: "V5.5.61 230904".
    const std::string& date = words.size() >= 3 ? words[2] : words[1];

    bool ok = true;
    // The text must be consumed completely: "61b" or an empty part fails. The value is reduced to
    // 8 bits.
    auto number = [&ok](const std::string& s) -> uint8_t {
        int32_t v = 0;
        const char* end = s.data() + s.size();
        const auto r = std::from_chars(s.data(), end, v);
        if (s.empty() || r.ec != std::errc() || r.ptr != end)
            ok = false;
        return uint8_t(uint32_t(v));
    };

    std::vector<std::string> parts(1);
    // Starts at 1 to skip the leading letter: "V5.5.61" gives 5, 5 and 61.
    for (size_t i = 1; i < words[0].size(); ++i) {
        if (words[0][i] == '.')
            parts.emplace_back();
        else
            parts.back() += words[0][i];
    }
    if (words[0].size() < 1 || parts.size() < 3)
        return zero;
    mVersion v;
    v.major = number(parts[0]);
    v.minor = number(parts[1]);
    v.revision = number(parts[2]);
    // Two digits each: "230904" gives 23, 9 and 4. A shorter date leaves the later fields at 0
    // without failing.
    if (date.size() > 1)
        v.year = number(date.substr(0, 2));
    if (date.size() > 3)
        v.month = number(date.substr(2, 2));
    if (date.size() > 5)
        v.day = number(date.substr(4, 2));
    return ok ? v : zero;
}

// A listed kind byte wins and the type byte is then ignored: kind 1 with type 9 gives 130, kind 0
// with type 9 gives 7. An unlisted type gives 14.
uint32_t paletteTypeFromFile(uint8_t typeByte, uint8_t kindByte)
{
    switch (kindByte) {
    case 1: return 130;
    case 2: return 129;
    case 3: return 131;
    case 4: return 132;
    case 9: return 134;
    case 10: return 133;
    case 11: return 135;
    case 12: return 257;
    default: break;
    }
    switch (typeByte) {
    case 0: return 1;
    case 1: return 4;
    case 9: return 7;
    case 10: return 3;
    case 11: return 8;
    case 12: return 13;
    case 14: return 11;
    case 15: return 9;
    case 16: return 10;
    case 17: return 2;
    case 18: return 15;
    case 19: return 5;
    case 20: return 6;
    case 21: return 12;
    case 24: return 16;
    case 25: return 258;
    case 26: return 260;
    case 27: return 264;
    case 28: return 17;
    default: return 14;
    }
}

namespace {
// The index is the tag number in both directions, so the order must not change.
const char* const COLOR_TAG_NAMES[6] = {COLOR_TAG_NONE, COLOR_TAG_RED, COLOR_TAG_YELLOW,
                                        COLOR_TAG_BLUE, COLOR_TAG_GREEN, COLOR_TAG_GREY};
}

// Compares just the part before the first non-ASCII byte. The name may stand anywhere in it; when
// several occur, the lowest tag number wins, and no match gives 0.
int32_t colorTagFromText(const std::string& text)
{
    std::string plain;
    for (char c : text) {
        if (uint8_t(c) >= 0x80)
            break;
        plain += c;
    }
    for (int32_t i = 0; i < 6; ++i)
        if (plain.find(COLOR_TAG_NAMES[i]) != std::string::npos)
            return i;
    return 0;
}

// A number outside 0 to 5 is written as the name for no colour.
std::string colorTagText(int32_t tag)
{
    return tag >= 0 && tag < 6 ? COLOR_TAG_NAMES[tag] : COLOR_TAG_NONE;
}

// Leaves width and height unchanged when it fails.
bool jpegFrameSize(const uint8_t* data, uint64_t length, int32_t& width, int32_t& height)
{
    if (!data || length == 0)
        return false;
    PlexaJpegStream stream;
    // The query only reads the header segments.
    stream.stream_buf = const_cast<uint8_t*>(data);
    // The stream length is a signed 32-bit field, so a longer buffer is announced with the largest
    // value it can hold.
    stream.stream_len = int32_t(std::min<uint64_t>(length, uint64_t(std::numeric_limits<int32_t>::max())));
    PlexaJpegImageInfo info;
    std::memset(&info, 0, sizeof info);
    // The cast turns negative results into large ones, so 0 and 1 count as success and everything
    // else as failure.
    if (uint32_t(PlexaJPGD_GetImageInfo(&stream, &info)) > 1)
        return false;
    width = info.width;
    height = info.height;
    return true;
}

// Stores format and bytes in `jpeg` before the frame size is read, so they are there even when the
// result is false.
bool jpegImageOfBlock(Image& jpeg, const BareBlock& block)
{
    jpeg.format = 6;
    jpeg.data.assign(block.data, block.length);
    return jpegFrameSize(jpeg.data.bytes(), jpeg.data.length, jpeg.width, jpeg.height);
}

// Fills copies of the records from the loaded sections and stores them at the end; capability
// items go straight into the picture. The order of the steps counts: the rules need the raw size,
// the range table needs the model, the match values need the scales, and step 12 may override
// humidity, serial number and fusion mode. Rules are added to those the picture has, so the method
// is meant for a picture without rules from an earlier read.
bool readV1Parameters(OndraRImageV1& picture, const OndraRImageV1::OfflineData& data)
{
    const OndraRImageV1& view = picture;
    RawDataInfo raw = view.rawDataInfo();
    TempDeviceConfigParams config = view.tempDeviceConfigParams();
    MeasureRuleInfo rules = view.measureRuleInfo();
    ImageISPParameters isp = view.imageISPParams();
    ImagePaletteParameters palette = view.imagePaletteParams();
    ImageFusionParameters fusion = view.imageFusionParams();
    DeviceInfo device = view.deviceInfo();
    AlarmGearInfo alarm = view.alarmGearInfo();
    ImageFeatureInfo feature = view.imageFeatureInfo();
    const Image thermal = view.thermalJPEG();

    // 1. Raw block.
    RawAddLineData addLine;
    bool rawRead = false;
    if (!data.rawBlock.isEmpty()) {
        const ByteView rb(data.rawBlock.bytes(), data.rawBlock.length);
        // The raw header has 44 bytes: bits per sample at 5, valid bits at 6, width at 12, height
        // at 16 and the total length at 28.
        const std::vector<uint8_t> head = zeroFilled(data.rawBlock, 44);
        const uint32_t w = load<uint32_t>(head, 12);
        const uint32_t h = load<uint32_t>(head, 16);
        raw.width = int32_t(w);
        raw.height = int32_t(h);
        raw.validBits = head[6];
        const uint64_t bytesPer = head[5] / 8;
        const uint64_t pixels = uint64_t(w) * h;
        // Two 32-bit sizes cannot overflow the product, but the sample size can. The length is
        // then set to the maximum, and the minimum with `present` below takes what is there.
        const bool overflow = bytesPer != 0 && pixels > std::numeric_limits<uint64_t>::max() / bytesPer;
        const uint64_t sampleLength = overflow ? std::numeric_limits<uint64_t>::max() : pixels * bytesPer;
        const uint64_t present = rb.size() > 44 ? rb.size() - 44 : 0;
        raw.data = copyOf(rb.data() + 44, std::min(sampleLength, present));
        const uint64_t totalLen = load<uint32_t>(head, 28);
        config.tmData.clear();
        // Bytes counted in the total beyond the samples are extra lines. 160 x 120 samples of 2
        // bytes take 38400, so a total of 39040 leaves 640 bytes for tmData, as far as the file
        // contains them.
        if (totalLen > sampleLength && sampleLength < present) {
            const uint64_t tmLength = std::min(totalLen - sampleLength, present - sampleLength);
            config.tmData = copyOf(rb.data() + 44 + sampleLength, tmLength);
        }
        const ByteView tm(config.tmData.bytes(), config.tmData.length);
        if (auto word = tm.i32(uint64_t(w) * 2 + 4))
            config.addLineWord = *word;
        // The decoded values serve as a fallback for ambient temperature and humidity in step 3.
        decodeRawAddLine(addLine, config.tmData, w);
        rawRead = true;
    }
    const bool haveAddLine = !config.tmData.isEmpty() && raw.width != 0;

    // 2. Device information.
    if (hasBody(data.sections[1])) {
        const std::vector<uint8_t> d = zeroFilled(data.sections[1].body, 124);
        device.model = textAt(d, 0, 64);
        std::string serial = textAt(d, 64, 60);
        // Keeps the last nine characters of a longer number; one of nine is unchanged.
        if (serial.size() > 8)
            serial = serial.substr(serial.size() - 9);
        device.serialNumber = serial;
    }

    // 3. Temperature parameters.
    const OfflineSection& temp = data.sections[0];
    if (hasBody(temp)) {
        const TempConfig t = takeTempConfig(temp);
        const std::vector<uint8_t>& c = t.cfg;
        // Only the old layout has these entries, and byte 1 equal to 1 marks one in use. They come
        // before the global rule, while the rules of the new layouts are added after it.
        for (size_t k = 0; k < t.oldEntries.size() / 92; ++k)
            if (t.oldEntries[92 * k + 1] == 1)
                rules.rules.push_back(ruleFromEntry(t.oldEntries.data() + 92 * k, raw.width, raw.height));

        device.rangeIndex = c[3];
        device.rangeLow = scaled(load<float>(c, 116), 512.0f);
        device.rangeHigh = scaled(load<float>(c, 112), 512.0f);
        // For this version the range is looked up by camera model, with the index from bytes 26
        // and 27 of the extra lines. If the lookup fails, the range from the section stays.
        if (temp.head.version == 0x10001u && config.tmData.length >= 28) {
            uint16_t index;
            std::memcpy(&index, config.tmData.bytes() + 26, 2);
            lookUpCameraRange(device.rangeLow, device.rangeHigh, device.model, index);
        }
        auto unusable = [](int32_t v) { return v == INVALID_INT32 || v == std::numeric_limits<int32_t>::max(); };
        // One unusable end is enough to replace both, so the two ends come from the same source.
        if ((device.rangeLow == 0 && device.rangeHigh == 0) || unusable(device.rangeLow) || unusable(device.rangeHigh)) {
            const RangeFallback f = rangeFallback(device.rangeIndex);
            device.rangeLow = f.low;
            device.rangeHigh = f.high;
        }

        // A value that does not fit is replaced by the one from the extra lines, or by 204800,
        // which is 25.
        const int32_t ambient = scaled(load<float>(c, 16), 8192.0f);
        if (unusable(ambient))
            config.ambientTemperature = haveAddLine ? addLine.ambientTemperature : 204800;
        else
            config.ambientTemperature = ambient;
        const uint8_t humidity = uint8_t(uint32_t(roundToInt32(double(load<float>(c, 20)))));
        // Anything above 100 counts as unusable, and 50 is the last resort.
        config.humidity = humidity > 100 ? (haveAddLine ? addLine.humidity : uint8_t(50)) : humidity;

        MeasureRuleItem global;
        global.type = 1;
        global.name = GLOBAL_RULE_NAME;
        global.id = 0;
        // The second corner is the last pixel. The subtraction runs in 64 bits because the sizes
        // come straight from the file and could overflow an int.
        global.points = {MeasurePoint{0, 0}, MeasurePoint{low32(int64_t(raw.width) - 1), low32(int64_t(raw.height) - 1)}};
        global.emissivity = scaled(load<float>(c, 12), 65536.0f);
        global.reflectedTemperature = scaled(load<float>(c, 32), 8192.0f);
        global.distance = scaled(load<float>(c, 36), 8192.0f);
        rules.rules.push_back(global);

        palette.paletteType = paletteTypeFromFile(c[108], c[52]);
        palette.colorLowTemperature = scaled(load<float>(c, 60), 8192.0f);
        palette.colorHighTemperature = scaled(load<float>(c, 56), 8192.0f);
        palette.colorMode = c[53];
        if (haveAddLine) {
            palette.addLinePointX = addLine.pointX;
            palette.addLinePointY = addLine.pointY;
        }

        isp.agcMode = c[96] == 2 ? 2 : 1;
        isp.agcFlag = (c[97] == 2 || c[97] >= 4) ? 1 : 0;
        // The limits are taken for these versions or in mode 2; otherwise they are set to 0 and
        // not left at the defaults.
        if (temp.head.version == 0x8004u || temp.head.version == 0x10004u || isp.agcMode == 2) {
            isp.agcLowTemperature = scaled(load<float>(c, 104), 8192.0f);
            isp.agcHighTemperature = scaled(load<float>(c, 100), 8192.0f);
        } else {
            isp.agcLowTemperature = 0;
            isp.agcHighTemperature = 0;
        }
        config.rawFlag = c[10] == 1 ? 1 : 0;

        if (t.newLayout) {
            const std::vector<uint8_t> whole = wholeSection(temp);
            // Four rule arrays, with their counts at 64 to 76 and their offsets at 80 to 92.
            for (size_t k = 0; k < 4; ++k) {
                const uint64_t count = load<uint32_t>(c, 64 + 4 * k);
                const uint64_t offset = load<uint32_t>(c, 80 + 4 * k);
                // Stops at the first entry that does not fit completely, which also bounds a wild
                // count. With offset 140 and 400 bytes the entries end at 232, 324 and 416, so two
                // are read.
                for (uint64_t i = 0; i < count && offset + 92 * (i + 1) <= whole.size(); ++i)
                    rules.rules.push_back(ruleFromEntry(whole.data() + offset + 92 * i, raw.width, raw.height));
            }
        }
    }

    // 4. Fusion parameters.
    const std::vector<uint8_t> fusionCopy = zeroFilled(data.sections[2].body, 376);
    // fusionCopy exists outside this test because step 9 reads it in any case. Without the section
    // its words are 0, and the match values become 0, 0, scaleX and scaleY.
    if (hasBody(data.sections[2])) {
        switch (load<uint32_t>(fusionCopy, 236)) {
        case 2: fusion.fusionMode = 2; fusion.fusionSubMode = 0; break;
        case 3: fusion.fusionMode = 1; fusion.fusionSubMode = 0; break;
        case 4: fusion.fusionMode = 1; fusion.fusionSubMode = 1; break;
        default: fusion.fusionMode = 0; fusion.fusionSubMode = 0; break;
        }
        for (size_t i = 0; i < 4; ++i)
            fusion.matchWords[i] = load<int32_t>(fusionCopy, 240 + 4 * i);
        fusion.matchFlag = fusionCopy[200];
        device.generalValue = scaled(load<float>(fusionCopy, 156), 64.0f);
    }

    // 5. Text remark; 6. audio remark (a body shorter than its 16-byte head holds none).
    if (hasBody(data.sections[4])) {
        const SharedBlock& b = data.sections[4].body;
        // Cleared even if no text follows the 16-byte head, so an empty remark in the file
        // replaces an earlier one.
        feature.textRemark.clear();
        if (b.length > 16)
            feature.textRemark.assign(reinterpret_cast<const char*>(b.bytes()) + 16,
                                      size_t(std::min<uint64_t>(b.length - 16, 1024)));
    }
    if (hasBody(data.sections[3])) {
        const SharedBlock& b = data.sections[3].body;
        const std::vector<uint8_t> head = zeroFilled(b, 16);
        feature.voiceFormat = head[0];
        feature.voiceParam1 = head[1];
        feature.voiceParam2 = head[2];
        feature.voiceData = b.length > 16 ? copyOf(b.bytes() + 16, b.length - 16) : SharedBlock();
    }

    // 7. Calibration file.
    if (hasBody(data.sections[5]))
        config.calibrationData = copyOf(data.sections[5].body.bytes(), data.sections[5].body.length);

    // 8. Resolutions.
    if (hasBody(data.extendSections[0])) {
        const std::vector<uint8_t> r = zeroFilled(data.extendSections[0].body, 48);
        // The zoom is in percent and 0 means 100: 250 gives 1280 in units of 1/512.
        uint32_t p = load<uint32_t>(r, 20);
        if (p == 0)
            p = 100;
        config.zoomRatio = truncToInt32(double(p) / 100.0 * 512.0);
        device.digitalZoom = config.zoomRatio;
        fusion.scaleBasis = load<uint32_t>(r, 0) == 1 ? 1000 : 128;
        fusion.scaleX = int32_t(load<uint32_t>(r, 12));
        fusion.scaleY = int32_t(load<uint32_t>(r, 16));
    } else {
        fusion.scaleBasis = 128;
        // Without the section the size of the thermal JPEG serves as the scale, unless it is
        // unknown.
        if (thermal.width != 0 || thermal.height != 0) {
            fusion.scaleX = thermal.width;
            fusion.scaleY = thermal.height;
        }
    }

    // 9. Match values (always).
    fusion.matchValues = matchValuesFromWords({load<uint32_t>(fusionCopy, 12), load<uint32_t>(fusionCopy, 16),
                                               load<uint32_t>(fusionCopy, 20), load<uint32_t>(fusionCopy, 24)},
                                              fusion.scaleBasis, fusion.scaleX, fusion.scaleY);

    // 10. Temperature-difference rules and alarm levels.
    if (hasBody(data.extendSections[1])) {
        const std::vector<uint8_t> d = zeroFilled(data.extendSections[1].body, 688);
        // At most four entries: 4 + 4 * 164 is 660, where the alarm levels begin.
        const size_t count = std::min<size_t>(d[0], 4);
        for (size_t k = 0; k < count; ++k) {
            const size_t at = 4 + 164 * k;
            ArithmeticRuleItem a;
            a.name = textAt(d, at + 24, 128);
            a.operation = d[at];
            a.firstRuleId = d[at + 3];
            a.firstOperandKind = operandKind(d[at + 6]);
            a.secondOperandKind = operandKind(d[at + 7]);
            a.secondRuleId = d[at + 4];
            // Stored in thousandths: 36500 is 36.5 and becomes 299008.
            a.firstTemperature = truncToInt32(double(load<int32_t>(d, at + 12)) / 1000.0 * 8192.0);
            a.secondTemperature = a.firstTemperature;
            rules.arithmeticRules.push_back(a);
        }
        const int32_t low = load<int32_t>(d, 660), middle = load<int32_t>(d, 664), high = load<int32_t>(d, 668);
        // Three zeros mean that no levels are stored, and the record keeps its own. The values are
        // in tenths, so 605 becomes 495616.
        if (low != 0 || middle != 0 || high != 0) {
            alarm.lowAlarmTemperature = scaled(float(low) / 10.0f, 8192.0f);
            alarm.middleAlarmTemperature = scaled(float(middle) / 10.0f, 8192.0f);
            alarm.highAlarmTemperature = scaled(float(high) / 10.0f, 8192.0f);
        }
    }

    // 11. Geography.
    if (hasBody(data.extendSections[2])) {
        const std::vector<uint8_t> g = zeroFilled(data.extendSections[2].body, 64);
        // Stored as hundredths of the value: 11650 is 116.5 and becomes 7634944.
        device.longitude = truncToInt32(load<double>(g, 0) / 100.0 * 65536.0);
        device.latitude = truncToInt32(load<double>(g, 8) / 100.0 * 65536.0);
        // Multiplies by 65536; the shift is unsigned so that it is defined for negative numbers.
        device.altitude = int32_t(load<uint32_t>(g, 16) << 16);
        device.direction = truncToInt32(load<double>(g, 24) * 512.0);
    }

    // 12. General information.
    if (hasBody(data.extendSections[4])) {
        const SharedBlock& body = data.extendSections[4].body;
        const std::vector<uint8_t> g = zeroFilled(body, 656);
        // When byte 156 is 1, this humidity replaces the one from step 3.
        if (g[156] == 1)
            config.humidity = uint8_t(uint32_t(roundToInt32(double(load<float>(g, 152)))));
        palette.colorRangeEnabled = g[157] == 1 ? 1 : 0;
        const uint32_t optics = load<uint32_t>(g, 220);
        // From here on a stored 0 means not given and is replaced by the default: lens 960 is 15
        // in 1/64, ratio 512 is 1.0.
        device.opticsCode = optics == 0 ? 17 : uint8_t(optics);
        const float lens = load<float>(g, 224);
        device.lens = lens == 0.0f ? 960 : scaled(lens, 64.0f);
        const float ratio = load<float>(g, 216);
        device.opticsRatio = ratio == 0.0f ? 512 : scaled(ratio, 512.0f);
        if (g[164] != 0) {
            device.generalFlag = 1;
            setCapabilityItem(picture, 10, {0, 0, 0, 0});
            setCapabilityItem(picture, 8, {0, 0, 512, 3});
            setCapabilityItem(picture, 6, {0, 0, 640000, 2});
        }
        // Read from the body and not from the copy, because the text may run on to the end of the
        // section. An empty text keeps the number from step 2.
        if (body.length > 184) {
            const std::string serial = textFromBytes(body.bytes() + 184, body.length - 184);
            if (!serial.empty())
                device.serialNumber = serial;
        }
        const float transmittance = load<float>(g, 148);
        config.opticalTransmittance = transmittance == 0.0f ? 8192 : scaled(transmittance, 8192.0f);
        const float opticalTemp = load<float>(g, 228);
        config.opticalTemperature = opticalTemp == 0.0f ? 163840 : scaled(opticalTemp, 8192.0f);
        for (size_t i = 0; i < 3; ++i)
            config.calibrationWords[i] = int32_t(load<uint32_t>(g, 232 + 4 * i));
        const uint32_t kind = load<uint32_t>(g, 620);
        const bool allWords = config.calibrationWords[0] && config.calibrationWords[1] && config.calibrationWords[2];
        // Without an explicit kind it is 2 when the three calibration words are all nonzero, else
        // 1.
        config.calibrationKind = kind != 0 ? int32_t(kind) : (allWords ? 2 : 1);
        config.measureVersion = parseMeasureVersion(g.data() + 588);
        config.referenceFlag = load<uint32_t>(g, 144) == 1 ? 1 : 0;
        fusion.fusionLevel = g[444];
        // Overrides the mode that step 4 chose.
        if (load<uint32_t>(g, 440) == 1) {
            fusion.fusionMode = 1;
            fusion.fusionSubMode = 2;
        }
        if (g[159] == 1) {
            config.correctionEnabled = 1;
            for (size_t i = 0; i < 4; ++i) {
                // The halves are swapped: the coefficients at 640 come first and those at 624
                // second.
                config.correctionCoefficients[i] = load<float>(g, 640 + 4 * i);
                config.correctionCoefficients[4 + i] = load<float>(g, 624 + 4 * i);
            }
        } else {
            config.correctionEnabled = 0;
        }
    }

    // 13., 14. Parameter files; 15. SSID.
    if (hasBody(data.extendSections[7]))
        fusion.fusionData = copyOf(data.extendSections[7].body.bytes(), data.extendSections[7].body.length);
    if (hasBody(data.extendSections[8]))
        isp.ispData = copyOf(data.extendSections[8].body.bytes(), data.extendSections[8].body.length);
    if (hasBody(data.extendSections[10]))
        feature.ssid = textFromBytes(data.extendSections[10].body.bytes(), data.extendSections[10].body.length);

    // 16. General information ex2 and the measuring ranges.
    if (hasBody(data.extendSections[11])) {
        const std::vector<uint8_t> g = zeroFilled(data.extendSections[11].body, 560);
        // Stored in 1/64: 1600 is 25 and becomes 204800.
        palette.levelTemperature = scaled(float(load<int32_t>(g, 4)) / 64.0f, 8192.0f);
        palette.levelSpan = load<int32_t>(g, 8);
        palette.levelValue = load<int32_t>(g, 12);
        palette.levelMode = g[80];
        palette.levelEnabled = g[84] == 1 ? 1 : 0;
        isp.ispFlag = g[85] == 1 ? 1 : 0;
        isp.ispLevel = g[86];
        palette.levelWords[0] = roundToInt32(double(float(load<int32_t>(g, 100)) / 64.0f));
        // The offsets 108 and 104 are not in index order, so this must not become a plain loop.
        palette.levelWords[1] = roundToInt32(double(float(load<int32_t>(g, 108)) / 64.0f));
        palette.levelWords[2] = roundToInt32(double(float(load<int32_t>(g, 104)) / 64.0f));

        int32_t made = 0;
        for (size_t k = 0; k < 10; ++k) {
            const int32_t n = load<int32_t>(g, 288 + 12 * k);
            // A number outside 1 to 10 marks an empty slot, and the others may stand in any order.
            if (n < 1 || n > 10)
                continue;
            const int64_t low = load<int32_t>(g, 292 + 12 * k);
            const int64_t high = load<int32_t>(g, 296 + 12 * k);
            // Range n is stored under key 12 + n in units of 1/512, so a low end of -20 becomes
            // -10240. The product is formed in 64 bits and then reduced.
            setCapabilityItem(picture, 12 + n, {1, low32(low * 512), low32(high * 512), 3});
            ++made;
        }
        // With no range in the list, the one found in step 3 is entered under its index, provided
        // that index is valid.
        if (made == 0 && device.rangeIndex >= 1 && device.rangeIndex <= 10) {
            setCapabilityItem(picture, 12 + device.rangeIndex, {1, device.rangeLow, device.rangeHigh, 3});
            made = 1;
        }
        // Key 12 holds the number of ranges entered, which is 0 when there is none.
        setCapabilityItem(picture, 12, {1, made, made, 8});

        // Bytes 408 and 412 say whether the three values behind each are stored. If not, the
        // record keeps its own.
        if (g[408] != 0) {
            isp.brightness = g[409];
            isp.contrast = g[410];
            isp.sharpness = g[411];
        }
        if (g[412] != 0) {
            isp.denoiseMode = g[413];
            isp.temporalDenoise = g[414];
            isp.spatialDenoise = g[415];
        }
    }

    // Without a raw block the picture keeps its raw record, whereas the records below are stored
    // in any case.
    if (rawRead)
        picture.setRawDataInfo(raw);
    picture.setTempDeviceConfigParams(config);
    picture.setMeasureRuleInfo(rules);
    picture.setImageISPParams(isp);
    picture.setImagePaletteParams(palette);
    picture.setImageFusionParams(fusion);
    picture.setDeviceInfo(device);
    picture.setAlarmGearInfo(alarm);
    picture.setImageFeatureInfo(feature);
    return true;
}

} // namespace OndraSDK
