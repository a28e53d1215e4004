// The JPEG segment splitter: byte-exact round trips, typed segments, installation,
// chunk segments and the size limit of APP segments.
#include "MetaTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace meta_test;

namespace {

// Owns one loaded picture and releases it at scope end. The helpers turn the segment list into
// vectors so that a test can compare the whole list in one line.
struct Jpeg
{
    JpegData* data;
    explicit Jpeg(const Bytes& bytes) : data(loadJpeg(bytes)) {}
    ~Jpeg() { jpeg_data_unref(data); }
    // Every output is re-split to check its length fields.
    Bytes save(bool plain = false) const
    {
        Bytes out;
        // A failed save is reported but does not stop the test; `out` is then returned as it is,
        // and an empty result skips the length check below.
        EXPECT_EQ(saveJpeg(data, &out, plain), META_OK);
        std::string why;
        EXPECT_TRUE(out.empty() || walkJpeg(out, nullptr, &why)) << why;
        return out;
    }
    // Reads the list in memory, not the saved bytes. The two can differ: removed chunk pieces
    // still count here but are absent from the output.
    std::vector<int> markers() const
    {
        std::vector<int> m;
        for (uint32_t i = 0; i < data->count; ++i)
            m.push_back(data->segments[i].marker);
        return m;
    }
    std::vector<int> types() const
    {
        std::vector<int> t;
        for (uint32_t i = 0; i < data->count; ++i)
            t.push_back(data->segments[i].content_type);
        return t;
    }
};

// Every output must re-split with consistent length fields.
void expectConsistent(const Bytes& jpeg)
{
    std::string why;
    EXPECT_TRUE(walkJpeg(jpeg, nullptr, &why)) << why;
}

// A container with the single entry tag 6 = 95/100 in Intel order. The payload is copied into
// Bytes before the container is released, so the result stands on its own.
Bytes intelIfrf()
{
    IfrfData* ifrf = ifrf_data_new();
    ifrf_data_use_intel_order(ifrf);
    IfrfEntry* e = ifrf_entry_new();
    Bytes v(8);
    exif_set_rational(v.data(), EXIF_BYTE_ORDER_INTEL, ExifRational{95, 100});
    ifrf_entry_set_data(e, EXIF_FORMAT_RATIONAL, 1, v.data(), 8);
    e->tag = 6;
    ifrf_content_add_entry(ifrf->ifd0, e);
    ifrf_entry_unref(e);
    Bytes payload = ifrfPayload(ifrf);
    ifrf_data_unref(ifrf);
    return payload;
}

// Written as literal bytes so that the splitter is tested against fixed input, not against what
// the directory serialiser produces. Index 8 is the type byte that PayloadsThatStayPlain sets to
// 0.
Bytes directoryPayload()
{
    return {0x49, 0x72, 0x65, 0x66, 0x00, 0x00, 0x49, 0x49, 0x01, 0x01, 0x00,
            0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x62, 0xEA};
}

Bytes subStreamPayload(uint16_t tag = 60002)
{
    IfrfChunkSubStream* s = ifrf_chunk_sub_stream_new();
    const Bytes abc = text("abc");
    ifrf_chunk_sub_stream_set_data(s, abc.data(), 3, 1, 1, tag);
    // The payload buffer belongs to the piece, so it has to be copied before the piece is
    // released.
    Bytes p(s->payload, s->payload + s->payload_size);
    ifrf_chunk_sub_stream_unref(s);
    return p;
}

} // namespace

