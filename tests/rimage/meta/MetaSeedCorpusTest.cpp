// Writes the seed corpora of the metadata layer's fuzz harnesses from our own fixtures.
// Run on demand: ondrajpeg_tests --gtest_also_run_disabled_tests --gtest_filter='MetaSeedCorpus.*'
#include "MetaTestSupport.h"
#include "tests/fixtures/rimage_fixtures.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace meta_test;

namespace {

// The path starts at the source directory given by the build, so seeds land in the source tree
// wherever the test runs. The trailing slash lets write() append the name directly.
std::string seedDir(const std::string& harness)
{
    return std::string(CALIDREX_SOURCE_DIR) + "/fuzz/" + harness + "/seeds/";
}

// A seed must be smaller than 65536 bytes. A failing ASSERT leaves just this helper, so the seeds
// after it are still written and one run reports all failures.
void write(const std::string& harness, const std::string& name, const Bytes& bytes)
{
    ASSERT_LT(bytes.size(), 65536u) << name;
    ASSERT_TRUE(rimage_fixtures::rimageWriteFile(seedDir(harness) + name, bytes)) << name;
}

// Builds a container with three ordinary entries and the given number of rules. The values are
// encoded in the same order as the container, as they are stored without conversion. The caller
// owns the result.
IfrfData* sampleContainer(ExifByteOrder order, uint32_t rules)
{
    IfrfData* ifrf = ifrf_data_new();
    // Motorola needs no call because it is the order of a new container.
    if (order == EXIF_BYTE_ORDER_INTEL)
        ifrf_data_use_intel_order(ifrf);
    auto add = [](IfrfContent* c, uint32_t tag, ExifFormat f, uint32_t n, const Bytes& v) {
        IfrfEntry* e = ifrf_entry_new();
        ifrf_entry_set_data(e, f, n, v.data(), uint32_t(v.size()));
        e->tag = tag;
        ifrf_content_add_entry(c, e);
        ifrf_entry_unref(e);
    };
    Bytes r(8);
    exif_set_rational(r.data(), order, ExifRational{95, 100});
    add(ifrf->ifd0, 6, EXIF_FORMAT_RATIONAL, 1, r);
    add(ifrf->ifd0, 12, EXIF_FORMAT_ASCII, 9, text("SN-00042"));
    Bytes s(2);
    exif_set_short(s.data(), order, 3);
    add(ifrf->ifd0, 13, EXIF_FORMAT_SHORT, 1, s);
    std::vector<IfrfContent*> contents;
    for (uint32_t i = 0; i < rules; ++i) {
        IfrfContent* c = ifrf_content_new();
        Bytes id(4);
        // Ids start at 1, so rule index 0 has id 1.
        exif_set_long(id.data(), order, i + 1);
        add(c, 30002, EXIF_FORMAT_LONG, 1, id);
        add(c, 30001, EXIF_FORMAT_ASCII, 4, text("Sp1"));
        contents.push_back(c);
    }
    // With rules = 0 the array is empty and may be null; the call accepts that together with the
    // count 0.
    ifrf_data_set_measure_rules(ifrf, contents.data(), uint32_t(contents.size()));
    for (IfrfContent* c : contents)
        ifrf_content_unref(c);
    return ifrf;
}

Bytes containerBytes(ExifByteOrder order, uint32_t rules)
{
    IfrfData* ifrf = sampleContainer(order, rules);
    Bytes b = ifrfPayload(ifrf);
    ifrf_data_unref(ifrf);
    return b;
}

// One piece that holds the whole value, with 1 for both its number and the number of pieces. The
// bytes are copied before the piece is released.
Bytes subStream(const Bytes& value, uint16_t tag)
{
    IfrfChunkSubStream* s = ifrf_chunk_sub_stream_new();
    ifrf_chunk_sub_stream_set_data(s, value.data(), uint32_t(value.size()), 1, 1, tag);
    Bytes p(s->payload, s->payload + s->payload_size);
    ifrf_chunk_sub_stream_unref(s);
    return p;
}

const Bytes DIRECTORY = {0x49, 0x72, 0x65, 0x66, 0x00, 0x00, 0x49, 0x49, 0x01, 0x02, 0x00,
                         0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x62, 0xEA,
                         0x0A, 0x00, 0x00, 0x00, 0x00, 0x00, 0x63, 0xEA};

} // namespace

