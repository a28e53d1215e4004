// The seed corpora of the material-file and video-information harnesses, made here and
// compared with the committed files (CALIDREX_WRITE_SEEDS=1 rewrites them).
#include "tests/app/control/material/material_fixtures.h"
#include "tests/fixtures/seeds_corpus.h"
#include "tests/fixtures/unreadable_pictures.h"
#include "tests/fixtures/video_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

SeedCorpus::Seeds materialFileSeeds()
{
    auto v1 = MaterialFixtures::v1Picture();
    OndraSDK::ImageFeatureInfo feature = v1->imageFeatureInfo();
    feature.textRemark = "remark";
    const uint8_t voice[4] = {9, 8, 7, 6};
    feature.voiceData.assign(voice, 4);
    // The remark and voice bytes were put in a local object, so they reach the picture only
    // through this call, which has to come before the save below.
    v1->setImageFeatureInfo(feature);
    const Bytes offline = MaterialFixtures::savedPicture(*v1);
    const Bytes standard = MaterialFixtures::savedPicture(*MaterialFixtures::standardPicture());
    // An ordinary JPEG with a 16-character ending glued on: it closes like a thermal picture but
    // has none of the data blocks in front.
    Bytes plainTrailer = MaterialFixtures::jpegBytes(16, 8, 5);
    const std::string trailer = "RADIOMETRICIMAGE";
    plainTrailer.insert(plainTrailer.end(), trailer.begin(), trailer.end());
    // The cut seed keeps the first half of the saved bytes, rounded down. The one without a
    // trailer drops the last 16, so the standard picture must have saved successfully and be at
    // least that long.
    return {
        {"offline_remarks", offline},
        {"offline_cut", Bytes(offline.begin(), offline.begin() + long(offline.size() / 2))},
        {"standard", standard},
        {"standard_no_trailer", Bytes(standard.begin(), standard.end() - 16)},
        {"plain", MaterialFixtures::jpegBytes(24, 16, 6)},
        {"plain_offline_trailer", plainTrailer},
        {"not_jpeg", Bytes{0x89, 'P', 'N', 'G', 1, 2, 3}},
    };
}

// Heads that claim more than the file holds: a small JPEG saying 23000 x 23000 (the input
// that took gigabytes), a standard block and a V1 raw head saying 65535 x 65535.
SeedCorpus::Seeds claimingSeeds()
{
    const Bytes standard = MaterialFixtures::savedPicture(*MaterialFixtures::standardPicture());
    // Each seed starts as a well-formed file and only its claimed size is raised. The standard
    // picture holds a 2 x 1 matrix of 8 bytes, while 65535 x 65535 floats would need about 17 GB.
    return {
        {"plain_claims_23000", unreadablepictures::jpegClaimingSize(MaterialFixtures::jpegBytes(24, 16, 6), 23000, 23000)},
        {"standard_block_65535", unreadablepictures::standardClaimingMatrix(standard, 65535, 65535)},
        {"offline_raw_65535", unreadablepictures::v1ClaimingRawFrame(MaterialFixtures::savedPicture(*MaterialFixtures::v1Picture()), 65535, 65535)},
    };
}

// Takes the left list by value, so the caller's list stays as it was, and appends the right one in
// order. Names are not checked for duplicates, so they must differ between the two lists.
SeedCorpus::Seeds operator+(SeedCorpus::Seeds a, const SeedCorpus::Seeds& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Stores the value lowest byte first, whatever the machine's byte order: 122 becomes 7A 00 00 00
// and 0x7FFFFFFF becomes FF FF FF 7F. All four bytes from the offset on must already exist, since
// the vector is not grown.
void put32(Bytes& b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + size_t(i)] = uint8_t(v >> (8 * i));
}

SeedCorpus::Seeds videoSeeds()
{
    const Bytes video = videofix::videoFile({});
    // Every variant is a fresh copy with a single field overwritten, so a reader's different
    // behaviour can be traced to that field. The highest offset patched is 136, so the built video
    // must have at least 140 bytes.
    Bytes tall = video, low = video, beyond = video, claiming = video;
    put32(tall, 76, 122);
    put32(claiming, 88, 0x7FFFFFFF); // a frame count far above what the file holds
    put32(low, 76, 1);
    put32(beyond, 136, 0x7FFFFFFF);
    videofix::VideoSpec bare;
    bare.loadInfo = false;
    return {
        {"recording", video}, {"height_122", tall}, {"height_1", low},
        {"block_beyond_file", beyond}, {"no_load_info", videofix::videoFile(bare)}, {"frames_2147483647", claiming},
    };
}

} // namespace

// An empty fault list means the corpus matches. The checks are EXPECT, so the video corpus is
// still compared when the first one differs.
TEST(MaterialFileSeeds, CorporaAreAsCommitted)
{
    EXPECT_THAT(SeedCorpus::corpusFaults("material_files", materialFileSeeds() + claimingSeeds()), testing::IsEmpty());
    EXPECT_THAT(SeedCorpus::corpusFaults("video_file_info", videoSeeds()), testing::IsEmpty());
}

TEST(MaterialInterfaceSeeds, CorpusIsAsCommitted)
{
    // Unlike the offline seed of the material-file corpus, this one is saved without remark or
    // voice. The claiming seeds are shared with that corpus, so changing them means rewriting
    // both.
    auto hot = MaterialFixtures::standardPicture();
    auto offline = MaterialFixtures::v1Picture();
    EXPECT_THAT(SeedCorpus::corpusFaults("material_interface",
                                         SeedCorpus::Seeds{{"standard", MaterialFixtures::savedPicture(*hot)},
                                          {"offline", MaterialFixtures::savedPicture(*offline)},
                                          {"plain", MaterialFixtures::jpegBytes(24, 16, 6)},
                                          {"not_a_picture", {1, 2, 3, 4, 5, 6, 7, 8}}} +
                                             claimingSeeds()),
                testing::IsEmpty());
}
