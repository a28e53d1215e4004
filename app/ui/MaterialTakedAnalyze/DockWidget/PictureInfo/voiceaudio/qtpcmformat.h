// Qt's audio format of the voice note popup's samples, for the sound module (and its test).
#pragma once

#include "app/ui/MaterialTakedAnalyze/DockWidget/PictureInfo/voiceaudiobackend.h"

#include <QAudioFormat>

namespace Tarvik {

// 16-bit signed little-endian PCM at the note's rate and channel count.
inline QAudioFormat qtPcmFormat(const VoicePcmFormat& format)
{
    QAudioFormat audio;
    audio.setSampleRate(format.sampleRate);
    audio.setChannelCount(format.channels);
    audio.setSampleSize(16);
    audio.setCodec(QStringLiteral("audio/pcm"));
    audio.setByteOrder(QAudioFormat::LittleEndian);
    audio.setSampleType(QAudioFormat::SignedInt);
    return audio;
}

} // namespace Tarvik
