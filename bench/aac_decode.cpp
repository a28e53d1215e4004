// Decoding speed of our AAC decoder (and faad2 when available) on 60 s streams:
// 44.1 kHz stereo at 128 kbit/s and 16 kHz mono at 32 kbit/s. Each iteration decodes the
// whole stream with a fresh instance.
#include "engine/aac/aac_decoder.h"
#include "tests/fixtures/aac_fixtures.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#ifdef CALIDREX_HAVE_FAAD
#include <neaacdec.h>
#endif

namespace {

struct Stream {
    std::vector<uint8_t> bytes;
    bool encoded = false; // by ffmpeg, else our test-stream encoder
};

Stream makeStream(int rate, int channels, int bitRate)
{
    Stream s;
    if (aacfx::haveFfmpeg()) {
        const auto pcm = aacfx::makePcm(aacfx::Signal::Voice, rate, channels, 60.0);
        s.bytes = aacfx::encodeWithFfmpeg(pcm, rate, channels, bitRate, "");
        s.encoded = !s.bytes.empty();
    }
    if (!s.encoded) {
        aacfx::RandomOptions opt;
        opt.gainMin = 100;
        opt.gainRange = 20;
        const int sampIdx = rate == 44100 ? 4 : 8;
        const int frames = int(60.0 * rate / 1024);
        aacfx::AdtsParams p;
        p.samplingIndex = sampIdx;
        p.channelConfig = channels;
        for (const auto& b : aacfx::syntheticBlocks(7, sampIdx, channels, frames, opt)) {
            const auto f = aacfx::adtsFrame({b}, p);
            s.bytes.insert(s.bytes.end(), f.begin(), f.end());
        }
    }
    return s;
}

const Stream& stereo()
{
    static const Stream s = makeStream(44100, 2, 128000);
    return s;
}

const Stream& mono()
{
    static const Stream s = makeStream(16000, 1, 32000);
    return s;
}

void ours(benchmark::State& state, const Stream& (*get)())
{
    const Stream& s = get();
    void* memory = std::aligned_alloc(AAC_MEMORY_ALIGNMENT, (AAC_MEMORY_SIZE + 127) / 128 * 128);
    std::vector<int16_t> pcm(2048);
    int frames = 0;
    for (auto _ : state) {
        int params = 0;
        AacMemTab tab{memory, AAC_MEMORY_SIZE, AAC_MEMORY_ALIGNMENT};
        void* h = nullptr;
        aacCreate(&params, &tab, &h);
        size_t pos = 0;
        frames = 0;
        while (pos < s.bytes.size()) {
            AacFrameParam fp{};
            fp.input = s.bytes.data() + pos;
            fp.inputBytes = uint32_t(s.bytes.size() - pos);
            fp.output = pcm.data();
            if (aacDecodeFrame(h, &fp) != AAC_OK)
                break;
            pos += fp.consumed;
            ++frames;
        }
        benchmark::DoNotOptimize(pcm.data());
    }
    std::free(memory);
    state.counters["frames"] = frames;
    state.counters["ffmpeg_input"] = s.encoded;
}

#ifdef CALIDREX_HAVE_FAAD
void faad(benchmark::State& state, const Stream& (*get)())
{
    const Stream& s = get();
    int frames = 0;
    for (auto _ : state) {
        NeAACDecHandle h = NeAACDecOpen();
        NeAACDecConfigurationPtr cfg = NeAACDecGetCurrentConfiguration(h);
        cfg->outputFormat = FAAD_FMT_16BIT;
        NeAACDecSetConfiguration(h, cfg);
        unsigned long rate = 0;
        unsigned char channels = 0;
        auto* data = const_cast<unsigned char*>(s.bytes.data());
        long pos = NeAACDecInit(h, data, (unsigned long)s.bytes.size(), &rate, &channels);
        frames = 0;
        while (pos >= 0 && size_t(pos) < s.bytes.size()) {
            NeAACDecFrameInfo info{};
            void* out = NeAACDecDecode(h, &info, data + pos, (unsigned long)(s.bytes.size() - size_t(pos)));
            if (info.error || info.bytesconsumed == 0)
                break;
            benchmark::DoNotOptimize(out);
            pos += long(info.bytesconsumed);
            ++frames;
        }
        NeAACDecClose(h);
    }
    state.counters["frames"] = frames;
}
#endif

} // namespace

BENCHMARK_CAPTURE(ours, stereo_44k_128k, stereo)->Unit(benchmark::kMillisecond)->Repetitions(10);
BENCHMARK_CAPTURE(ours, mono_16k_32k, mono)->Unit(benchmark::kMillisecond)->Repetitions(10);
#ifdef CALIDREX_HAVE_FAAD
BENCHMARK_CAPTURE(faad, stereo_44k_128k, stereo)->Unit(benchmark::kMillisecond)->Repetitions(10);
BENCHMARK_CAPTURE(faad, mono_16k_32k, mono)->Unit(benchmark::kMillisecond)->Repetitions(10);
#endif