// Each row is loaded and saved without touching any segment, and must come out byte for byte,
// including a missing EOI and bytes after EOI. The third column lists the typed segments in their
// order in the picture.
TEST(JpegData, RoundTripTable)
{
    const Bytes plain = makeJpeg(24, 16);
    // Makes sure that the last two bytes are a marker before they are cut off.
    ASSERT_EQ(plain[plain.size() - 2], 0xFF);
    Bytes noEoi(plain.begin(), plain.end() - 2);
    // If the picture data itself ended in FF followed by a byte, the cut stream could look as if
    // it ended in another marker. The size 24 x 16 avoids that.
    ASSERT_NE(noEoi[noEoi.size() - 2], 0xFF) << "pick another picture size";

    struct Row { const char* what; Bytes bytes; std::vector<int> types; };
    const std::vector<Row> rows = {
        {"JFIF with EOI", plain, {}},
        {"without EOI", noEoi, {}},
        {"no APP0", makeJpeg(24, 16, false), {}},
        {"APP1 Exif", makeJpeg(24, 16, true, {{0xE1, exifPayload()}}), {JPEG_CONTENT_EXIF}},
        {"APP1 Iref", makeJpeg(24, 16, true, {{0xE1, intelIfrf()}}), {JPEG_CONTENT_IFRF}},
        {"APP2 Iref pieces",
         makeJpeg(24, 16, true, {{0xE2, directoryPayload()}, {0xE2, subStreamPayload()}}),
         {JPEG_CONTENT_CHUNK_DIRECTORY, JPEG_CONTENT_CHUNK_SUB_STREAM}},
        {"all kinds", makeJpeg(24, 16, true, {{0xE1, intelIfrf()}, {0xE1, exifPayload()}, {0xE2, directoryPayload()},
                                              {0xE2, subStreamPayload()}, {0xE3, text("other")}}),
         {JPEG_CONTENT_IFRF, JPEG_CONTENT_EXIF, JPEG_CONTENT_CHUNK_DIRECTORY, JPEG_CONTENT_CHUNK_SUB_STREAM}},
        {"bytes after EOI", concat({plain, text("TRAILING BYTES")}), {}},
    };
    for (const Row& row : rows) {
        Jpeg j(row.bytes);
        EXPECT_EQ(j.save(), row.bytes) << row.what;
        // Plain segments are left out, so SOI, tables, the APP3 "other" and the rest need no entry
        // in the table.
        std::vector<int> typed;
        for (int t : j.types())
            if (t != JPEG_CONTENT_PLAIN)
                typed.push_back(t);
        EXPECT_EQ(typed, row.types) << row.what;
        EXPECT_EQ(j.markers().front(), JPEG_MARKER_SOI) << row.what;
    }
    // With EOI the last segment is EOI; without it the picture has no EOI segment.
    EXPECT_EQ(Jpeg(plain).markers().back(), JPEG_MARKER_EOI);
    EXPECT_EQ(Jpeg(noEoi).markers().back(), JPEG_MARKER_SOS);
    EXPECT_EQ(Jpeg(noEoi).data->scan_size + 0u, [&] {
        Jpeg j(noEoi);
        return j.data->scan_size;
    }());
}

// 0xFF bytes may stand in front of a marker. Up to 7 in all are accepted and disappear on saving;
// with 8 the splitter stops and keeps what it had so far.
TEST(JpegData, FillBytes)
{
    const Bytes plain = makeJpeg(16, 16, false);
    // Put fill bytes in front of the second marker (after SOI).
    auto withFill = [&](size_t n) {
        Bytes b(plain.begin(), plain.begin() + 2);
        b.insert(b.end(), n, 0xFF);
        b.insert(b.end(), plain.begin() + 2, plain.end());
        return b;
    };
    // The marker's own 0xFF plus 6 more: 7 fill bytes in all.
    Jpeg seven(withFill(6));
    EXPECT_EQ(seven.save(), plain);
    Jpeg eight(withFill(7));
    EXPECT_EQ(eight.markers(), std::vector<int>{JPEG_MARKER_SOI});
    // The segments behind the run are lost, and the save still succeeds with the two bytes of SOI.
    EXPECT_EQ(eight.save(), Bytes({0xFF, 0xD8}));
}

