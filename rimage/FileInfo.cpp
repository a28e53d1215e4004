#include "rimage/FileInfo.h"

#include "rimage/ImageFactory.h"
#include "rimage/NumberRules.h"
#include "rimage/OndraJPEG.h"
#include "rimage/PictureDefaults.h"
#include "rimage/PictureTags.h"
#include "rimage/ShootTime.h"
#include "rimage/StandardBlock.h"
#include "rimage/V1Reader.h"
#include "rimage/meta/jpeg_data.h"
#include "rimage/meta/tag_file.h"

#include <libexif/exif-data.h>
#include <libexif/exif-tag.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

namespace OndraSDK {

namespace {

struct TagFileCloser
{
    void operator()(TagFileCell* f) const { tag_file_close(f); }
};
using TagFilePtr = std::unique_ptr<TagFileCell, TagFileCloser>;

// The first JPEG of the block as the V1 split finds it, or the whole block: the tag layer
// then never copies a raw block or appended data into its scan data.
BareBlock firstJpeg(const BareBlock& block)
{
    if (block.isEmpty())
        return block;
    const int64_t start = findMarkerPair(block.data, block.length, 0, 0xD8);
    if (start < 0)
        return block;
    const int64_t end = jpegEndFrom(block.data, block.length, uint64_t(start));
    if (end < 0)
        return block;
    return BareBlock(block.data + start, uint64_t(end - start));
}

// The part of a JPEG in front of its first scan, found by walking the segments as the tag
// layer's loader does (up to 7 fill bytes, the marker, the length); the whole block when
// the walk stops before a scan. The loader keeps every segment in front of the scan as it
// would from the whole JPEG, but never copies the scan data, which no tag lives in.
BareBlock beforeScan(const BareBlock& jpeg)
{
    const uint8_t* d = jpeg.data;
    const uint64_t size = jpeg.isEmpty() ? 0 : jpeg.length;
    uint64_t o = 0;
    while (o < size) {
        uint64_t i = 0;
        while (i < 7 && i < size - o && d[o + i] == 0xFF)
            ++i;
        if (i >= size - o || d[o + i] < 0xC0 || d[o + i] == 0xFF)
            break;
        const uint8_t marker = d[o + i];
        if (marker == 0xDA)
            return BareBlock(d, o);
        o += i + 1;
        if (marker == 0xD8 || marker == 0xD9)
            continue;
        if (size - o < 2)
            break;
        const uint64_t len = (uint64_t(d[o]) << 8) | d[o + 1];
        o += 2;
        if (len < 2 || len - 2 > size - o)
            break;
        o += len - 2;
    }
    return jpeg;
}

TagFilePtr openTags(const BareBlock& block)
{
    if (block.isEmpty())
        return TagFilePtr();
    return TagFilePtr(tag_file_open(block.data, block.length));
}

// beforeScan(firstJpeg(block)). A block that begins with its JPEG is walked from there
// without first searching its end marker, which lies behind the scan data: the walk's
// result stands when it reached a scan and no end marker among the bytes it passed would
// have cut the JPEG shorter (only those bytes are searched). Any other block takes the
// search.
BareBlock headerOfFirstJpeg(const BareBlock& block)
{
    if (!block.isEmpty() && block.length >= 6 && block.data[0] == 0xFF && block.data[1] == 0xD8) {
        const BareBlock head = beforeScan(block);
        const uint64_t from = std::min<uint64_t>(4 + ((uint64_t(block.data[4]) << 8) | block.data[5]), block.length);
        if (head.length < block.length && findMarkerPair(block.data, head.length + 1, from, 0xD9) < 0)
            return head;
    }
    return beforeScan(firstJpeg(block));
}

// The tags of the block's first JPEG, read in front of its scan.
TagFilePtr openTagsOfFirstJpeg(const BareBlock& block)
{
    return openTags(headerOfFirstJpeg(block));
}

// The EXIF texts of a JPEG's segments in front of its scan, read without the tag layer's
// full load. The tag layer loads EXIF with libexif's fix-up pass, which fixes the format of
// some numeric and comment tags, drops entries an IFD must not record and adds the
// mandatory ones; for a text tag whose IFD neither forbids nor requires it, the fix-up
// leaves its entry as loaded, so it is read here from a load without that pass. A tag
// outside that case answers "unsure" and the caller takes the tag layer.
class QuickExifTexts
{
public:
    explicit QuickExifTexts(const BareBlock& header)
    {
        const uint8_t* p = nullptr;
        uint64_t n = 0;
        if (!firstExifSegment(header, p, n))
            return;
        m_exif = exif_data_new();
        if (!m_exif)
            return;
        exif_data_unset_option(m_exif, EXIF_DATA_OPTION_IGNORE_UNKNOWN_TAGS);
        exif_data_unset_option(m_exif, EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
        if (n)
            exif_data_load_data(m_exif, p, unsigned(n));
    }
    ~QuickExifTexts()
    {
        if (m_exif)
            exif_data_unref(m_exif);
    }
    QuickExifTexts(const QuickExifTexts&) = delete;
    QuickExifTexts& operator=(const QuickExifTexts&) = delete;

    // False when unsure; else `found` and, when found, the text as tagText gives it.
    bool text(uint16_t tag, size_t limit, bool& found, std::string& out) const
    {
        found = false;
        if (m_noSegment)
            return true;
        if (!m_exif)
            return false;
        const ExifIfd ifd = exif_ifd_for_tag(tag);
        const ExifSupportLevel level = exif_tag_get_support_level_in_ifd(ExifTag(tag), ifd, exif_data_get_data_type(m_exif));
        if (level == EXIF_SUPPORT_LEVEL_NOT_RECORDED || level == EXIF_SUPPORT_LEVEL_MANDATORY)
            return false;
        const ExifEntry* e = exif_content_get_entry(m_exif->ifd[ifd], ExifTag(tag));
        if (!e || !e->data || e->size == 0)
            return true;
        const size_t n = std::min<size_t>(e->size, limit);
        const unsigned char* end = std::find(e->data, e->data + n, 0);
        out.assign(reinterpret_cast<const char*>(e->data), size_t(end - e->data));
        found = true;
        return true;
    }

private:
    // The first APP1 "Exif" segment as the tag layer's segment walk finds it (false, and
    // m_noSegment set, when the walk ends without one).
    bool firstExifSegment(const BareBlock& header, const uint8_t*& payload, uint64_t& length)
    {
        const uint8_t* d = header.data;
        const uint64_t size = header.isEmpty() ? 0 : header.length;
        uint64_t o = 0;
        m_noSegment = true;
        while (o < size) {
            uint64_t i = 0;
            while (i < 7 && i < size - o && d[o + i] == 0xFF)
                ++i;
            if (i >= size - o || d[o + i] < 0xC0 || d[o + i] == 0xFF)
                return false;
            const uint8_t marker = d[o + i];
            o += i + 1;
            if (marker == 0xD8 || marker == 0xD9)
                continue;
            if (marker == 0xDA || size - o < 2)
                return false;
            const uint64_t len = (uint64_t(d[o]) << 8) | d[o + 1];
            o += 2;
            if (len < 2 || len - 2 > size - o)
                return false;
            if (marker == 0xE1 && len - 2 >= 4 && std::memcmp(d + o, "Exif", 4) == 0) {
                payload = d + o;
                length = len - 2;
                m_noSegment = false;
                return true;
            }
            o += len - 2;
        }
        return false;
    }

    ExifData* m_exif = nullptr;
    bool m_noSegment = false;
};

// Picture headers up to this size are kept for the next request.
constexpr uint64_t KEPT_HEADER_LIMIT = 128 * 1024;

// The quick EXIF texts of a header. A listing reads the description and the shooting time of
// one file one after the other: the texts of the last header read on this thread are kept with
// a copy of its bytes, and a header with the same bytes takes them instead of loading the EXIF
// again (the texts depend on nothing else). The reference holds until the next call on this
// thread.
const QuickExifTexts& quickExifTexts(const BareBlock& header)
{
    struct Kept
    {
        std::vector<uint8_t> bytes;
        std::unique_ptr<QuickExifTexts> texts;
        bool valid = false;
    };
    thread_local Kept kept;
    const uint64_t length = header.isEmpty() ? 0 : header.length;
    if (kept.valid && length == kept.bytes.size()
        && (length == 0 || std::memcmp(header.data, kept.bytes.data(), size_t(length)) == 0))
        return *kept.texts;
    kept.valid = false;
    kept.bytes.clear();
    kept.texts = std::make_unique<QuickExifTexts>(header);
    if (length <= KEPT_HEADER_LIMIT) {
        kept.bytes.assign(header.data, header.data + length);
        kept.valid = true;
    }
    return *kept.texts;
}

// The bytes of one tag (up to the first NUL and at most `limit`), or false.
bool tagText(TagFileCell* file, uint16_t tag, uint32_t kind, size_t limit, std::string& out)
{
    if (!file)
        return false;
    TagValue* v = tag_file_get_tag(file, tag, kind);
    if (!v)
        return false;
    const bool ok = v->data && v->size > 0;
    if (ok) {
        const size_t n = std::min<size_t>(v->size, limit);
        const unsigned char* end = std::find(v->data, v->data + n, 0);
        out.assign(reinterpret_cast<const char*>(v->data), size_t(end - v->data));
    }
    tag_value_unref(v);
    return ok;
}

struct Block
{
    StandardBlockFields fields;
    bool ok = false;
    explicit Block(const BareBlock& b)
    {
        std::memset(&fields, 0, sizeof fields);
        ok = !b.isEmpty() && b.length <= std::numeric_limits<uint32_t>::max()
             && standard_block_read(b.data, uint32_t(b.length), &fields) == STANDARD_BLOCK_OK;
    }
    ~Block() { standard_block_fields_release(&fields); }
};

// The sections the listing's records come from: device information (1), audio (3) and text
// remark (4), the extension directory (6); general information (extension 4, its serial)
// and the SSID (extension 10).
constexpr uint32_t LISTED_SECTIONS = (1u << 1) | (1u << 3) | (1u << 4) | (1u << 6);
constexpr uint32_t LISTED_EXTEND_SECTIONS = (1u << 4) | (1u << 10);

// A V1 file's feature and device records as the V1 reader fills them. Only the add-info
// block is read (found from the file's end when it can be), and of it only the sections
// those records come from; the JPEGs, the raw block and the other sections are not copied.
struct V1Records
{
    ImageFeatureInfo feature;
    DeviceInfo device;
};

V1Records readV1Records(const BareBlock& addInfo)
{
    // The capability set is left empty: no record the callers take depends on it.
    auto p = std::make_unique<OndraRImageV1>();
    p->setDefault();
    OndraRImageV1::OfflineData data;
    readAddInfoHeader(data, addInfo, LISTED_SECTIONS);
    readExtendSections(data, addInfo, LISTED_EXTEND_SECTIONS);
    readV1Parameters(*p, data);
    return {p->imageFeatureInfo(), p->deviceInfo()};
}

// Add-info blocks up to this size are kept for the next request.
constexpr uint64_t KEPT_ADD_INFO_LIMIT = 256 * 1024;

// A copy of the block's bytes in a buffer of its own.
SharedBlock ownCopy(const SharedBlock& block)
{
    SharedBlock copy;
    if (!block.isEmpty())
        copy.assign(block.bytes(), block.length);
    return copy;
}

// The records of a V1 file; the voice data only when asked for (else left empty). A listing
// asks for the feature and the device records of a file one after the other: the records of
// the last add-info block read on this thread are kept with a copy of its bytes, and a block
// with the same bytes takes them instead of being read again (the records depend on nothing
// else). The kept voice data is a buffer of its own, never one a caller holds.
V1Records v1Records(const BareBlock& block, bool withVoice)
{
    struct Kept
    {
        std::vector<uint8_t> bytes;
        V1Records records;
        bool valid = false;
    };
    thread_local Kept kept;
    const BareBlock addInfo = findV1AddInfo(block);
    const uint64_t length = addInfo.isEmpty() ? 0 : addInfo.length;
    if (kept.valid && length == kept.bytes.size()
        && (length == 0 || std::memcmp(addInfo.data, kept.bytes.data(), size_t(length)) == 0)) {
        V1Records records{kept.records.feature, kept.records.device};
        records.feature.voiceData = withVoice ? ownCopy(kept.records.feature.voiceData) : SharedBlock();
        return records;
    }
    kept.valid = false;
    kept.bytes.clear();
    V1Records records = readV1Records(addInfo);
    if (length <= KEPT_ADD_INFO_LIMIT) {
        kept.records = records;
        kept.records.feature.voiceData = ownCopy(records.feature.voiceData);
        kept.bytes.assign(addInfo.data, addInfo.data + length);
        kept.valid = true;
    }
    if (!withVoice)
        records.feature.voiceData.clear();
    return records;
}

bool rewriteDescription(const BareBlock& jpeg, ImageFeatureInfo::ColorTagType tag, std::vector<uint8_t>& out)
{
    TagFilePtr file = openTags(jpeg);
    if (!file)
        return false;
    TagList* list = tag_list_new();
    if (!list)
        return false;
    const std::string text = colorTagText(tag);
    const TagListItem head{TAG_KIND_EXIF, 270, EXIF_FORMAT_ASCII, nullptr, 0};
    bool ok = tag_list_add_bytes(list, tag_item_new_bytes(reinterpret_cast<const unsigned char*>(text.data()),
                                                           uint32_t(text.size()), &head)) == META_OK
              && tag_file_set_tags(file.get(), list) == META_OK;
    tag_list_free(list);
    unsigned char* bytes = nullptr;
    uint32_t length = 0;
    ok = ok && jpeg_data_save_data(tag_file_picture(file.get()), &bytes, &length) == META_OK && length > 0;
    if (ok)
        out.assign(bytes, bytes + length);
    std::free(bytes);
    return ok;
}

// The rewritten JPEG followed by the rest of the file, unchanged.
SharedBlock joined(const std::vector<uint8_t>& jpeg, const uint8_t* tail, uint64_t tailLength)
{
    SharedBlock result;
    result.allocate(jpeg.size() + tailLength);
    std::memcpy(result.bytes(), jpeg.data(), jpeg.size());
    if (tailLength)
        std::memcpy(result.bytes() + jpeg.size(), tail, size_t(tailLength));
    return result;
}

} // namespace

int32_t color_tag_from_file(const BareBlock& block)
{
    {
        const QuickExifTexts& quick = quickExifTexts(headerOfFirstJpeg(block));
        bool found = false;
        std::string text;
        if (quick.text(270, std::numeric_limits<uint32_t>::max(), found, text))
            return found ? colorTagFromText(text) : 0;
    }
    TagFilePtr file = openTagsOfFirstJpeg(block);
    std::string text;
    if (!file || !tagText(file.get(), 270, TAG_KIND_EXIF, std::numeric_limits<uint32_t>::max(), text))
        return 0;
    return colorTagFromText(text);
}

bool picture_get_date_digits(const BareBlock& block, std::string& digits)
{
    if (block.isEmpty())
        return false;
    {
        Block b(block);
        if (b.ok && picture_tags_valid_date(b.fields.dateTime)) {
            digits.assign(b.fields.dateTime, 14);
            return true;
        }
    }
    const BareBlock header = headerOfFirstJpeg(block);
    const QuickExifTexts& quick = quickExifTexts(header);
    TagFilePtr file;
    for (uint16_t tag : {uint16_t(306), uint16_t(36868), uint16_t(36867)}) {
        std::string text;
        bool found = false;
        if (!quick.text(tag, 20, found, text)) {
            if (!file)
                file = openTags(header);
            found = tagText(file.get(), tag, TAG_KIND_EXIF, 20, text);
        }
        if (!found)
            continue;
        digits.clear();
        for (char c : text)
            if (c != ':' && c != ' ' && digits.size() < 14)
                digits += c;
        return true;
    }
    return false;
}

bool production_time_from_file(const BareBlock& block, int64_t& shootTime)
{
    std::string digits;
    if (!picture_get_date_digits(block, digits))
        return false;
    shootTime = shoot_time_from_digits(digits.c_str());
    return true;
}

bool picture_get_instrument_number(const BareBlock& block, std::string& serial)
{
    if (block.isEmpty())
        return false;
    Block b(block);
    if (b.ok) {
        const char* s = b.fields.serialNumber;
        if (std::memchr(s, 0, 32) == nullptr)
            return false;
        serial.assign(s, strnlen(s, 32));
        return true;
    }
    TagFilePtr file = openTagsOfFirstJpeg(block);
    return tagText(file.get(), 12, TAG_KIND_IFRF, 32, serial);
}

bool picture_get_model(const BareBlock& block, std::string& model)
{
    if (block.isEmpty())
        return false;
    Block b(block);
    if (b.ok) {
        model.assign(b.fields.model, strnlen(b.fields.model, 32));
        return true;
    }
    TagFilePtr file = openTagsOfFirstJpeg(block);
    // IFRF item 272 first; the library's own writer stores the model as EXIF Model.
    return tagText(file.get(), 272, TAG_KIND_IFRF, 32, model) || tagText(file.get(), 0x0110, TAG_KIND_EXIF, 32, model);
}

bool getImageFeatureInfo(ImageFeatureInfo& info, const BareBlock& block, FileType type)
{
    try {
        if (type == FileTypeNormalJPEG || type == FileTypeStandardRImage) {
            if (!block.isEmpty() && block.length <= uint64_t(std::numeric_limits<int32_t>::max())) {
                int32_t code = 0;
                uint32_t length = 0;
                if (uint8_t* comment = picture_get_user_comment(block.data, int32_t(block.length), &code, &length)) {
                    const uint8_t* end = std::find(comment, comment + length, uint8_t(0));
                    info.textRemark.assign(reinterpret_cast<const char*>(comment), size_t(end - comment));
                    std::free(comment);
                }
            }
            info.colorTag = color_tag_from_file(block);
            return true;
        }
        if (type == FileTypeOndraRImageV1) {
            if (block.isEmpty())
                return false;
            const ImageFeatureInfo f = v1Records(block, true).feature;
            info.voiceFormat = f.voiceFormat;
            info.voiceParam1 = f.voiceParam1;
            info.voiceParam2 = f.voiceParam2;
            info.voiceData = f.voiceData;
            info.textRemark = f.textRemark;
            info.ssid = f.ssid;
            info.colorTag = color_tag_from_file(block);
            return true;
        }
        return false;
    } catch (...) {
        return false;
    }
}

bool getImageFeatureInfo(ImageFeatureInfo& info, const BareBlock& block)
{
    return getImageFeatureInfo(info, block, fileType(block));
}

bool getProductionInfo(ProductionInfo& info, const BareBlock& block, FileType type)
{
    try {
        if (type == FileTypeNormalJPEG || type == FileTypeStandardRImage) {
            production_time_from_file(block, info.shootTime);
            std::string text;
            if (picture_get_instrument_number(block, text))
                info.serialNumber = textFromBytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
            if (picture_get_model(block, text))
                info.model = text;
            return true;
        }
        if (type == FileTypeOndraRImageV1) {
            if (block.isEmpty())
                return false;
            const DeviceInfo d = v1Records(block, false).device;
            info.shootTime = d.shootTime;
            info.manufacturer = d.manufacturer;
            info.model = d.model;
            info.serialNumber = d.serialNumber;
            production_time_from_file(block, info.shootTime);
            return true;
        }
        return false;
    } catch (...) {
        return false;
    }
}

bool getProductionInfo(ProductionInfo& info, const BareBlock& block)
{
    return getProductionInfo(info, block, fileType(block));
}

bool modifyColorTag(SharedBlock& out, ImageFeatureInfo::ColorTagType tag, const BareBlock& block, FileType type)
{
    try {
        if (block.isEmpty())
            return false;
        std::vector<uint8_t> jpeg;
        if (type == FileTypeOndraRImageV1) {
            const int64_t start = findMarkerPair(block.data, block.length, 0, 0xD8);
            const int64_t end = start < 0 ? -1 : jpegEndFrom(block.data, block.length, uint64_t(start));
            if (end < 0 || !rewriteDescription(BareBlock(block.data + start, uint64_t(end - start)), tag, jpeg))
                return false;
            out = joined(jpeg, block.data + end, block.length - uint64_t(end));
            return true;
        }
        if (type == FileTypeStandardRImage) {
            if (!StandardRImage::is(block) || block.length < 20)
                return false;
            uint32_t l = 0;
            std::memcpy(&l, block.data + block.length - 20, 4);
            if (uint64_t(l) + 20 > block.length || l == 0
                || !rewriteDescription(BareBlock(block.data, l), tag, jpeg) || jpeg.size() > UINT32_MAX)
                return false;
            SharedBlock result = joined(jpeg, block.data + l, block.length - l);
            const uint32_t newL = uint32_t(jpeg.size());
            std::memcpy(result.bytes() + result.length - 20, &newL, 4);
            out = result;
            return true;
        }
        return false;
    } catch (...) {
        return false;
    }
}

bool modifyColorTag(SharedBlock& out, ImageFeatureInfo::ColorTagType tag, const BareBlock& block)
{
    return modifyColorTag(out, tag, block, fileType(block));
}

} // namespace OndraSDK
