// The sound side of the voice note popup: Qt's audio output and the media player that reads a
// note's length. They live in a module of their own, "libCalidrexVoiceAudio.so" beside the
// program, loaded when a note is first shown or played: Qt Multimedia and the sound server's
// libraries it brings along are not loaded (nor relocated) with the program at start.
//
// The interface holds plain virtual functions only, so the module needs nothing from the
// program; the objects it makes are Qt's own, children of the given parent.
#pragma once

#include <QtGlobal>

#include <functional>

class QIODevice;
class QObject;
class QString;

namespace Tarvik {

// 16-bit signed little-endian PCM ("audio/pcm").
struct VoicePcmFormat
{
    int sampleRate = 32000;
    int channels = 1;
};

class VoiceAudioBackend
{
public:
    virtual ~VoiceAudioBackend() = default;
    // An audio output (QAudioOutput) for the format; idle is called when it has played every
    // sample of its device.
    virtual QObject* makeOutput(
        const VoicePcmFormat& format, std::function<void()> idle, QObject* parent)
        = 0;
    // Plays the device from its current position.
    virtual void start(QObject* output, QIODevice* device) = 0;
    virtual void stop(QObject* output) = 0;
    // A media player (QMediaPlayer) that reports the length of its file in milliseconds.
    virtual QObject* makeLengthProbe(std::function<void(qint64)> length, QObject* parent) = 0;
    // The file whose length the probe reads; an empty path lets go of the file.
    virtual void setProbeFile(QObject* probe, const QString& path) = 0;
};

// The module's back-end, loaded on the first call. Null when the module cannot be loaded; the
// reason is logged once.
VoiceAudioBackend* voiceAudioBackend();

} // namespace Tarvik

// The module's one entry point (unmangled, looked up by name).
#define CALIDREX_VOICE_AUDIO_ENTRY "calidrexVoiceAudioBackend"
#define CALIDREX_VOICE_AUDIO_MODULE "libCalidrexVoiceAudio.so"
