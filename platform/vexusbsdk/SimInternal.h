// What the SDK functions, the simulated devices and the configuration reader share.
#pragma once

#include "platform/vexusbsdk/VexUsbSDK/Records.h"
#include "platform/vexusbsdk/VexUsbSDK/VexSim.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace VexSim {

// The last rendered payload of a stream, reused while nothing that shapes it changes, and
// the samples of the still scene (everything but the moving spots), reused while only the
// frame index changes: a moving spot re-renders its own square only.
struct FrameCache
{
    bool valid = false;
    std::vector<double> key;
    std::vector<uint8_t> calibration;
    std::vector<uint8_t> payload;

    bool stillValid = false;
    std::vector<double> stillKey;
    std::vector<uint8_t> stillCalibration;
    std::vector<uint8_t> stillSamples;
    std::unordered_map<double, uint16_t> memo;   // temperature -> raw value, same key
};

std::vector<uint8_t> renderFrameCached(const SimDevice& device, uint32_t frameIndex, int64_t startMsecs,
                                       FrameCache& cache);
// A set command's block written into the device (structured fields and its byte store).
void applySet(SimDevice& device, unsigned command, const uint8_t* block, uint32_t length);
// Adds parsed devices; the caller holds no lock.
int addDevices(std::vector<SimDevice> devices);
// Logs a line of the simulator (Qt's message logger).
void simLog(const std::string& text);

} // namespace VexSim
