// The player library's last error: one 32-bit code per thread, 0 on a thread that never
// failed. Every part of the library stores its code here when it fails and answers false;
// a successful call never clears it, so the caller reads the code of its own thread's
// latest failure.
#pragma once

#include <cstdint>

namespace OndraRVP {

void setLastError(int32_t code);
int32_t lastError();

namespace PlayerError {
// Playback, opening and the frame pipeline.
constexpr int32_t FileReaderCheck = 0xA001;       // prepare outside states 1/5, save target, reader checks
constexpr int32_t PrepareFailed = 0xA002;
constexpr int32_t SourceAlreadyOpen = 0xA003;     // openFileRV while a source is open
constexpr int32_t FileOpenRefused = 0xA004;       // control already holds a url, or no file
constexpr int32_t FileSuffixRefused = 0xA005;     // neither ".rv" nor "hrv"
constexpr int32_t NoAnalyser = 0xA006;            // rule measurement without analyser or result
constexpr int32_t SaveStepFailed = 0xA015;        // a step of saving or of the file reader
constexpr int32_t ParserRejected = 0xA016;
constexpr int32_t DecompressFailed = 0xA033;      // also: setPlaySpeed outside 1/16 .. 16
constexpr int32_t RawLengthError = 0xA034;
constexpr int32_t AddLinesUndecodable = 0xA035;
constexpr int32_t FramePoolFull = 0xA064;
constexpr int32_t NoParsedPacket = 0xA065;
// Controls and live camera.
constexpr int32_t NoDataConfig = 0x63E8;
constexpr int32_t LiveStartOutsideOpened = 0x63E9;
constexpr int32_t NoMatchingResolution = 0x63EA;
constexpr int32_t LiveDecoderFailed = 0x63EB;
constexpr int32_t EmptyCalibrationFile = 0x63EC;
constexpr int32_t Reserved63ED = 0x63ED;
constexpr int32_t NoSource = 0x63EE;              // also: openUVCStream while a source is open
constexpr int32_t NoParser = 0x63EF;
constexpr int32_t EqualAgcBounds = 0x63F0;
// File access and parsers.
constexpr int32_t NoOpenFile = 6;
constexpr int32_t PositionBeyondEnd = 38;
constexpr int32_t UnexpectedBlock = 87;           // block at an unexpected position, short head
constexpr int32_t NoAdditionalInfoOffset = 12033;
constexpr int32_t IndexingStalled = 12064;
// A failed call of the USB camera SDK.
constexpr int32_t UsbSdkBase = 0x6000;
constexpr int32_t usbSdk(int32_t sdkCode) { return UsbSdkBase + sdkCode; }
} // namespace PlayerError

} // namespace OndraRVP
