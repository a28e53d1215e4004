// The committed seed corpora of the image library's fuzz harnesses are what the fixtures
// make. CALIDREX_WRITE_IA_SEEDS=1 rewrites them.
#include "ia/MemoryZipArchive.h"
#include "tests/fixtures/ia_jpeg_fixtures.h"
#include "tests/fixtures/ia_zip_fixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

using Seeds = std::vector<std::pair<std::string, std::vector<uint8_t>>>;

// Compares each seed file byte for byte with the freshly built bytes. In write mode the file is
// written first and then read back through the same check, so a write that leaves other bytes
// behind still shows as a mismatch. An ofstream creates no folders, so the seeds folder has to
// exist already.
void expectCommittedSeeds(const std::string& harness, const Seeds& seeds)
{
    const std::string folder = std::string(CALIDREX_SOURCE_DIR) + "/fuzz/" + harness + "/seeds/";
    const bool write = std::getenv("CALIDREX_WRITE_IA_SEEDS") != nullptr;
    for (const auto& [name, bytes] : seeds) {
        if (write) {
            std::ofstream out(folder + name, std::ios::binary);
            out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        }
        // The writer went out of scope above, which flushed and closed the file before this read.
        // A seed that cannot be opened reads as an empty vector and so differs from any non-empty
        // one.
        std::ifstream in(folder + name, std::ios::binary);
        const std::vector<uint8_t> committed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(committed, bytes) << harness << "/" << name;
    }
}

TEST(FuzzSeeds, ZipArchiveLoader)
{
    const OndraSDK::BareBlock builtin = OndraSDK::MemoryZipArchive::builtinFusionArchive();
    expectCommittedSeeds("ia_zip_archive",
                         {{"builtin_fusion.zip", std::vector<uint8_t>(builtin.data, builtin.data + builtin.length)},
                          {"two_files.zip", iafixtures::twoFileZip()},
                          {"truncated.zip", iafixtures::truncatedZip()}});
}

TEST(FuzzSeeds, IsporaParameterSets)
{
    // Each pair is a key and its value: 768, 769 and 770 are the keys under which ISPProcess sends
    // brightness, contrast and sharpening, and 525 and 524 carry the low and high end of a manual
    // window.
    expectCommittedSeeds(
        "ispora_params",
        {{"enhancement.ispp", iafixtures::isporaParameterSet({{768, 60}, {769, 45}, {770, 30}})},
         {"noise_filters.ispp", iafixtures::isporaParameterSet({{1793, 1}, {774, 70}, {1856, 1}, {775, 40}})},
         {"manual_plateau.ispp",
          iafixtures::isporaParameterSet({{522, 2}, {523, 1}, {525, 100}, {524, 9000}, {526, 3000}, {527, 8000}})}});
}

TEST(FuzzSeeds, JpegConversions)
{
    using iafixtures::JpegSampling;
    using iafixtures::sceneJpeg;
    // 33x17 is one pixel past whole 16x16 blocks in both directions, so this 4:2:0 seed ends in
    // partly filled blocks.
    expectCommittedSeeds("ia_jpeg_convert", {{"s420_100x75.jpg", sceneJpeg(100, 75, JpegSampling::S420)},
                                             {"s420_33x17.jpg", sceneJpeg(33, 17, JpegSampling::S420)},
                                             {"s422_97x41.jpg", sceneJpeg(97, 41, JpegSampling::S422)},
                                             {"s444_64x33.jpg", sceneJpeg(64, 33, JpegSampling::S444)},
                                             {"grey_65x47.jpg", sceneJpeg(65, 47, JpegSampling::Grey)},
                                             {"progressive_161x120.jpg", sceneJpeg(161, 120, JpegSampling::S420, true)},
                                             {"lossless_header.jpg", iafixtures::losslessHeaderJpeg()}});
}

TEST(FuzzSeeds, FusionParameters)
{
    const OndraSDK::BareBlock builtin = OndraSDK::MemoryZipArchive::builtinFusionArchive();
    const OndraSDK::MemoryZipArchive archive(builtin);
    // Stops the test here if the archive is empty, because entry 0 is read next.
    ASSERT_EQ(archive.entries().size(), 1u);
    const OndraSDK::ArchiveEntry& entry = archive.entries()[0];
    const std::vector<uint8_t> file(entry.data.get(), entry.data.get() + entry.size);
    // Pins the size before the 100-byte cut below, which needs at least that many bytes in the
    // vector.
    ASSERT_EQ(file.size(), 4332u);
    expectCommittedSeeds("ia_fusion_params",
                         {{"builtin_param.dat", file},
                          {"short_param.dat", std::vector<uint8_t>(file.begin(), file.begin() + 100)},
                          {"two_files.zip", iafixtures::twoFileZip()}});
}

} // namespace
