// The voice-note popup's conversion against ffmpeg, in one run: a 60 s, 32 kHz mono note
// (the project's voice test signal, encoded by ffmpeg's native encoder at 32 kbit/s) is
// turned into "temp.wav" by VoiceRemark::convertVoiceToWav (write "temp.aac", decode it to
// "temp.pcm", wrap that into "temp.wav") and decoded by `ffmpeg -i note.aac -f s16le` to a
// PCM file (quiet, no console input, one process per conversion, as a script would run it).
// Wall time, one conversion per repetition, 10 repetitions interleaved in random order; the
// rows compare the medians. Showing the popup converts on the GUI thread, so each conversion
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
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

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

void BM_FfmpegS16le(benchmark::State& state)
{
    Note& n = note();
    const QString program = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (n.bytes.empty() || program.isEmpty()) {
        state.SkipWithError("ffmpeg is not installed (Debian ffmpeg)");
        return;
    }
    const QString out = n.dir.filePath(QStringLiteral("note.pcm"));
    const QStringList arguments{QStringLiteral("-nostdin"), QStringLiteral("-hide_banner"),
                                QStringLiteral("-loglevel"), QStringLiteral("error"),
                                QStringLiteral("-y"), QStringLiteral("-i"), n.aacPath,
                                QStringLiteral("-f"), QStringLiteral("s16le"), out};
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        QProcess process;
        process.start(program, arguments);
        const bool ok = process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit
                        && process.exitCode() == 0;
        seconds += secondsSince(start);
        if (!ok)
            state.SkipWithError("ffmpeg failed");
    }
    state.counters["wav_seconds"] = double(QFileInfo(out).size()) / (2.0 * 32000);
    state.counters["of100ms"] = seconds / double(state.iterations()) / kBudgetSeconds;
}

BENCHMARK(BM_ConvertVoiceToWav)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(10);
BENCHMARK(BM_FfmpegS16le)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(10);


} // namespace

int main(int argc, char** argv)
{
    const std::optional<benchsupport::Medians> medians = benchsupport::runInterleavedMedians(argc, argv);
    if (!medians)
        return 1;
    const auto o = medians->find("BM_ConvertVoiceToWav");
    const auto f = medians->find("BM_FfmpegS16le");
    if (o != medians->end() && f != medians->end() && f->second > 0)
        std::printf("ratio ours/ffmpeg: %.3f (median %.1f / %.1f ms); ours is %.2f of the 100 ms budget\n",
                    o->second / f->second, o->second, f->second, o->second / 100.0);
    return 0;
}
