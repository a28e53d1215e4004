// The seed corpus of the USB camera records harness, made from the simulator's own records:
// a standard and an FPGA camera, capabilities that claim 255 range entries, and texts that
// fill their fields without a NUL.
#include "fuzz/usb_camera_records/UsbCameraRecordsInput.h"
#include "platform/vexusbsdk/VexUsbSDK/Records.h"
#include "platform/vexusbsdk/VexUsbSDK/VexSim.h"
#include "tests/fixtures/seeds_corpus.h"

#include <gtest/gtest.h>

namespace {

// Builds one enumeration entry at the layout's own offsets. The buffer starts zeroed, so every
// byte not written below is 0 and the seed comes out the same on each run. The number is the
// caller's choice: 1 for the first entry of an input, 2 for one appended to it.
std::vector<uint8_t> entryOf(const VexSim::SimDevice& d, uint32_t number)
{
    std::vector<uint8_t> e(VexRec::DeviceEntry::Size, 0);
    VexRec::wr32(e.data(), VexRec::DeviceEntry::Number, number);
    VexRec::wr32(e.data(), VexRec::DeviceEntry::Vid, d.vid);
    VexRec::wr32(e.data(), VexRec::DeviceEntry::Pid, d.pid);
    VexRec::wrText(e.data(), VexRec::DeviceEntry::Text1, VexRec::DeviceEntry::TextLen, d.entryText1);
    VexRec::wrText(e.data(), VexRec::DeviceEntry::Text2, VexRec::DeviceEntry::TextLen, d.entryText2);
    VexRec::wrText(e.data(), VexRec::DeviceEntry::Serial, VexRec::DeviceEntry::SerialLen, d.serial);
    return e;
}

// Slot i of the records holds the simulator's answer to kCommands[i], so the fixed indexes used in
// the test below depend on the order of that list.
usbfuzz::Input inputOf(const VexSim::SimDevice& d, bool fpga)
{
    usbfuzz::Input in;
    in.flags = fpga ? 1 : 0;
    in.entries = {entryOf(d, 1)};
    for (size_t i = 0; i < usbfuzz::kCommands.size(); ++i) {
        in.records[i] = VexSim::recordOf(d, usbfuzz::kCommands[i]);
        // The first word of this record is set to 512, the same size word the wrapper test expects
        // in the 2083 request.
        if (usbfuzz::kCommands[i] == 2083)
            VexRec::wr32(in.records[i].data(), 0, 512);
    }
    return in;
}

TEST(UsbCameraRecordSeeds, Corpus)
{
    VexSim::SimDevice standard = VexSim::standardDevice("SEED-STD-0001");
    standard.serialText = "DEVICE-SERIAL-0000000000000001";
    standard.textD = "MODEL-TEXT-D-000000000000000";
    const usbfuzz::Input plain = inputOf(standard, false);

    VexSim::SimDevice fpgaDevice = VexSim::fpgaDevice("SEED-FPGA-01");
    fpgaDevice.range = 3;
    const usbfuzz::Input fpga = inputOf(fpgaDevice, true);

    usbfuzz::Input count255 = plain;
    // A reference into the copy: the writes below change count255 and leave plain as it was for
    // the later seeds.
    std::vector<uint8_t>& caps = count255.records[2];
    // Replaces the whole record, its first word included, so byte 99 is the only one that differs
    // from 0x7F.
    caps.assign(512, 0x7F);
    caps[99] = 255;

    usbfuzz::Input noNul = plain;
    // With 'B' in every byte the number, vid and pid read 0x42424242 too. The normal entry follows
    // as the second one.
    noNul.entries = {std::vector<uint8_t>(usbfuzz::kEntrySize, 'B'), plain.entries[0]};
    noNul.records[0].assign(516, 'A');

    usbfuzz::Input two = plain;
    VexSim::SimDevice second = VexSim::standardDevice("seed-std-0001");   // the same serial, other case
    two.entries.push_back(entryOf(second, 2));

    const SeedCorpus::Seeds seeds = {
        {"standard", usbfuzz::serialise(plain)},
        {"fpga", usbfuzz::serialise(fpga)},
        {"capabilities_count_255", usbfuzz::serialise(count255)},
        {"texts_without_nul", usbfuzz::serialise(noNul)},
        {"serial_in_two_cases", usbfuzz::serialise(two)},
        {"empty", {0}},
    };
    // An empty list passes. Each fault is a non-fatal failure, so one run reports them all.
    for (const std::string& fault : SeedCorpus::corpusFaults("usb_camera_records", seeds))
        ADD_FAILURE() << fault;
}

} // namespace
