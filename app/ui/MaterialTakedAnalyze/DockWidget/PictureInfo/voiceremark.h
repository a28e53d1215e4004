// The small pop-up player of a picture's voice note: a play button and a time field. The
// note (an AAC stream stored in the picture) is written to "temp.aac", decoded to 16-bit PCM
// ("temp.pcm") and wrapped into "temp.wav", which Qt Multimedia plays. Each popup keeps its
// three files in a folder of its own under the process's temporary folder, removed with the
// popup, so two popups never play each other's notes. The popup converts only when the note
// it stands for changed (another material or file), and once after construction. Qt
// Multimedia is reached through the sound module (voiceaudiobackend.h), loaded with the first
// note shown or played.
//
// Sources of the note: 0 an offline radiometric picture of the working set (by material id),
// 1 a library material (by library id), 2 a record handed over with setAudioRemarkInfo.
//
// The audio output comes from a factory that tests replace with a fake sink. GUI thread only.
#pragma once

#include "app/control/material/materialrecords.h"
#include "app/ui/MaterialTakedAnalyze/DockWidget/PictureInfo/voiceaudiobackend.h"

#include <QFile>
#include <QObject>
#include <QString>
#include <QTime>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QHBoxLayout;
class QIODevice;
class QLineEdit;
class QTemporaryDir;
class QVBoxLayout;
namespace BrixControl {
class CToolPushButton;
}

namespace Tarvik {

enum VoiceRemarkSource : int {
    VoiceRemarkSource_WorkCollection = 0,
    VoiceRemarkSource_Library = 1,
    VoiceRemarkSource_Record = 2,
};

// What the popup plays through: the sound module's audio output in the program, a fake sink
// in tests.
class VoiceAudioOutput : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    // Reads the samples from the device (positioned at the first sample) until it ends.
    virtual void start(QIODevice* device) = 0;
    virtual void stop() = 0;

signals:
    // Every sample of the device was played.
    void finished();
};

using VoiceAudioOutputFactory
    = std::function<VoiceAudioOutput*(const VoicePcmFormat& format, QObject* parent)>;

class VoiceRemark : public QWidget
{
    Q_OBJECT
public:
    VoiceRemark(int source, QWidget* parent = nullptr);
    ~VoiceRemark() override;

    // Sources 0 and 1: the material whose note is meant.
    void setMaterialId(int id);
    // Source 2: the record and the picture it came from; nothing is converted here.
    void setAudioRemarkInfo(const AudioRemarkInfo& info, const std::string& path);

    int source() const { return m_source; }
    int materialId() const { return m_materialId; }
    bool isPlaying() const { return m_timerId != 0; }
    int playTimerId() const { return m_timerId; }
    // The popup's own folder of "temp.aac", "temp.pcm" and "temp.wav".
    QString tempFolder() const;
    QString wavPath() const;
    // Conversions run since construction (each writes "temp.aac").
    int conversionCount() const { return m_conversions; }
    // Rate and channel count of the last converted note (32000 Hz mono before any).
    int sampleRate() const { return m_sampleRate; }
    int channelCount() const { return m_channels; }

    // Writes the note's bytes as "temp.aac", decodes it and writes "temp.wav". False (and no
    // "temp.wav" left) when there are no bytes or any step fails.
    bool convertVoiceToWav(const std::vector<uint8_t>& bytes);
    // "temp.aac" to "temp.pcm": 1 when at least one frame decoded; -97 a file failed to
    // open; -99 no memory; the decoder's (negative) status when a frame failed; 0 when the
    // stream held no frame.
    int decodeAacFile();

    // The 44-byte header of a 16-bit PCM WAV file (sizes 0) and the two size fields.
    static bool writeWavHeader(QIODevice& device, int sampleRate, int channels);
    static bool patchWavSizes(QIODevice& device, quint32 dataBytes);

    // Replaces how the audio output is made (an empty function restores the sound module's).
    static void setAudioOutputFactory(VoiceAudioOutputFactory factory);

public slots:
    void onPlayBtnClicked();
    void onOutputFinished();
    void onAudioDurationChanged(qint64 duration);

protected:
    void timerEvent(QTimerEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void prepareVoice();
    // The probe of the note's length, made when a note is first shown: the sound module (and
    // what it loads) comes with the first note, not with the page or the program. Null
    // without the module.
    QObject* lengthProbe();
    std::vector<uint8_t> loadFromWorkCollection();
    std::vector<uint8_t> loadFromLibrary();
    void noteSource(const QString& path, int id);
    void startPlayback();
    void stopPlayback();
    void showTime();
    QString filePathOf(const char* name) const;

    QVBoxLayout* m_layout = nullptr;
    QWidget* m_panel = nullptr;
    QHBoxLayout* m_panelLayout = nullptr;
    BrixControl::CToolPushButton* m_playButton = nullptr;
    QLineEdit* m_timeField = nullptr;
    QTime m_shownTime{0, 0, 0, 0};
    int m_materialId = 0;
    QString m_filePath;
    AudioRemarkInfo m_info;
    int m_timerId = 0;
    const int m_source;
    QFile m_wavFile;
    VoiceAudioOutput* m_output = nullptr;
    QObject* m_lengthProbe = nullptr;
    int m_previousMaterialId = -1;
    QString m_lastConvertedPath;
    bool m_needsConversion = true;
    std::unique_ptr<QTemporaryDir> m_tempDir;
    int m_conversions = 0;
    int m_sampleRate = 32000;
    int m_channels = 1;
};

} // namespace Tarvik
