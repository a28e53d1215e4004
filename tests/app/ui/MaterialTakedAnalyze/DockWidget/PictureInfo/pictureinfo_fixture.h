// Common ground of the picture information tests: voice notes made by the AAC fixture
// generator, a fake audio sink in place of the sound device, and small file helpers.
#pragma once

#include "app/ui/MaterialTakedAnalyze/DockWidget/PictureInfo/voiceremark.h"
#include "engine/aac/aac_file_decoder.h"
#include "tests/fixtures/aac_fixtures.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QIODevice>
#include <QPointer>

#include <string>
#include <vector>

namespace PictureInfoFixtures {

// A mono voice note of ADTS frames: sampling index 5 is 32 kHz, 8 is 16 kHz.
inline std::vector<uint8_t> voiceNote(unsigned seed, int samplingIndex = 5, int frames = 6)
{
    return aacfx::syntheticAdts(seed, samplingIndex, 1, frames);
}

// The samples the decoder makes of a note, as little-endian bytes.
inline QByteArray decodedBytes(const std::vector<uint8_t>& note)
{
    std::vector<int16_t> pcm;
    if (aacDecodeBufferToPcm(note.data(), note.size(), pcm) < 1)
        return {};
    QByteArray bytes;
    for (int16_t sample : pcm) {
        bytes.append(char(uint16_t(sample) & 0xFF));
        bytes.append(char(uint16_t(sample) >> 8));
    }
    return bytes;
}

inline QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline QByteArray toBytes(const std::vector<uint8_t>& bytes)
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), int(bytes.size()));
}

// Stands in for the sound device: takes every sample of the device when started.
class FakeSink : public Tarvik::VoiceAudioOutput
{
public:
    FakeSink(const Tarvik::VoicePcmFormat& format, QObject* parent)
        : Tarvik::VoiceAudioOutput(parent)
        , format(format)
    {
        sinks().push_back(this);
    }
    void start(QIODevice* device) override
    {
        ++starts;
        samples = device->readAll();
    }
    void stop() override { ++stops; }
    void finish() { emit finished(); }

    static std::vector<QPointer<FakeSink>>& sinks()
    {
        static std::vector<QPointer<FakeSink>> list;
        return list;
    }
    static FakeSink* last() { return sinks().empty() ? nullptr : sinks().back().data(); }

    Tarvik::VoicePcmFormat format;
    QByteArray samples;
    int starts = 0;
    int stops = 0;
};

// Installs the fake sink for the lifetime of a test.
class FakeSinkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FakeSink::sinks().clear();
        Tarvik::VoiceRemark::setAudioOutputFactory(
            [](const Tarvik::VoicePcmFormat& format, QObject* parent) {
                return new FakeSink(format, parent);
            });
    }
    void TearDown() override
    {
        Tarvik::VoiceRemark::setAudioOutputFactory({});
        FakeSink::sinks().clear();
    }
};

} // namespace PictureInfoFixtures
