// The seed corpus of the live set-up harness equals what this code makes. Run with
// CALIDREX_WRITE_SEEDS=1 to rewrite it after a change.
#include "fuzz/rvp_live_setup/LiveSetupInput.h"
#include "platform/vexusbsdk/VexUsbSDK/Records.h"
#include "platform/vexusbsdk/VexUsbSDK/VexSim.h"
#include "tests/fixtures/seeds_corpus.h"

#include <gtest/gtest.h>

namespace {

// Builds one harness input from a simulated camera. The slot in records follows the position in
// kCommands, so the two must keep the same order; 3001 is packed by hand here and the other
// commands take the record the simulator makes.
livefuzz::Input inputOf(const VexSim::SimDevice& d)
{
    livefuzz::Input in;
    in.fpga = d.fpga;
    for (size_t i = 0; i < livefuzz::kCommands.size(); ++i) {
        const unsigned command = livefuzz::kCommands[i];
        if (command == 3001) {
            // The buffer starts as zeros, so bytes of an entry outside width and height stay 0. A
            // camera without capabilities gives an empty list.
            std::vector<uint8_t> list(d.videoCaps.size() * VexRec::VideoCap::EntrySize, 0);
            for (size_t k = 0; k < d.videoCaps.size(); ++k) {
                VexRec::wr32(list.data(), k * VexRec::VideoCap::EntrySize + VexRec::VideoCap::Width, d.videoCaps[k].first);
                VexRec::wr32(list.data(), k * VexRec::VideoCap::EntrySize + VexRec::VideoCap::Height, d.videoCaps[k].second);
            }
            in.records[i] = list;
        } else {
            in.records[i] = VexSim::recordOf(d, command);
        }
    }
    return in;
}

} // namespace

TEST(LiveSetupSeeds, Corpus)
{
    const VexSim::SimDevice standard = VexSim::standardDevice("FUZZ", 64, 48, 25);
    livefuzz::Input plain = inputOf(standard);
    plain.buffers = {VexSim::renderFrame(standard, 0, VexSim::stepStartMsecs()),
                     VexSim::renderFrame(standard, 1, VexSim::stepStartMsecs())};

    livefuzz::Input lengths = inputOf(standard);
    lengths.calibrationLength = 20000;
    // 2u << 20 is 2097152 bytes, 2 MiB.
    lengths.ispLength = 2u << 20;
    std::vector<uint8_t> announced = VexSim::renderFrame(standard, 0, VexSim::stepStartMsecs());
    // Changes the announced payload length while the buffer keeps its real size. 0xFFFFFFF0 is 16
    // below 2^32, so adding 16 or more to it in 32 bits wraps round.
    VexRec::wr32(announced.data(), VexRec::Head::DataLength, 0xFFFFFFF0u);
    lengths.buffers = {announced, std::vector<uint8_t>(131, 7)};

    VexSim::SimDevice fpgaDevice = VexSim::fpgaDevice("FUZZ");
    fpgaDevice.range = 5;
    livefuzz::Input fpga = inputOf(fpgaDevice);
    fpga.buffers = {std::vector<uint8_t>(1000, 3)};

    const SeedCorpus::Seeds seeds = {
        {"standard", livefuzz::serialise(plain)},
        {"reported_lengths", livefuzz::serialise(lengths)},
        {"fpga", livefuzz::serialise(fpga)},
        {"empty", {0}},
    };
    // ADD_FAILURE does not stop the test, so one run names each seed fault that corpusFaults
    // returns.
    for (const std::string& fault : SeedCorpus::corpusFaults("rvp_live_setup", seeds))
        ADD_FAILURE() << fault;
}
