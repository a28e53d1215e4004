// Voice-remark driver of the AAC decoder: decodes a whole AAC byte stream (ADTS or ADIF)
// to interleaved 16-bit PCM, following the program's calling order of the decoder. The
// caller names both files; nothing else is chosen here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Driver failures (decoder failures are returned as their own negative status values).
constexpr int AAC_DRIVER_ERR_ARGUMENT = -1;
constexpr int AAC_DRIVER_ERR_OPEN_INPUT = -2;
constexpr int AAC_DRIVER_ERR_OPEN_OUTPUT = -3;
constexpr int AAC_DRIVER_ERR_READ = -4;
constexpr int AAC_DRIVER_ERR_WRITE = -5;
constexpr int AAC_DRIVER_ERR_MEMORY = -6;
// A frame with another channel count than the first decoded frame: decoding stops there, so
// the PCM holds one channel layout; the frames written before it stay as they are.
constexpr int AAC_DRIVER_ERR_CHANNELS_CHANGED = -7;

// Sample rate and channel count of the first decoded frame; both 0 when no frame decoded.
struct AacStreamFormat {
    int32_t sampleRate = 0;
    int32_t channels = 0;
};

// Decodes aacPath into pcmPath (little-endian int16, interleaved). Returns the number of
// decoded frames, or a negative status. When format is given it receives the format of the
// first decoded frame (also when a later frame fails).
int aacDecodeFileToPcm(const char* aacPath, const char* pcmPath, AacStreamFormat* format = nullptr);

// The same for a stream in memory; the samples are appended to pcm.
int aacDecodeBufferToPcm(const uint8_t* data, size_t size, std::vector<int16_t>& pcm);
