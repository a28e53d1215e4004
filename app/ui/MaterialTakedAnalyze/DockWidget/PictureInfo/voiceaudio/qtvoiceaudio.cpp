// The voice note popup's sound back-end over Qt Multimedia, built as the module the popup loads
// when a note is first shown or played.
#include "app/ui/MaterialTakedAnalyze/DockWidget/PictureInfo/voiceaudio/qtpcmformat.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>

namespace {

// Holds no state of its own, so one instance can serve several popups. Every call that takes an
// object back casts it first, and an object of another type, or null, is ignored.
class QtVoiceAudio final : public Tarvik::VoiceAudioBackend
{
public:
    QObject* makeOutput(
        const Tarvik::VoicePcmFormat& format, std::function<void()> idle, QObject* parent) override
    {
        auto* output = new QAudioOutput(Tarvik::qtPcmFormat(format), parent);
        // The output is also the connection's context, so the callback goes when the output is
        // deleted.
        QObject::connect(output, &QAudioOutput::stateChanged, output,
            [idle = std::move(idle)](QAudio::State state) {
                // Qt reports IdleState when the device has no more data; stop() leads to
                // StoppedState instead, so a stop by the caller does not count as the end of the
                // note.
                if (state == QAudio::IdleState && idle)
                    idle();
            });
        return output;
    }
    void start(QObject* output, QIODevice* device) override
    {
        if (auto* audio = qobject_cast<QAudioOutput*>(output))
            audio->start(device);
    }
    void stop(QObject* output) override
    {
        if (auto* audio = qobject_cast<QAudioOutput*>(output))
            audio->stop();
    }
    QObject* makeLengthProbe(std::function<void(qint64)> length, QObject* parent) override
    {
        auto* player = new QMediaPlayer(parent);
        QObject::connect(player, &QMediaPlayer::durationChanged, player,
            [length = std::move(length)](qint64 ms) {
                if (length)
                    length(ms);
            });
        return player;
    }
    void setProbeFile(QObject* probe, const QString& path) override
    {
        auto* player = qobject_cast<QMediaPlayer*>(probe);
        if (!player)
            return;
        if (path.isEmpty()) {
            player->setMedia(QMediaContent());
            return;
        }
        // Setting the media is enough for the player to load the file and report its duration
        // later through durationChanged; nothing is played.
        player->setMedia(QUrl::fromLocalFile(path));
        player->stop();
    }
};

} // namespace

extern "C" Q_DECL_EXPORT Tarvik::VoiceAudioBackend* calidrexVoiceAudioBackend()
{
    // Built on the first call and owned by the module, so callers must not delete it.
    static QtVoiceAudio backend;
    return &backend;
}