// A segment becomes typed when its payload is long enough and starts with a known head. The rows
// miss this by length, by text or by the type byte, and must stay plain and unchanged.
TEST(JpegData, PayloadsThatStayPlain)
{
    struct Row { const char* what; int marker; Bytes payload; };
    const Bytes directory = directoryPayload();
    Bytes zeroType = directory;
    zeroType[8] = 0;
    const std::vector<Row> rows = {
        {"APP1 of 3 bytes", 0xE1, text("Exi")},
        {"APP1 other text", 0xE1, text("http://ns.adobe.com")},
        {"APP2 of 11 bytes", 0xE2, Bytes(directory.begin(), directory.begin() + 11)},
        {"APP2 Iref type 0", 0xE2, zeroType},
        {"APP2 ICC", 0xE2, text("ICC_PROFILE\0\x01\x01")},
    };
    for (const Row& row : rows) {
        // Without APP0 the segment under test directly follows SOI, so it is at index 1 below.
        const Bytes jpeg = makeJpeg(8, 8, false, {{row.marker, row.payload}});
        Jpeg j(jpeg);
        ASSERT_GE(j.data->count, 2u);
        EXPECT_EQ(j.data->segments[1].marker, row.marker) << row.what;
        EXPECT_EQ(j.data->segments[1].content_type, JPEG_CONTENT_PLAIN) << row.what;
        // A plain segment has nothing to parse and reports this status. The save after it shows
        // that the failed load left the payload alone.
        EXPECT_EQ(jpeg_segment_load(&j.data->segments[1]), META_CANNOT_PARSE) << row.what;
        EXPECT_EQ(j.save(), jpeg) << row.what;
    }
}

TEST(JpegData, SavePlainKeepsOnlyPictureSegments)
{
    const Bytes bare = makeJpeg(16, 8, false);
    const Bytes rich = makeJpeg(16, 8, true, {{0xE1, exifPayload()}, {0xE1, intelIfrf()}, {0xE2, directoryPayload()},
                                              {0xE2, subStreamPayload()}, {0xED, text("IPTC")}});
    Jpeg j(rich);
    // The comparison picture is built without APP0, so the plain output must drop the JFIF segment
    // too, not just the metadata. The loop then checks the whole range APP0 to APP15, 0xE0 to
    // 0xEF.
    EXPECT_EQ(j.save(true), bare);
    for (int m : markersOf(j.save(true)))
        EXPECT_TRUE(m < 0xE0 || m > 0xEF) << m;
}

// Invalid arguments have different codes depending on what is missing: no picture, no output
// buffer, or a general invalid argument. The lookups on a picture without metadata return null.
TEST(JpegData, StatusCodes)
{
    unsigned char* buffer = nullptr;
    uint32_t length = 7;
    EXPECT_EQ(jpeg_data_save_data(nullptr, &buffer, &length), META_NO_PICTURE);
    Jpeg j(makeJpeg(8, 8));
    EXPECT_EQ(jpeg_data_save_data(j.data, nullptr, &length), META_NO_OUTPUT);
    EXPECT_EQ(jpeg_data_save_plain(j.data, &buffer, nullptr), META_INVALID_ARGUMENT);
    EXPECT_EQ(jpeg_data_append_segments(j.data, 0), META_INVALID_ARGUMENT);
    EXPECT_EQ(jpeg_data_append_segments(nullptr, 1), META_INVALID_ARGUMENT);
    EXPECT_EQ(jpeg_data_insert_chunk_streams(j.data, nullptr, 1), META_INVALID_ARGUMENT);
    EXPECT_EQ(jpeg_data_find_segment(j.data, JPEG_MARKER_APP1, JPEG_CONTENT_EXIF), nullptr);
    EXPECT_EQ(jpeg_data_get_exif_data(j.data), nullptr);
    EXPECT_EQ(jpeg_data_get_ifrf_data(j.data), nullptr);
    EXPECT_EQ(jpeg_data_get_chunk_directory(j.data), nullptr);
    // `buffer` is still null here. The call has no status, so the check is that it returns.
    jpeg_data_load_data(nullptr, buffer, 3);
}

