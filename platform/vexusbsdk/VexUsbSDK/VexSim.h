// The simulated camera set behind the USB SDK stand-in, and its test control: devices with
// their records, frames rendered from a scene of known temperatures, streaming in real time
// or step by step, fault injection and a call log.
#pragma once

#include "platform/ondrata/scene/Scene.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace VexSim {

// What a device's frames show. The rendered picture is `picture` with its background at the
// ambient temperature; the hot spot (when set) moves by its velocity per frame.
struct Scene
{
    double ambient = 25.0;       // degrees Celsius, also the add lines' ambient
    double humidity = 45.0;      // per cent (the add lines carry whole per cent)
    int32_t rangeIndex = -1;     // add line A word 13; -1: the range the camera is in (byte 10)
    bool freeze = false;         // add line A word 6
    std::vector<OndraScene::RectShape> rects;
    std::optional<OndraScene::HotSpot> hotSpot;
};

struct RangeEntry { uint8_t id = 0; int32_t upper = 0; int32_t lower = 0; };
struct ResolutionEntry { uint8_t type = 0; uint32_t width = 0; uint32_t height = 0; };

// Faults of a device's stream.
struct StreamFaults
{
    uint32_t truncateTo = 0;         // deliver at most this many bytes (0: whole buffers)
    uint32_t announceExtra = 0;      // the head's data length announces this much more
    int32_t fpsChangeFrame = -1;     // from this frame on the head's rate is fpsChangeTo
    uint32_t fpsChangeTo = 0;
};

struct SimDevice
{
    // Identity (filled by addDevice when 0).
    int32_t deviceNumber = 0;
    uint32_t vid = 0x2BDF;
    uint32_t pid = 0x0102;
    std::string entryText1 = "Thermal Camera";
    std::string entryText2 = "USB Video";
    std::string serial;

    // Family and stream.
    bool fpga = false;
    uint32_t rawWidth = 640, rawHeight = 512;             // the thermal frame
    uint32_t unpackedWidth = 640, unpackedHeight = 1032;  // the stream channel (FPGA buffer size)
    uint32_t frameRate = 30;

    // 2011 device information.
    std::string textA = "Thermal", textB = "Camera", product = "VX_S640", shortText = "V1";
    std::string serialText, textC = "", textD = "";
    // 2030 basic thermometry parameters.
    uint8_t range = 2;
    uint32_t emissivity100 = 95;
    uint32_t distance100 = 150;
    uint8_t flag33 = 0;
    uint8_t compression = 0;
    double upperLimit = 150.0, lowerLimit = -20.0;
    double reflected = 20.0;
    uint8_t reflectedSwitch = 0;
    uint32_t humidity10 = 500;
    uint32_t transmittance100 = 100;
    double opticalTemperature = 20.0;
    // 2077 capabilities.
    uint8_t capabilityFlag = 2;
    std::vector<RangeEntry> ranges = {{1, 45, 30}, {2, 150, -20}, {3, 350, 100}};
    // 2068 video code and 2083 capabilities.
    uint8_t rawType = 1, channelType = 1;
    uint32_t maxFps = 30, minFps = 1;
    std::vector<ResolutionEntry> table1, table2;
    // 3001 video capability list (width, height per entry).
    std::vector<std::pair<uint32_t, uint32_t>> videoCaps;
    // 2082 thermal stream capabilities: coding-type bitmask.
    uint32_t codingMask = 1;
    // 2026 / 2080 image enhancement.
    uint8_t palette = 2, agcMode = 1, agcAlgorithm = 2, dnrSwitch = 1, paletteIndex = 1, alarmPalette = 0;
    double agcUpper = 60.0, agcLower = 10.0;
    uint32_t alarm108 = 0, alarm112 = 0, value116 = 0, value120 = 0;
    // 2072 lens calibration.
    uint8_t lensCode = 1;
    // The three calibration values as a camera reports them: the optics code, the lens value
    // in whole units and the optics ratio in thousandths; stored (x64, x512) they are the
    // FPGA camera's 17, 960 and 512.
    std::array<uint32_t, 3> calibrationValues = {17, 15, 1000};
    uint8_t coefficientSwitch = 0;
    std::array<float, 8> coefficients{};
    // 2036, 2018, 2020.
    uint32_t algorithmVersion = 1;
    uint32_t brightness = 50, contrast = 50;

    // The calibration file (2054) and the ISP archive (2066). The frames are rendered with the
    // constants of the calibration file (our "OTCB" block; anything else: the default curve).
    std::vector<uint8_t> calibrationFile;
    std::vector<uint8_t> ispArchive;

    // Bytes of commands nobody structures (default: zeros of the command's size); set commands
    // write here.
    std::map<unsigned, std::vector<uint8_t>> store;

    // The enumeration entry answered exactly as given (cut or zero-padded to 648 bytes), in
    // place of the one made from the identity fields: for fuzzing.
    std::vector<uint8_t> rawEntry;

    // Records answered exactly as given (cut or zero-padded to the command's size; for 3001 up
    // to the caller's buffer), in place of the structured fields: for fuzzing.
    std::map<unsigned, std::vector<uint8_t>> rawRecords;
    // Buffers the stream delivers in turn (then rendered frames again), in place of rendered
    // ones: for fuzzing.
    std::vector<std::vector<uint8_t>> scriptedFrames;

