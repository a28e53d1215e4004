// The voice-note popup's conversion against ffmpeg, in one run: a 60 s, 32 kHz mono note
// (the project's voice test signal, encoded by ffmpeg's native encoder at 32 kbit/s) is
// turned into "temp.wav" by VoiceRemark::convertVoiceToWav (write "temp.aac", decode it to
// "temp.pcm", wrap that into "temp.wav") and by FFmpeg's libraries in the same process on the
// same thread, as a program using them would: libavformat opens the note's file, libavcodec's
// AAC decoder decodes every packet into memory, the planar float samples go to 16-bit PCM
// (libswresample) and the PCM is written to a file, the work of `ffmpeg -i note.aac -f s16le`
// without starting a process. Wall time, one conversion per repetition, 10 repetitions
// interleaved in random order; the rows compare the medians. Showing the popup converts on the GUI thread, so each conversion
// is also given as a share of a 100 ms budget ("of100ms"; aim at most 1).
#include "app/ui/MaterialTakedAnalyze/DockWidget/PictureInfo/voiceremark.h"
#include "core/paths/locationssetting.h"
#include "tests/fixtures/aac_fixtures.h"

#include "bench/interleaved_medians.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr double kBudgetSeconds = 0.1;

struct Note {
    QTemporaryDir dir;
    std::vector<uint8_t> bytes;
    QString aacPath;
};

// The application object, a data folder of the run's own and the note (also as a file for
// ffmpeg).
Note& note()
{
    static Note* n = [] {
        static int argc = 1;
        static char name[] = "voice_remark";
        static char* argv[] = {name, nullptr};
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv);
        auto* made = new Note;
        LocationsSetting::setPublicUsersDir(made->dir.path());
        if (aacfx::haveFfmpeg()) {
            const auto pcm = aacfx::makePcm(aacfx::Signal::Voice, 32000, 1, 60.0);
            made->bytes = aacfx::encodeWithFfmpeg(pcm, 32000, 1, 32000, "");
        }
        made->aacPath = made->dir.filePath(QStringLiteral("note.aac"));
        QFile file(made->aacPath);
        if (!made->bytes.empty() && file.open(QIODevice::WriteOnly))
            file.write(reinterpret_cast<const char*>(made->bytes.data()), qint64(made->bytes.size()));
        return made;
    }();
    return *n;
}

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_ConvertVoiceToWav(benchmark::State& state)
{
    Note& n = note();
    if (n.bytes.empty()) {
        state.SkipWithError("ffmpeg could not encode the note");
        return;
    }
    Tarvik::VoiceRemark popup(Tarvik::VoiceRemarkSource_Record);
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const bool ok = popup.convertVoiceToWav(n.bytes);
        seconds += secondsSince(start);
        if (!ok)
            state.SkipWithError("the conversion failed");
    }
    // The WAV holds the whole note: 60 s of 16-bit mono at 32 kHz after the 44-byte header.
    const qint64 wavBytes = QFileInfo(popup.wavPath()).size();
    state.counters["wav_seconds"] = double(wavBytes - 44) / (2.0 * popup.sampleRate() * popup.channelCount());
    state.counters["of100ms"] = seconds / double(state.iterations()) / kBudgetSeconds;
}

// Decodes the file at path to 16-bit interleaved PCM written to out; the bytes written, -1 on
// failure.
qint64 decodeToS16le(const QString& path, const QString& out)
{
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, QFile::encodeName(path).constData(), nullptr, nullptr) < 0)
        return -1;
    qint64 written = -1;
    AVCodecContext* codec = nullptr;
    SwrContext* resampler = nullptr;
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    std::vector<uint8_t> pcm;
    FILE* file = nullptr;
    const AVCodec* decoder = nullptr;
    const int stream = avformat_find_stream_info(format, nullptr) < 0
                           ? -1
                           : av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
    if (stream >= 0 && (codec = avcodec_alloc_context3(decoder)) != nullptr
        && avcodec_parameters_to_context(codec, format->streams[stream]->codecpar) >= 0
        && avcodec_open2(codec, decoder, nullptr) >= 0
        && swr_alloc_set_opts2(&resampler, &codec->ch_layout, AV_SAMPLE_FMT_S16, codec->sample_rate, &codec->ch_layout,
                               codec->sample_fmt, codec->sample_rate, 0, nullptr) >= 0
        && swr_init(resampler) >= 0 && (file = std::fopen(QFile::encodeName(out).constData(), "wb")) != nullptr) {
        written = 0;
        auto drain = [&]() -> bool {
            while (avcodec_receive_frame(codec, frame) >= 0) {
                const int channels = codec->ch_layout.nb_channels;
                pcm.resize(size_t(frame->nb_samples) * size_t(channels) * 2);
                uint8_t* target = pcm.data();
                const int samples = swr_convert(resampler, &target, frame->nb_samples,
                                                const_cast<const uint8_t**>(frame->extended_data), frame->nb_samples);
                if (samples < 0)
                    return false;
                const size_t bytes = size_t(samples) * size_t(channels) * 2;
                if (std::fwrite(pcm.data(), 1, bytes, file) != bytes)
                    return false;
                written += qint64(bytes);
            }
            return true;
        };
        while (written >= 0 && av_read_frame(format, packet) >= 0) {
            if (packet->stream_index == stream && (avcodec_send_packet(codec, packet) < 0 || !drain()))
                written = -1;
            av_packet_unref(packet);
        }
        if (written >= 0 && (avcodec_send_packet(codec, nullptr) < 0 || !drain()))
            written = -1;
        if (std::fclose(file) != 0)
            written = -1;
    }
    av_frame_free(&frame);
    av_packet_free(&packet);
    swr_free(&resampler);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
    return written;
}

void BM_LibavcodecS16le(benchmark::State& state)
{
    Note& n = note();
    if (n.bytes.empty()) {
        state.SkipWithError("ffmpeg could not encode the note");
        return;
    }
    av_log_set_level(AV_LOG_ERROR);
    const QString out = n.dir.filePath(QStringLiteral("note.pcm"));
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const bool ok = decodeToS16le(n.aacPath, out) > 0;
        seconds += secondsSince(start);
        if (!ok)
            state.SkipWithError("libavcodec failed to decode the note");
    }
    state.counters["wav_seconds"] = double(QFileInfo(out).size()) / (2.0 * 32000);
    state.counters["of100ms"] = seconds / double(state.iterations()) / kBudgetSeconds;
}

BENCHMARK(BM_ConvertVoiceToWav)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(10);
BENCHMARK(BM_LibavcodecS16le)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(10);


} // namespace

int main(int argc, char** argv)
{
    const std::optional<benchsupport::Medians> medians = benchsupport::runInterleavedMedians(argc, argv);
    if (!medians)
        return 1;
    const auto o = medians->find("BM_ConvertVoiceToWav");
    const auto f = medians->find("BM_LibavcodecS16le");
    if (o != medians->end() && f != medians->end() && f->second > 0)
        std::printf("ratio ours/libavcodec: %.3f (median %.1f / %.1f ms); ours is %.2f of the 100 ms budget\n",
                    o->second / f->second, o->second, f->second, o->second / 100.0);
    return 0;
}
