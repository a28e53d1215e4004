// Decoding speed of our AAC decoder against faad2 in one run, on two 60 s streams made by
// ffmpeg's native encoder: 44.1 kHz stereo at 128 kbit/s and 16 kHz mono at 32 kbit/s.
// Each iteration decodes the whole stream with a fresh instance. The rows are compared per
// decoded channel-sample ("ns_per_decoded_channel_sample": CPU time over the samples per
// channel times the stream's channel count, on both sides). faad2 writes two channels for a
// mono stream (it cannot be told to write one) while ours writes one; its second channel is
// a copy of the decoded one, not a decode, so it is not counted. After the runs, the ratio
// of the medians (ours / faad2) is printed per stream.
#include "engine/aac/aac_decoder.h"
#include "tests/fixtures/aac_fixtures.h"

#include "bench/interleaved_medians.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#ifdef CALIDREX_HAVE_FAAD
#include <neaacdec.h>
#endif

namespace {

// CPU nanoseconds per decoded sample of one channel, over all iterations.
benchmark::Counter perChannelSample(double channelSamples)
{
    return benchmark::Counter(channelSamples * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

std::vector<uint8_t> makeStream(int rate, int channels, int bitRate)
{
    if (!aacfx::haveFfmpeg())
        return {};
    const auto pcm = aacfx::makePcm(aacfx::Signal::Voice, rate, channels, 60.0);
    return aacfx::encodeWithFfmpeg(pcm, rate, channels, bitRate, "");
}

const std::vector<uint8_t>& stereo()
{
    static const auto s = makeStream(44100, 2, 128000);
    return s;
}

const std::vector<uint8_t>& mono()
{
    static const auto s = makeStream(16000, 1, 32000);
    return s;
}

void ours(benchmark::State& state, const std::vector<uint8_t>& (*get)(), int streamChannels)
{
    const auto& s = get();
    if (s.empty()) {
        state.SkipWithError("ffmpeg could not encode the input");
        return;
    }
    void* memory = std::aligned_alloc(AAC_MEMORY_ALIGNMENT, (AAC_MEMORY_SIZE + 127) / 128 * 128);
    std::vector<int16_t> pcm(2048);
    int frames = 0;
    double channelSamples = 0;
    for (auto _ : state) {
        int params = 0;
        AacMemTab tab{memory, AAC_MEMORY_SIZE, AAC_MEMORY_ALIGNMENT};
        void* h = nullptr;
        aacCreate(&params, &tab, &h);
        size_t pos = 0;
        frames = 0;
        while (pos < s.size()) {
            AacFrameParam fp{};
            fp.input = s.data() + pos;
            fp.inputBytes = uint32_t(s.size() - pos);
            fp.output = pcm.data();
            if (aacDecodeFrame(h, &fp) != AAC_OK)
                break;
            benchmark::DoNotOptimize(pcm.data());
            if (fp.channels > 0)  // samples per channel times the stream's channels
                channelSamples += double(fp.outputBytes / 2 / uint32_t(fp.channels)) * streamChannels;
            pos += fp.consumed;
            ++frames;
        }
    }
    std::free(memory);
    state.counters["frames"] = frames;
    state.counters["ns_per_decoded_channel_sample"] = perChannelSample(channelSamples);
}

#ifdef CALIDREX_HAVE_FAAD
void faad(benchmark::State& state, const std::vector<uint8_t>& (*get)(), int streamChannels)
{
    const auto& s = get();
    if (s.empty()) {
        state.SkipWithError("ffmpeg could not encode the input");
        return;
    }
    int frames = 0;
    double channelSamples = 0;
    for (auto _ : state) {
        NeAACDecHandle h = NeAACDecOpen();
        NeAACDecConfigurationPtr cfg = NeAACDecGetCurrentConfiguration(h);
        cfg->outputFormat = FAAD_FMT_16BIT;
        cfg->dontUpSampleImplicitSBR = 1;
        NeAACDecSetConfiguration(h, cfg);
        unsigned long rate = 0;
        unsigned char channels = 0;
        auto* data = const_cast<unsigned char*>(s.data());
        long pos = NeAACDecInit(h, data, (unsigned long)s.size(), &rate, &channels);
        frames = 0;
        while (pos >= 0 && size_t(pos) < s.size()) {
            NeAACDecFrameInfo info{};
            void* out = NeAACDecDecode(h, &info, data + pos, (unsigned long)(s.size() - size_t(pos)));
            if (info.error || info.bytesconsumed == 0)
                break;
            benchmark::DoNotOptimize(out);
            if (info.channels > 0)  // samples per output channel times the stream's channels
                channelSamples += double(info.samples / info.channels) * streamChannels;
            pos += long(info.bytesconsumed);
            ++frames;
        }
        NeAACDecClose(h);
    }
    state.counters["frames"] = frames;
    state.counters["ns_per_decoded_channel_sample"] = perChannelSample(channelSamples);
}
#endif


} // namespace

BENCHMARK_CAPTURE(ours, stereo_44k_128k, stereo, 2)->Unit(benchmark::kMillisecond)->Repetitions(10);
BENCHMARK_CAPTURE(ours, mono_16k_32k, mono, 1)->Unit(benchmark::kMillisecond)->Repetitions(10);
#ifdef CALIDREX_HAVE_FAAD
BENCHMARK_CAPTURE(faad, stereo_44k_128k, stereo, 2)->Unit(benchmark::kMillisecond)->Repetitions(10);
BENCHMARK_CAPTURE(faad, mono_16k_32k, mono, 1)->Unit(benchmark::kMillisecond)->Repetitions(10);
#endif

int main(int argc, char** argv)
{
    const std::optional<benchsupport::Medians> medians = benchsupport::runInterleavedMedians(argc, argv, "ns_per_decoded_channel_sample");
    if (!medians)
        return 1;
    for (const char* stream : {"stereo_44k_128k", "mono_16k_32k"}) {
        const auto o = medians->find(std::string("ours/") + stream);
        const auto f = medians->find(std::string("faad/") + stream);
        if (o != medians->end() && f != medians->end() && f->second > 0)
            std::printf("ratio ours/faad2 %s: %.3f (median CPU %.3f / %.3f ns per decoded channel-sample)\n", stream,
                        o->second / f->second, o->second, f->second);
    }
    return 0;
}