    Scene scene;
    StreamFaults faults;
};

// Devices as the factories make them: the FPGA camera (256 x 192, stream channel 256 x 392,
// 25 fps) and a standard camera of the given size, with matching capability tables.
SimDevice fpgaDevice(const std::string& serial);
SimDevice standardDevice(const std::string& serial, uint32_t width = 640, uint32_t height = 512, uint32_t fps = 30);

// One SDK call as the simulator saw it.
struct CallRecord
{
    std::string function;
    int32_t user = -1;
    unsigned command = 0;
    bool hasCondition = false;
    uint32_t conditionLength = 0;
    std::vector<uint8_t> condition;   // the condition block's bytes
    bool hasInput = false;
    uint32_t inputLength = 0;
    std::vector<uint8_t> input;       // a set command's input block
    bool hasOutput = false;
    uint32_t outputLength = 0;
    int32_t value = 0;                // channel, count or user id where the call has one
    std::string text;                 // a text argument (the log folder, a login serial)
    int32_t result = 0;
    unsigned error = 0;               // the SDK error of a failed call
    // A get command's output block as the caller passed it (before the answer), and the
    // login record of USB_Login.
    std::vector<uint8_t> outputAtCall;
    std::thread::id thread;           // the calling thread
};

// Streaming pace: real time at the device's frame rate, or step mode (frames only on
// pushFrames, with a fixed start clock).
enum class Pace { RealTime, Step };

// Stops every stream, removes devices, users, faults and the log; the init count is 0.
void reset();
int32_t addDevice(SimDevice device);
// Changes a device under the simulator's lock (streams pick the change up at the next frame).
bool update(int32_t deviceNumber, const std::function<void(SimDevice&)>& change);
std::optional<SimDevice> device(int32_t deviceNumber);
size_t deviceCount();
// The camera pulled out: enumerations no longer list it, its stream ends after the frame under
// way and its users' commands fail; its users stay known, so a logout still succeeds. Adding
// the device again (same serial) plugs it back in. False for an unknown number.
bool removeDevice(int32_t deviceNumber);
// The numbers of the devices present, in order.
std::vector<int32_t> deviceNumbers();

void setPace(Pace pace);
// Step mode: returns after the user's current channel has completed n more callbacks (false
// when it has no channel or the channel stopped first).
bool pushFrames(int32_t user, uint32_t n);
// Callbacks completed by a user's current channel.
uint64_t deliveredFrames(int32_t user);
bool channelRunning(int32_t user);

// Fault injection: the nth call from now of a function ("USB_Login") or command ("2030")
// fails with sdkError (nth 0: every call); with `times` above 1 that call and the next
// times - 1 calls fail.
void failCall(const std::string& functionOrCommand, unsigned sdkError, int nth = 1, int times = 1);
void failCommand(unsigned command, unsigned sdkError, int nth = 1);
// The command answers success with an all-zero block.
void zeroBlock(unsigned command);
// Command-state script: the polls answer these states in turn, then 0 (repeatLast: the last
// state for ever).
void scriptCommandState(std::vector<uint8_t> states, bool repeatLast = false);
// 2054 / 2066 report this length instead of the real one.
void reportLength(unsigned command, uint32_t length);

// Runs at the start of every SDK function, on the calling thread and outside the simulator's
// lock, with the function's name: tests hold a call there (a slow enumeration, a login that
// waits) or watch who calls. An empty function removes it.
void setCallHook(std::function<void(const std::string& function)> hook);

std::vector<CallRecord> callLog();
void clearCallLog();
// Calls of one function (and command, when non-zero) in the log.
size_t callCount(const std::string& function, unsigned command = 0);
int32_t initCount();

// Devices from a JSON document (the file VEXSIM_CONFIG names is read by the first USB_Init
// when no device exists). Answers the number of devices added; a malformed document adds
// none and gives the reason.
int loadConfig(const std::string& json, std::string* reason = nullptr);
int loadConfigFile(const std::string& path, std::string* reason = nullptr);

// The bytes of one frame as a device's stream delivers it (used by the stream threads, the
// tests and the benchmark).
std::vector<uint8_t> renderFrame(const SimDevice& device, uint32_t frameIndex, int64_t startMsecs);
// The parameters the frames are rendered with, as the player will derive them.
void renderParameters(const SimDevice& device, OndraScene::CalibrationConstants& constants,
                      OndraSDK::MeasureModelParameters& model, OndraSDK::MeasureExpertParameters& expert);
OndraScene::Scene pictureOf(const SimDevice& device);
// The record bytes a get command answers for a device.
std::vector<uint8_t> recordOf(const SimDevice& device, unsigned command);
// Stamp of frame k: k x 1000 / fps, rounded.
uint32_t frameStamp(uint32_t frameIndex, uint32_t fps);
// The fixed start clock of step mode (ms since 1970, local time 2026-01-02 03:04:05.006).
int64_t stepStartMsecs();

} // namespace VexSim
