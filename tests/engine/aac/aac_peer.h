// Peer decoders used as witnesses for our AAC decoder: faad2 through libfaad (when the test
// build found it) and ffmpeg's decoder through the command line, plus the comparison of
// two PCM signals after aligning them by their cross-correlation.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

#include "tests/fixtures/aac_fixtures.h"

#ifdef CALIDREX_HAVE_FAAD
#include <neaacdec.h>
#endif

namespace aacpeer {

// The encoder matrix: mono and stereo, 8 to 48 kHz, 16 to 192 kbit/s, with TNS, intensity,
// M/S and noise substitution each switched on in some streams.
struct StreamCase {
    int rate, channels, bitRate;
    aacfx::Signal signal;
    bool pns, tns, is, ms;

    // ffmpeg encoder options; noise substitution as in the case or forced off.
    std::string options(bool allowPns = true) const
    {
        // The encoder's tools default to on: each is set explicitly.
        std::string o = std::string("-aac_pns ") + (pns && allowPns ? "1" : "0");
        o += tns ? " -aac_tns 1" : " -aac_tns 0";
        if (channels == 2) {
            o += is ? " -aac_is 1" : " -aac_is 0";
            o += ms ? " -aac_ms 1" : " -aac_ms auto";
        }
        return o;
    }
    std::vector<int16_t> pcm(double seconds = 3.0) const
    {
        return aacfx::makePcm(signal, rate, channels, seconds, unsigned(rate + channels));
    }
};

using S = aacfx::Signal;
// rate, channels, bit rate, signal, pns, tns, is, ms
const StreamCase kEncoderMatrix[] = {
    {8000, 1, 16000, S::Voice, true, false, false, false},
    {8000, 2, 24000, S::NoiseBursts, true, false, true, false},
    {16000, 1, 32000, S::Clicks, false, true, false, false},
    {16000, 2, 48000, S::VibratoTone, false, false, true, true},
    {22050, 1, 48000, S::Chirp, false, true, false, false},
    {22050, 2, 64000, S::Voice, false, true, true, true},
    {44100, 1, 96000, S::NoiseBursts, true, true, false, false},
    {44100, 2, 128000, S::Clicks, false, true, true, true},
    {48000, 2, 192000, S::Chirp, false, false, false, true},
    {48000, 1, 64000, S::VibratoTone, false, true, false, false},
};

// Tonal test signals at -12 dBFS (the RMS of a sine whose peak is a quarter of full scale):
// a sine per channel (997 Hz, and 1499 Hz on the right), or seeded pink noise (white
// noise through a 1/f filter) scaled to that RMS.
enum class Tonal { Sine, PinkNoise };

inline std::vector<int16_t> tonalPcm(Tonal kind, int rate, int channels, double seconds,
                                     unsigned seed = 1)
{
    const long frames = long(seconds * rate);
    const double peak = 32768.0 / 4, rms = peak / std::sqrt(2.0);
    const double pi = 3.14159265358979323846;
    std::vector<double> x(size_t(frames * channels));
    for (int ch = 0; ch < channels; ++ch) {
        if (kind == Tonal::Sine) {
            const double f = ch == 0 ? 997.0 : 1499.0;
            for (long n = 0; n < frames; ++n)
                x[size_t(n * channels + ch)] = peak * std::sin(2 * pi * f * double(n) / rate);
            continue;
        }
        // Paul Kellet's pink filter on uniform white noise from a 64-bit LCG.
        uint64_t state = 0x9E3779B97F4A7C15ull * (seed + 1 + unsigned(ch));
        double b[7] = {};
        double energy = 0;
        for (long n = 0; n < frames; ++n) {
            state = state * 6364136223846793005ull + 1442695040888963407ull;
            const double w = double(state >> 11) / double(1ull << 53) * 2 - 1;
            b[0] = 0.99886 * b[0] + w * 0.0555179;
            b[1] = 0.99332 * b[1] + w * 0.0750759;
            b[2] = 0.96900 * b[2] + w * 0.1538520;
            b[3] = 0.86650 * b[3] + w * 0.3104856;
            b[4] = 0.55000 * b[4] + w * 0.5329522;
            b[5] = -0.7616 * b[5] - w * 0.0168980;
            const double v = b[0] + b[1] + b[2] + b[3] + b[4] + b[5] + b[6] + w * 0.5362;
            b[6] = w * 0.115926;
            x[size_t(n * channels + ch)] = v;
            energy += v * v;
        }
        const double scale = frames ? rms / std::sqrt(energy / double(frames)) : 0;
        for (long n = 0; n < frames; ++n)
            x[size_t(n * channels + ch)] *= scale;
    }
    std::vector<int16_t> pcm(x.size());
    for (size_t i = 0; i < x.size(); ++i)
        pcm[i] = int16_t(std::lround(std::max(-32768.0, std::min(32767.0, x[i]))));
    return pcm;
}

struct Pcm {
    std::vector<int16_t> samples; // interleaved
    int channels = 0;
    bool ok = false;
};

inline bool haveFaad()
{
#ifdef CALIDREX_HAVE_FAAD
    return true;
#else
    return false;
#endif
}

// Decodes an ADTS stream with faad2, frame by frame, 16-bit output, without the implicit
// band-replication upsampling it would otherwise assume for rates up to 24 kHz.
// A mono stream may come back from faad2 as two equal channels: with monoStream set, they
// are checked to be equal and folded into one.
inline Pcm decodeWithFaad(const std::vector<uint8_t>& stream, bool monoStream)
{
    Pcm out;
#ifdef CALIDREX_HAVE_FAAD
    NeAACDecHandle h = NeAACDecOpen();
    NeAACDecConfigurationPtr cfg = NeAACDecGetCurrentConfiguration(h);
    cfg->outputFormat = FAAD_FMT_16BIT;
    cfg->downMatrix = 0;
    cfg->dontUpSampleImplicitSBR = 1;
    NeAACDecSetConfiguration(h, cfg);
    auto* data = const_cast<unsigned char*>(stream.data());
    unsigned long rate = 0;
    unsigned char channels = 0;
    long pos = NeAACDecInit(h, data, (unsigned long)stream.size(), &rate, &channels);
    out.ok = pos >= 0;
    while (out.ok && size_t(pos) < stream.size()) {
        NeAACDecFrameInfo info{};
        void* pcm = NeAACDecDecode(h, &info, data + pos, (unsigned long)(stream.size() - size_t(pos)));
        if (info.error) {
            out.ok = false;
            break;
        }
        if (info.bytesconsumed == 0)
            break;
        if (info.samples) {
            out.channels = info.channels;
            const auto* s = static_cast<const int16_t*>(pcm);
            out.samples.insert(out.samples.end(), s, s + info.samples);
        }
        pos += long(info.bytesconsumed);
    }
    NeAACDecClose(h);
    // faad2 built with parametric stereo widens mono streams to two equal channels.
    if (out.ok && out.channels == 2 && monoStream) {
        std::vector<int16_t> left(out.samples.size() / 2);
        for (size_t i = 0; i < left.size(); ++i) {
            if (out.samples[2 * i] != out.samples[2 * i + 1])
                out.ok = false;
            left[i] = out.samples[2 * i];
        }
        out.samples.swap(left);
        out.channels = 1;
    }
#else
    (void)stream;
    (void)monoStream;
#endif
    return out;
}

// Decodes an ADTS stream with ffmpeg's own AAC decoder into 16-bit PCM.
inline Pcm decodeWithFfmpeg(const std::vector<uint8_t>& stream, int channels)
{
    Pcm out;
    char dir[] = "/tmp/aacpeerXXXXXX";
    if (!mkdtemp(dir))
        return out;
    const std::string in = std::string(dir) + "/s.aac", pcm = std::string(dir) + "/s.pcm";
    if (FILE* f = std::fopen(in.c_str(), "wb")) {
        const bool written = std::fwrite(stream.data(), 1, stream.size(), f) == stream.size();
        if (std::fclose(f) == 0 && written) {
            const std::string cmd = "ffmpeg -hide_banner -loglevel error -y -c:a aac -i " + in +
                                    " -f s16le -ac " + std::to_string(channels) + " " + pcm;
            if (std::system(cmd.c_str()) == 0) {
                if (FILE* r = std::fopen(pcm.c_str(), "rb")) {
                    int16_t buf[8192];
                    size_t n;
                    while ((n = std::fread(buf, 2, 8192, r)) > 0)
                        out.samples.insert(out.samples.end(), buf, buf + n);
                    std::fclose(r);
                    out.ok = true;
                    out.channels = channels;
                }
            }
        }
    }
    std::remove(in.c_str());
    std::remove(pcm.c_str());
    rmdir(dir);
    return out;
}

// Level of one interleaved signal in dBFS (full scale 32768).
struct Level {
    double rmsDb = -200, peakDb = -200;
};
inline Level levelOf(const std::vector<int16_t>& pcm)
{
    double sum = 0;
    int peak = 0;
    for (int16_t v : pcm) {
        sum += double(v) * v;
        peak = std::max(peak, std::abs(int(v)));
    }
    Level l;
    if (!pcm.empty() && sum > 0)
        l.rmsDb = 10 * std::log10(sum / double(pcm.size()) / (32768.0 * 32768.0));
    if (peak)
        l.peakDb = 20 * std::log10(peak / 32768.0);
    return l;
}

// Lag (in sample frames, within +-maxLag) by which b must be shifted to line up with a:
// a[n] ~ b[n + lag]. The correlation is taken over a central stretch of up to 32768 frames.
// Some thousand lags over the whole stretch: exact integer sums over plain pointers, the
// bounds worked out per lag, outside the sanitizers' checks of every access.
#if defined(__clang__) || defined(__GNUC__)
__attribute__((no_sanitize("address", "undefined")))
#endif
inline int bestLag(const std::vector<int16_t>& a, const std::vector<int16_t>& b, int channels,
                   int maxLag)
{
    const long na = long(a.size()) / channels, nb = long(b.size()) / channels;
    const long span = std::min<long>(32768, std::min(na, nb) - 2L * maxLag);
    if (span <= 0)
        return 0;
    const long start = std::max<long>(maxLag, (std::min(na, nb) - span) / 2);
    const int16_t* pa = a.data();
    const int16_t* pb = b.data();
    int best = 0;
    long long bestCorr = 0;
    bool first = true;
    for (int lag = -maxLag; lag <= maxLag; ++lag) {
        const long from = std::max(start, -long(lag)), to = std::min(start + span, nb - lag);
        long long c = 0;
        if (from < to) {
            const int16_t* x = pa + from * channels;
            const int16_t* y = pb + (from + lag) * channels;
            const long count = (to - from) * channels;
            long long c0 = 0, c1 = 0, c2 = 0, c3 = 0;
            long i = 0;
            for (; i + 4 <= count; i += 4) {
                c0 += int(x[i]) * y[i];
                c1 += int(x[i + 1]) * y[i + 1];
                c2 += int(x[i + 2]) * y[i + 2];
                c3 += int(x[i + 3]) * y[i + 3];
            }
            for (; i < count; ++i)
                c0 += int(x[i]) * y[i];
            c = c0 + c1 + c2 + c3;
        }
        if (first || c > bestCorr) {
            bestCorr = c;
            best = lag;
            first = false;
        }
    }
    return best;
}

struct Comparison {
    int lag = 0;
    long frames = 0;       // compared sample frames
    double snrDb = 0;      // reference energy over difference energy
    double rmsDiff = 0;    // LSB
    double meanDiff = 0;   // LSB, ours minus the reference: the bias of our rounding
    int maxDiff = 0;       // LSB
};

// Compares ours[n] with ref[n + lag] over the overlap, leaving out its first and last
// `margin` frames.
inline Comparison compareAt(const std::vector<int16_t>& ours, const std::vector<int16_t>& ref,
                            int channels, int lag, int margin = 2048)
{
    Comparison r;
    r.lag = lag;
    const long na = long(ours.size()) / channels, nb = long(ref.size()) / channels;
    const long first = std::max<long>(0, -r.lag) + margin;
    const long last = std::min(na, nb - r.lag) - margin; // exclusive
    double sig = 0, noise = 0, sum = 0;
    for (long n = first; n < last; ++n) {
        for (int ch = 0; ch < channels; ++ch) {
            const int x = ours[size_t(n * channels + ch)];
            const int y = ref[size_t((n + r.lag) * channels + ch)];
            sig += double(y) * y;
            noise += double(x - y) * (x - y);
            sum += x - y;
            r.maxDiff = std::max(r.maxDiff, std::abs(x - y));
        }
    }
    r.frames = std::max<long>(0, last - first);
    const double count = double(r.frames) * channels;
    r.rmsDiff = count > 0 ? std::sqrt(noise / count) : 0;
    r.meanDiff = count > 0 ? sum / count : 0;
    r.snrDb = noise > 0 ? 10 * std::log10(sig / noise) : 200;
    return r;
}

// Aligns ours to the reference by cross-correlation and compares the overlap, leaving out
// its first and last `margin` frames.
inline Comparison compare(const std::vector<int16_t>& ours, const std::vector<int16_t>& ref,
                          int channels, int maxLag = 2048, int margin = 2048)
{
    return compareAt(ours, ref, channels, bestLag(ours, ref, channels, maxLag), margin);
}

} // namespace aacpeer
