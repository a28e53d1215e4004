// Chunk directory and chunk sub-streams: byte layouts, splitting, parsing states.
#include "MetaTestSupport.h"

#include <gtest/gtest.h>

using namespace meta_test;

namespace {

Bytes saveDirectory(IfrfChunkDirectory* d)
{
    return savedBytes(ifrf_chunk_directory_save_data, d);
}

void addDirectoryEntry(IfrfChunkDirectory* d, uint32_t tag, uint32_t length)
{
    IfrfChunkDirectoryEntry* e = ifrf_chunk_directory_entry_new_mem(d->priv->mem);
    e->tag = tag;
    e->length = length;
    ASSERT_TRUE(ifrf_chunk_directory_add_entry(d, e));
    ifrf_chunk_directory_entry_unref(e);
}

Bytes payloadOf(const IfrfChunkSubStream* s) { return Bytes(s->payload, s->payload + s->payload_size); }

} // namespace

TEST(IfrfChunk, DirectoryExampleAndThreeEntries)
{
    IfrfChunkDirectory* d = ifrf_chunk_directory_new();
    ifrf_chunk_directory_set_byte_order(d, EXIF_BYTE_ORDER_INTEL);
    addDirectoryEntry(d, 2, 3);
    EXPECT_EQ(saveDirectory(d), (Bytes{0x49, 0x72, 0x65, 0x66, 0x00, 0x00, 0x49, 0x49, 0x01, 0x01, 0x00,
                                       0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00}));
    addDirectoryEntry(d, 60002, 200000);
    addDirectoryEntry(d, 60003, 10);
    const Bytes three = saveDirectory(d);
    ASSERT_EQ(three.size(), 35u);
    EXPECT_EQ(exif_get_short(three.data() + 11 + 6, EXIF_BYTE_ORDER_INTEL), 2);
    EXPECT_EQ(exif_get_short(three.data() + 19 + 6, EXIF_BYTE_ORDER_INTEL), 60002);
    EXPECT_EQ(exif_get_long(three.data() + 19, EXIF_BYTE_ORDER_INTEL), 200000u);
    EXPECT_EQ(exif_get_short(three.data() + 27 + 6, EXIF_BYTE_ORDER_INTEL), 60003);
    ifrf_chunk_directory_unref(d);

    IfrfChunkDirectory* back = ifrf_chunk_directory_new();
    ifrf_chunk_directory_load_data(back, three.data(), three.size());
    ASSERT_EQ(back->count, 3u);
    EXPECT_EQ(back->entries[0]->tag, 2u); // tag 2 outside 60000..60127 still loads
    EXPECT_EQ(back->entries[1]->tag, 60002u);
    EXPECT_EQ(back->entries[1]->length, 200000u);
    EXPECT_EQ(back->entries[2]->tag, 60003u);
    EXPECT_EQ(back->priv->order, EXIF_BYTE_ORDER_INTEL);
    EXPECT_EQ(saveDirectory(back), three);

    ifrf_chunk_directory_remove_tag(back, 60002);
    ASSERT_EQ(back->count, 2u);
    EXPECT_EQ(back->entries[1]->tag, 60003u);
    ifrf_chunk_directory_unref(back);
}

TEST(IfrfChunk, DirectoryLoadingIsLenient)
{
    const Bytes good = {0x49, 0x72, 0x65, 0x66, 0x00, 0x00, 0x4D, 0x4D, 0x01, 0x00, 0x05, // 5 promised
                        0x00, 0x00, 0x00, 0x07, 0x00, 0x00, 0xEA, 0x62};               // one present
    struct Row { const char* what; Bytes bytes; uint32_t entries; };
    const std::vector<Row> rows = {
        {"count shortened", good, 1},
        {"type 2", [&] { Bytes b = good; b[8] = 2; return b; }(), 0},
        {"bad mark", [&] { Bytes b = good; b[6] = 'X'; return b; }(), 0},
        {"no head", [&] { Bytes b = good; b[0] = 'X'; return b; }(), 0},
        {"10 bytes", Bytes(good.begin(), good.begin() + 10), 0},
        {"5 bytes", Bytes(good.begin(), good.begin() + 5), 0},
    };
    for (const Row& row : rows) {
        std::unique_ptr<unsigned char[]> exact(new unsigned char[row.bytes.size()]);
        std::memcpy(exact.get(), row.bytes.data(), row.bytes.size());
        IfrfChunkDirectory* d = ifrf_chunk_directory_new();
        ifrf_chunk_directory_load_data(d, exact.get(), row.bytes.size());
        EXPECT_EQ(d->count, row.entries) << row.what;
        ifrf_chunk_directory_unref(d);
    }
}

TEST(IfrfChunk, SubStreamExampleAndParse)
{
    IfrfChunkSubStream* s = ifrf_chunk_sub_stream_new();
    const Bytes abc = text("abc");
    ASSERT_EQ(ifrf_chunk_sub_stream_set_data(s, abc.data(), 3, 1, 1, 2), META_OK);
    const Bytes expected = {0x49, 0x72, 0x65, 0x66, 0x00, 0x00, 0x4D, 0x4D, 0x02, 0x00, 0x02,
                            0x00, 0x01, 0x00, 0x01, 0x00, 0x03, 0x00, 0x13, 0x61, 0x62, 0x63};
    EXPECT_EQ(payloadOf(s), expected);
    EXPECT_EQ(s->state, uint32_t(IFRF_CHUNK_STATE_PARSED));
    ifrf_chunk_sub_stream_unref(s);

    IfrfChunkSubStream* p = ifrf_chunk_sub_stream_new_from_data(expected.data(), expected.size());
    EXPECT_EQ(p->state, uint32_t(IFRF_CHUNK_STATE_PARSED));
    EXPECT_EQ(p->tag, 2u);
    EXPECT_EQ(p->total, 1u);
    EXPECT_EQ(p->sequence, 1u);
    EXPECT_EQ(p->data_length, 3u);
    EXPECT_EQ(p->data_offset, 19u);
    ifrf_chunk_sub_stream_unref(p);

    EXPECT_EQ(ifrf_chunk_sub_stream_set_data(nullptr, abc.data(), 3, 1, 1, 2), META_INVALID_ARGUMENT);
    EXPECT_EQ(ifrf_chunk_sub_stream_parse(nullptr), IFRF_CHUNK_MISSING);
}

