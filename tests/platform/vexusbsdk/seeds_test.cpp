// The seed corpus of the configuration harness equals what this code makes. Run with
// CALIDREX_WRITE_SEEDS=1 to rewrite it after a change.
#include "tests/fixtures/seeds_corpus.h"

#include <gtest/gtest.h>

namespace {

// Keeps the bytes as they stand, without a terminating null.
std::vector<uint8_t> bytes(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

} // namespace

TEST(VexSimSeeds, ConfigurationCorpus)
{
    // The line breaks and indentation inside the raw strings belong to the seeds, so reformatting
    // one changes the corpus and means writing the files again. The last two entries are an
    // unknown family and a document that ends in the middle of its list.
    const SeedCorpus::Seeds seeds = {
        {"two_devices", bytes(R"({"devices": [{"family": "fpga", "serial": "FP1"},
 {"family": "standard", "serial": "ST1", "width": 32, "height": 24, "fps": 25, "compression": 1,
  "emissivity": 95, "distance": 150, "range": 2, "text1": "Cam", "text2": "USB", "product": "VX_S32",
  "scene": {"ambient": 30, "humidity": 40, "rangeIndex": 1, "freeze": 1,
            "hotSpot": {"cx": 10, "cy": 10, "radius": 4, "vx": 1, "vy": -1, "celsius": 90}}}]})")},
        {"small_standard", bytes(R"({"devices": [{"family": "standard", "serial": "S", "width": 16, "height": 16}]})")},
        {"bad_family", bytes(R"({"devices": [{"family": "other", "serial": "X"}]})")},
        {"not_json", bytes("{\"devices\": [")},
    };
    const std::vector<std::string> faults = SeedCorpus::corpusFaults("vexsim_config", seeds);
    // Reports each fault as its own failure, so one run shows everything that differs.
    for (const std::string& fault : faults)
        ADD_FAILURE() << fault;
}