// Checks where new segments go, starting from a picture of nothing but SOI and EOI. The blocks
// build on each other: the positions expected later depend on the segments installed before.
TEST(JpegData, InstallationTable)
{
    const Bytes soiEoi = {0xFF, 0xD8, 0xFF, 0xD9};
    Jpeg j(soiEoi);
    ExifData* exif = exif_data_new();
    ASSERT_EQ(jpeg_data_set_exif_data(j.data, exif), META_OK);
    EXPECT_EQ(j.markers(), (std::vector<int>{0xD8, 0xE1, 0xD9}));
    IfrfData* ifrf = ifrf_data_new();
    ifrf_data_use_intel_order(ifrf);
    ASSERT_EQ(jpeg_data_set_ifrf_data(j.data, ifrf), META_OK);
    EXPECT_EQ(j.markers(), (std::vector<int>{0xD8, 0xE1, 0xE1, 0xD9}));
    // The IFRF was installed second but goes directly behind SOI, so it stands in front of the
    // Exif segment whatever the order of the calls.
    EXPECT_EQ(j.types(), (std::vector<int>{0, JPEG_CONTENT_IFRF, JPEG_CONTENT_EXIF, 0}));

    // The getters hand out the installed objects with a reference for the caller.
    ExifData* got = jpeg_data_get_exif_data(j.data);
    EXPECT_EQ(got, exif);
    // This gives back the reference the getter added. The one from exif_data_new is still held and
    // is released further down.
    exif_data_unref(got);
    IfrfData* gotIfrf = jpeg_data_get_ifrf_data(j.data);
    EXPECT_EQ(gotIfrf, ifrf);
    ifrf_data_unref(gotIfrf);

    // Installing again replaces the object in place.
    IfrfData* second = ifrf_data_new();
    ASSERT_EQ(jpeg_data_set_ifrf_data(j.data, second), META_OK);
    EXPECT_EQ(j.data->count, 4u);
    // The same index and an unchanged count show that the payload was exchanged, not a second
    // segment inserted.
    EXPECT_EQ(j.data->segments[1].payload, second);
    // All references of the test are dropped before the save below, which works because the
    // segment list holds its own.
    ifrf_data_unref(second);
    ifrf_data_unref(ifrf);
    exif_data_unref(exif);

    // The directory goes behind the last typed APP1 and becomes the directory position.
    IfrfChunkDirectory* dir = ifrf_chunk_directory_new();
    ASSERT_EQ(jpeg_data_set_chunk_directory(j.data, dir), META_OK);
    EXPECT_EQ(j.types(), (std::vector<int>{0, JPEG_CONTENT_IFRF, JPEG_CONTENT_EXIF, JPEG_CONTENT_CHUNK_DIRECTORY, 0}));
    // This position is where chunk pieces are inserted later: they go directly behind it.
    EXPECT_EQ(j.data->priv->directory_position, 3u);
    ifrf_chunk_directory_unref(dir);

    const Bytes saved = j.save();
    expectConsistent(saved);
    EXPECT_EQ(markersOf(saved), (std::vector<int>{0xD8, 0xE1, 0xE1, 0xE2, 0xD9}));

    // Without any typed APP1 the directory lands at index 1.
    Jpeg k(soiEoi);
    IfrfChunkDirectory* dir2 = ifrf_chunk_directory_new();
    ASSERT_EQ(jpeg_data_set_chunk_directory(k.data, dir2), META_OK);
    ifrf_chunk_directory_unref(dir2);
    EXPECT_EQ(k.markers(), (std::vector<int>{0xD8, 0xE2, 0xD9}));
    EXPECT_EQ(k.data->priv->directory_position, 1u);

    // An empty list installs nothing.
    Jpeg empty(Bytes{});
    ExifData* e2 = exif_data_new();
    // The status is META_OK although nothing was stored, so a caller cannot tell from the status
    // alone that a segment exists.
    EXPECT_EQ(jpeg_data_set_exif_data(empty.data, e2), META_OK);
    EXPECT_EQ(empty.data->count, 0u);
    exif_data_unref(e2);
}