TEST(IfrfChunk, SubStreamStates)
{
    Bytes nineteen = {0x49, 0x72, 0x65, 0x66, 0x00, 0x00, 0x49, 0x49, 0x02, 0x02, 0x00,
                      0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0x13, 0x00};
    struct Row { const char* what; Bytes bytes; uint32_t state; int code; };
    const std::vector<Row> rows = {
        {"19 bytes, data length 0", nineteen, IFRF_CHUNK_STATE_PARSED, IFRF_CHUNK_PARSED},
        {"18 bytes", Bytes(nineteen.begin(), nineteen.end() - 1), IFRF_CHUNK_STATE_MALFORMED, IFRF_CHUNK_MALFORMED},
        {"data beyond payload", [&] { Bytes b = nineteen; b[15] = 1; return b; }(), IFRF_CHUNK_STATE_MALFORMED, IFRF_CHUNK_MALFORMED},
        {"offset beyond payload", [&] { Bytes b = nineteen; b[17] = 0xFF; b[18] = 0xFF; return b; }(), IFRF_CHUNK_STATE_MALFORMED, IFRF_CHUNK_MALFORMED},
        {"no head", [&] { Bytes b = nineteen; b[1] = 'x'; return b; }(), IFRF_CHUNK_STATE_MALFORMED, IFRF_CHUNK_NO_HEADER},
        {"type 1", [&] { Bytes b = nineteen; b[8] = 1; return b; }(), IFRF_CHUNK_STATE_MALFORMED, IFRF_CHUNK_MALFORMED},
        {"bad mark", [&] { Bytes b = nineteen; b[7] = 'M'; return b; }(), IFRF_CHUNK_STATE_MALFORMED, IFRF_CHUNK_MALFORMED},
        {"5 bytes", Bytes(nineteen.begin(), nineteen.begin() + 5), IFRF_CHUNK_STATE_MALFORMED, IFRF_CHUNK_MALFORMED},
        {"8 bytes", Bytes(nineteen.begin(), nineteen.begin() + 8), IFRF_CHUNK_STATE_MALFORMED, IFRF_CHUNK_MALFORMED},
    };
    for (const Row& row : rows) {
        IfrfChunkSubStream* s = ifrf_chunk_sub_stream_new_from_data(row.bytes.data(), row.bytes.size());
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->state, row.state) << row.what;
        EXPECT_EQ(ifrf_chunk_sub_stream_parse(s), row.code) << row.what;
        EXPECT_EQ(payloadOf(s), row.bytes) << row.what; // the payload is kept as it stood
        ifrf_chunk_sub_stream_unref(s);
    }
}

TEST(IfrfChunk, SplitTable)
{
    struct Row { uint32_t length; uint32_t pieces; uint32_t lastLength; };
    for (const Row& row : {Row{1, 1, 1}, Row{65514, 1, 65514}, Row{65515, 2, 1}, Row{200000, 4, 200000 - 3 * 65514}}) {
        Bytes value(row.length);
        for (size_t i = 0; i < value.size(); ++i)
            value[i] = uint8_t(i * 7 + 3);
        IfrfChunkSubStream** pieces = nullptr;
        uint32_t count = 0;
        ASSERT_EQ(ifrf_chunk_split(&pieces, &count, value.data(), row.length, 60002), META_OK);
        ASSERT_EQ(count, row.pieces) << row.length;
        Bytes joined;
        for (uint32_t i = 0; i < count; ++i) {
            EXPECT_EQ(pieces[i]->sequence, i + 1);
            EXPECT_EQ(pieces[i]->total, count);
            EXPECT_EQ(pieces[i]->tag, 60002u);
            EXPECT_EQ(pieces[i]->data_length, i + 1 < count ? 65514u : row.lastLength);
            EXPECT_EQ(pieces[i]->payload_size, pieces[i]->data_length + 19);
            EXPECT_EQ(pieces[i]->payload[6], 'M');
            joined.insert(joined.end(), pieces[i]->payload + 19, pieces[i]->payload + pieces[i]->payload_size);
        }
        EXPECT_EQ(joined, value);
        if (row.length == 1) {
            EXPECT_EQ(pieces[0]->payload_size, 20u);
        }
        ifrf_chunk_streams_release(pieces, count);
    }
    IfrfChunkSubStream** pieces = nullptr;
    uint32_t count = 0;
    const uint8_t b = 1;
    EXPECT_EQ(ifrf_chunk_split(&pieces, &count, &b, 0, 1), META_INVALID_ARGUMENT);
    EXPECT_EQ(ifrf_chunk_split(&pieces, nullptr, &b, 1, 1), META_INVALID_ARGUMENT);
    EXPECT_EQ(ifrf_chunk_split(&pieces, &count, nullptr, 1, 1), META_INVALID_ARGUMENT);
}