// Disabled because it writes into the source tree; a normal test run must not change the committed
// seeds. The fixtures are fixed, so a rerun shows a difference when a serialiser or a fixture has
// changed.
TEST(MetaSeedCorpus, DISABLED_Write)
{
    const Bytes plain = makeJpeg(8, 8);
    write("rimage_jpeg_split", "jfif_8x8", plain);
    // Cuts the two bytes of the EOI marker.
    write("rimage_jpeg_split", "no_eoi", Bytes(plain.begin(), plain.end() - 2));
    write("rimage_jpeg_split", "all_kinds",
          makeJpeg(8, 8, true, {{0xE1, containerBytes(EXIF_BYTE_ORDER_INTEL, 2)}, {0xE1, exifPayload()},
                                {0xE2, DIRECTORY}, {0xE2, subStream(text("abc"), 60002)}}));
    Bytes fill(plain.begin(), plain.begin() + 2);
    // Six bytes plus the marker's own 0xFF make 7, the longest run the splitter accepts, so the
    // seed sits right at the limit.
    fill.insert(fill.end(), 6, 0xFF);
    fill.insert(fill.end(), plain.begin() + 2, plain.end());
    write("rimage_jpeg_split", "fill_bytes", fill);

    write("rimage_ifrf", "intel_rules", containerBytes(EXIF_BYTE_ORDER_INTEL, 3));
    // Besides the byte order this differs from the seed above by having no rules, so the path
    // without a rule directory is covered too.
    write("rimage_ifrf", "motorola_plain", containerBytes(EXIF_BYTE_ORDER_MOTOROLA, 0));
    write("rimage_ifrf", "in_jpeg", makeJpeg(8, 8, true, {{0xE1, containerBytes(EXIF_BYTE_ORDER_INTEL, 1)}}));

    write("rimage_chunks", "directory", DIRECTORY);
    write("rimage_chunks", "sub_stream", subStream(text("abcdef"), 60003));
    write("rimage_chunks", "empty_piece", {0x49, 0x72, 0x65, 0x66, 0x00, 0x00, 0x49, 0x49, 0x02, 0x02, 0x00,
                                           0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0x13, 0x00});
}

// This test runs normally and guards against a harness without seeds. A missing directory ends the
// test at once, because is_empty would throw on it; an empty one is reported and the loop goes on.
TEST(MetaSeedCorpus, CommittedCorporaArePresent)
{
    for (const char* harness : {"rimage_jpeg_split", "rimage_ifrf", "rimage_chunks", "rimage_tag_file"}) {
        const std::string dir = seedDir(harness);
        ASSERT_TRUE(std::filesystem::is_directory(dir)) << dir;
        EXPECT_FALSE(std::filesystem::is_empty(dir)) << dir;
    }
}

// Separate from the writer above, so the seeds of this harness can be renewed alone with a
// narrower filter.
TEST(MetaSeedCorpus, DISABLED_WriteTagFile)
{
    // A picture with Exif, IFRF with rules, a chunk directory and one piece.
    write("rimage_tag_file", "all_kinds",
          makeJpeg(8, 8, true, {{0xE1, containerBytes(EXIF_BYTE_ORDER_INTEL, 2)}, {0xE1, exifPayload()},
                                {0xE2, DIRECTORY}, {0xE2, subStream(text("abc"), 60002)}}));
    write("rimage_tag_file", "plain", makeJpeg(8, 8));
    write("rimage_tag_file", "motorola_ifrf", makeJpeg(8, 8, false, {{0xE1, containerBytes(EXIF_BYTE_ORDER_MOTOROLA, 1)}}));
}