// Follows one value through its whole life: split, inserted, saved, loaded again, collected by tag
// and removed. The directory is installed first because the pieces are placed relative to it.
TEST(JpegData, ChunkStreamsInsertGetRemove)
{
    const Bytes jpeg = makeJpeg(8, 8, true, {{0xE1, intelIfrf()}});
    Jpeg j(jpeg);
    IfrfChunkDirectory* dir = ifrf_chunk_directory_new();
    ifrf_chunk_directory_set_byte_order(dir, EXIF_BYTE_ORDER_INTEL);
    IfrfChunkDirectoryEntry* e = ifrf_chunk_directory_entry_new_mem(dir->priv->mem);
    e->tag = 60002;
    // The directory entry carries the length of the whole value, 70000, not that of one piece.
    e->length = 70000;
    ifrf_chunk_directory_add_entry(dir, e);
    ifrf_chunk_directory_entry_unref(e);
    ASSERT_EQ(jpeg_data_set_chunk_directory(j.data, dir), META_OK);
    ifrf_chunk_directory_unref(dir);
    const uint32_t dirPos = j.data->priv->directory_position;
    EXPECT_EQ(dirPos, 3u); // SOI, APP0, APP1 IFRF, directory

    // An APP segment holds at most 65533 payload bytes. With 19 bytes of piece head that leaves
    // 65514 for data, so 70000 bytes become two pieces of 65514 and 4486.
    Bytes value(70000, 0x5A);
    IfrfChunkSubStream** pieces = nullptr;
    uint32_t count = 0;
    ASSERT_EQ(ifrf_chunk_split(&pieces, &count, value.data(), uint32_t(value.size()), 60002), META_OK);
    ASSERT_EQ(jpeg_data_insert_chunk_streams(j.data, pieces, count), META_OK);
    // Releases the array and the references of the test; the segments keep their own.
    ifrf_chunk_streams_release(pieces, count);
    EXPECT_EQ(j.data->segments[dirPos + 1].content_type, JPEG_CONTENT_CHUNK_SUB_STREAM);
    EXPECT_EQ(j.data->segments[dirPos + 2].content_type, JPEG_CONTENT_CHUNK_SUB_STREAM);

    const Bytes saved = j.save();
    expectConsistent(saved);
    Jpeg back(saved);
    IfrfChunkSubStream** found = nullptr;
    uint32_t n = 0;
    ASSERT_EQ(jpeg_data_get_chunk_streams(back.data, 60002, &found, &n), META_OK);
    ASSERT_EQ(n, 2u);
    // Sequence numbers start at 1, not at 0.
    EXPECT_EQ(found[0]->sequence, 1u);
    EXPECT_EQ(found[1]->data_length, 70000u - 65514u);
    ifrf_chunk_streams_release(found, n);
    IfrfChunkDirectory* backDir = jpeg_data_get_chunk_directory(back.data);
    ASSERT_NE(backDir, nullptr);
    EXPECT_EQ(backDir->count, 1u);
    ifrf_chunk_directory_unref(backDir);

    // Removal: pieces absent from both outputs but still counted; the entry is gone.
    const uint32_t before = back.data->count;
    ASSERT_EQ(jpeg_data_remove_chunk_streams(back.data, 60002), META_OK);
    // The count stays the same, so code that walks the list after a removal still meets the
    // removed pieces.
    EXPECT_EQ(back.data->count, before);
    const Bytes afterRemoval = back.save();
    expectConsistent(afterRemoval);
    int app2 = 0;
    for (int m : markersOf(afterRemoval))
        app2 += m == 0xE2;
    // The directory segment is written even though its last entry is gone.
    EXPECT_EQ(app2, 1); // only the directory
    EXPECT_EQ(markersOf(back.save(true)), markersOf(makeJpeg(8, 8, false)));
    backDir = jpeg_data_get_chunk_directory(back.data);
    EXPECT_EQ(backDir->count, 0u);
    ifrf_chunk_directory_unref(backDir);
    ASSERT_EQ(jpeg_data_get_chunk_streams(back.data, 60002, &found, &n), META_OK);
    EXPECT_EQ(n, 0u);
    // `found` was released above and set anew by this call. With n = 0 there are no pieces to
    // release, and std::free also accepts null.
    std::free(found);
}

TEST(JpegData, InsertBeyondTheListIsRefused)
{
    Jpeg empty(Bytes{});
    IfrfChunkSubStream* s = ifrf_chunk_sub_stream_new();
    // An empty list has no position behind a directory, so the insertion is refused. The piece
    // remains with the caller, who releases it.
    EXPECT_EQ(jpeg_data_insert_chunk_streams(empty.data, &s, 1), META_INSERT_BEYOND_LIST);
    EXPECT_EQ(empty.data->count, 0u);
    ifrf_chunk_sub_stream_unref(s);
}

// The size limit is enforced on saving, not on installing. An APP segment that cannot be written
// makes the whole save fail and leaves the outputs at null and 0.
TEST(JpegData, OversizedAppPayloadFailsTheSave)
{
    Jpeg j(makeJpeg(8, 8));
    IfrfData* ifrf = ifrf_data_new();
    ifrf_data_use_intel_order(ifrf);
    const Bytes value(200, 'x');
    // 400 entries of 200 bytes are 80000 bytes of values plus 4800 bytes of entries, well over the
    // 65533 a segment can hold.
    for (uint32_t tag = 100; tag < 500; ++tag) {
        IfrfEntry* e = ifrf_entry_new();
        ifrf_entry_set_data(e, EXIF_FORMAT_ASCII, 200, value.data(), 200);
        e->tag = tag;
        ifrf_content_add_entry(ifrf->ifd0, e);
        ifrf_entry_unref(e);
    }
    ASSERT_EQ(jpeg_data_set_ifrf_data(j.data, ifrf), META_OK);
    ifrf_data_unref(ifrf);
    unsigned char* buffer = nullptr;
    uint32_t length = 0;
    EXPECT_EQ(jpeg_data_save_data(j.data, &buffer, &length), META_APP_SEGMENT_EMPTY);
    EXPECT_EQ(buffer, nullptr);
    EXPECT_EQ(length, 0u);
    // The plain output does not write APP segments and still works.
    Bytes plain;
    EXPECT_EQ(saveJpeg(j.data, &plain, true), META_OK);
    expectConsistent(plain);
}

TEST(JpegData, LoadedSegmentsSerialiseTheirObjects)
{
    const Bytes jpeg = makeJpeg(8, 8, true, {{0xE1, intelIfrf()}, {0xE2, directoryPayload()}, {0xE2, subStreamPayload()}});
    Jpeg j(jpeg);
    // Loading turns each typed payload into its object, so the save below has to build the bytes
    // from objects. RoundTripTable saves without this step.
    for (uint32_t i = 0; i < j.data->count; ++i)
        if (j.data->segments[i].content_type != JPEG_CONTENT_PLAIN) {
            ASSERT_EQ(jpeg_segment_load(&j.data->segments[i]), META_OK);
        }
    EXPECT_EQ(j.save(), jpeg); // IFRF, directory and sub-stream serialise to the same bytes
}

// A piece with a wrong length is not an error of the segment. Loading returns META_OK, the fault
// is recorded in the state of the piece, and saving writes the bytes as they came.
TEST(JpegData, MalformedSubStreamStaysAndIsWrittenBack)
{
    Bytes bad = subStreamPayload();
    bad[16] = 0x40; // data length 64 on a 3-byte piece
    const Bytes jpeg = makeJpeg(8, 8, true, {{0xE2, directoryPayload()}, {0xE2, bad}});
    Jpeg j(jpeg);
    // Index 3 follows SOI, APP0 and the directory.
    JpegSegment* s = &j.data->segments[3];
    ASSERT_EQ(s->content_type, JPEG_CONTENT_CHUNK_SUB_STREAM);
    ASSERT_EQ(jpeg_segment_load(s), META_OK);
    EXPECT_EQ(static_cast<IfrfChunkSubStream*>(s->payload)->state, uint32_t(IFRF_CHUNK_STATE_MALFORMED));
    EXPECT_EQ(j.save(), jpeg);
}
