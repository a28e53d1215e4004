// The voice-remark driver: whole files and buffers to PCM, the end of a remark, and
// failures of the input and the output.
#include "engine/aac/aac_file_decoder.h"

#include "tests/engine/aac/aac_test_util.h"
#include "tests/fixtures/aac_fixtures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

using namespace aacfx;

namespace {

// Owns a fresh folder under /tmp for one test and removes it with its contents when the test's
// scope ends, including after a failed ASSERT.
class TempDir {
public:
    TempDir()
    {
        // This has to be a writable array, because mkdtemp replaces the X characters in place.
        char tmpl[] = "/tmp/aacdrvXXXXXX";
        path_ = mkdtemp(tmpl) ? tmpl : "";
    }
    ~TempDir()
    {
        // An empty path means that no folder was created, so there is nothing to delete.
        if (!path_.empty())
            std::system(("rm -rf '" + path_ + "'").c_str());
    }
    std::string file(const char* name) const { return path_ + "/" + name; }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

void writeFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Builds samples from byte pairs, low byte first, whatever the host's byte order: 0x34 0x12
// becomes 0x1234. An odd last byte is dropped.
std::vector<int16_t> readPcm(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int16_t> pcm(b.size() / 2);
    for (size_t i = 0; i < pcm.size(); ++i)
        pcm[i] = int16_t(uint16_t(b[2 * i] | b[2 * i + 1] << 8));
    return pcm;
}

// About 3 s of 16 kHz mono, or 44.1 kHz stereo, in frames of one block.
std::vector<uint8_t> remark(int channels)
{
    RandomOptions opt;
    opt.gainMin = 100;
    opt.gainRange = 20;
    const int sampIdx = channels == 1 ? 8 : 4;
    // One block is 1024 samples per channel, so 47 * 1024 / 16000 and 130 * 1024 / 44100 both come
    // to about 3.0 s.
    const int frames = channels == 1 ? 47 : 130;
    AdtsParams p;
    p.samplingIndex = sampIdx;
    p.channelConfig = channels;
    std::vector<uint8_t> s;
    // The seed differs between mono and stereo but is fixed, so repeated calls give the same
    // bytes.
    for (const auto& b : syntheticBlocks(80 + unsigned(channels), sampIdx, channels, frames, opt)) {
        const auto f = adtsFrame({b}, p);
        s.insert(s.end(), f.begin(), f.end());
    }
    return s;
}

} // namespace

// The same stream goes through the file driver, the buffer driver and a plain loop of decoder
// calls, and all three have to agree sample for sample. The return value is the number of frames;
// 47 mono frames give 47 * 1024 = 48128 samples.
TEST(AacFileDecoder, WholeFilesGiveEveryFrame)
{
    TempDir dir;
    for (int channels = 1; channels <= 2; ++channels) {
        const auto stream = remark(channels);
        const size_t frames = walkAdts(stream).size();
        const std::string in = dir.file("temp.aac"), out = dir.file("temp.pcm");
        writeFile(in, stream);
        ASSERT_EQ(aacDecodeFileToPcm(in.c_str(), out.c_str()), int(frames));
        const auto pcm = readPcm(out);
        EXPECT_EQ(pcm.size(), frames * 1024 * size_t(channels));
        EXPECT_EQ(pcm, aactest::decodePcm(stream)); // the same as call by call
        std::vector<int16_t> mem;
        EXPECT_EQ(aacDecodeBufferToPcm(stream.data(), stream.size(), mem), int(frames));
        EXPECT_EQ(mem, pcm);
    }
}

TEST(AacFileDecoder, CutLastFrameEndsTheRemarkWithTheCompleteFrames)
{
    const auto stream = remark(1);
    const auto frames = walkAdts(stream);
    // The cut falls in the middle of the last frame, so 46 of the 47 frames are complete. The
    // result is that count and not an error, and nothing of the partial frame reaches the output.
    std::vector<uint8_t> cut(stream.begin(), stream.begin() + long(frames.back().offset + frames.back().length / 2));
    std::vector<int16_t> pcm;
    EXPECT_EQ(aacDecodeBufferToPcm(cut.data(), cut.size(), pcm), int(frames.size() - 1));
    EXPECT_EQ(pcm.size(), (frames.size() - 1) * 1024);
    // Trailing junk after the last frame is the normal end too.
    std::vector<uint8_t> junk = stream;
    // Bytes of 0x11 contain no sync word, so no further frame can be found in them.
    junk.insert(junk.end(), 100, 0x11);
    pcm.clear();
    EXPECT_EQ(aacDecodeBufferToPcm(junk.data(), junk.size(), pcm), int(frames.size()));
    pcm.clear();
    // A null pointer with length 0 is an empty remark: zero frames, not an argument error.
    EXPECT_EQ(aacDecodeBufferToPcm(nullptr, 0, pcm), 0);
}

TEST(AacFileDecoder, DecoderFailuresAreNegative)
{
    auto stream = remark(2);
    // Only the headers change. The driver passes on the decoder's own status, whose set top bit
    // makes it negative as an int, and no samples are delivered.
    patchAdts(stream, 3); // three channels
    std::vector<int16_t> pcm;
    EXPECT_EQ(aacDecodeBufferToPcm(stream.data(), stream.size(), pcm), int(0x8100000eu));
    EXPECT_TRUE(pcm.empty());
}

// Headers switching from two channels to one: the driver stops at the first mono frame with
// its own status, and the file holds the 17 stereo frames before it, as decoded alone.
TEST(AacFileDecoder, ChannelCountChangeEndsDecodingAfterTheFramesOfTheFirstLayout)
{
    AdtsParams stereo, mono;
    stereo.channelConfig = 2;
    mono.channelConfig = 1;
    std::vector<uint8_t> first, stream;
    for (const auto& b : syntheticBlocks(90, 4, 2, 17)) {
        const auto f = adtsFrame({b}, stereo);
        first.insert(first.end(), f.begin(), f.end());
    }
    stream = first;
    for (const auto& b : syntheticBlocks(91, 4, 1, 6)) {
        const auto f = adtsFrame({b}, mono);
        stream.insert(stream.end(), f.begin(), f.end());
    }
    const auto expected = aactest::decodePcm(first);
    // 17 frames of 1024 samples for each of two channels; a wrong length here would make the
    // comparisons below meaningless.
    ASSERT_EQ(expected.size(), 17u * 2048);

    TempDir dir;
    const std::string in = dir.file("temp.aac"), out = dir.file("temp.pcm");
    writeFile(in, stream);
    EXPECT_EQ(aacDecodeFileToPcm(in.c_str(), out.c_str()), AAC_DRIVER_ERR_CHANNELS_CHANGED);
    // The error code does not discard finished work: the samples decoded before the change are
    // still in the file, and likewise in the buffer below.
    EXPECT_EQ(readPcm(out), expected);
    std::vector<int16_t> mem;
    EXPECT_EQ(aacDecodeBufferToPcm(stream.data(), stream.size(), mem), AAC_DRIVER_ERR_CHANNELS_CHANGED);
    EXPECT_EQ(mem, expected);
}

// The format of the first decoded frame, for the WAV header of a voice note: rate and
// channel count of each note, zeros when nothing decodes (also over an earlier answer).
TEST(AacFileDecoder, ReportsTheFormatOfTheFirstFrame)
{
    struct Row {
        int samplingIndex, channels, rate;
    };
    const Row rows[] = {{5, 1, 32000}, {8, 1, 16000}, {3, 2, 48000}};
    TempDir dir;
    const std::string in = dir.file("temp.aac"), out = dir.file("temp.pcm");
    for (const Row& row : rows) {
        writeFile(in, syntheticAdts(200 + unsigned(row.samplingIndex), row.samplingIndex, row.channels, 4));
        AacStreamFormat format;
        EXPECT_EQ(aacDecodeFileToPcm(in.c_str(), out.c_str(), &format), 4) << row.rate;
        EXPECT_EQ(format.sampleRate, row.rate);
        EXPECT_EQ(format.channels, row.channels);
    }
    // Starting from a plausible earlier answer shows that the driver itself writes the zeros.
    AacStreamFormat format{44100, 2};
    writeFile(in, std::vector<uint8_t>(300, 0x11));
    // Both zero frames and a negative status are accepted here; what matters is that no frame is
    // reported.
    EXPECT_LT(aacDecodeFileToPcm(in.c_str(), out.c_str(), &format), 1);
    EXPECT_EQ(format.sampleRate, 0);
    EXPECT_EQ(format.channels, 0);
    // The call above has cleared the struct, so it is filled again to test the path where the
    // input cannot even be opened.
    format = {44100, 2};
    EXPECT_EQ(aacDecodeFileToPcm(dir.file("missing.aac").c_str(), out.c_str(), &format), AAC_DRIVER_ERR_OPEN_INPUT);
    EXPECT_EQ(format.sampleRate, 0);
}

TEST(AacFileDecoder, InputAndOutputFailuresAreNegative)
{
    TempDir dir;
    const std::string in = dir.file("temp.aac");
    writeFile(in, remark(1));
    EXPECT_EQ(aacDecodeFileToPcm(dir.file("missing.aac").c_str(), dir.file("out.pcm").c_str()),
              AAC_DRIVER_ERR_OPEN_INPUT);
    // A null name is reported as a bad argument, distinct from a file that cannot be opened.
    EXPECT_EQ(aacDecodeFileToPcm(nullptr, dir.file("out.pcm").c_str()), AAC_DRIVER_ERR_ARGUMENT);
    // A folder we may not write to (a superuser writes anywhere but in /proc).
    std::string readOnly = "/proc/aac-remark/temp.pcm";
    // Permission bits do not stop a superuser, so the folder with mode 0555 serves other users,
    // and root gets a path in /proc where no file can be created.
    if (geteuid() != 0) {
        const std::string ro = dir.file("ro");
        mkdir(ro.c_str(), 0555);
        readOnly = ro + "/temp.pcm";
    }
    EXPECT_EQ(aacDecodeFileToPcm(in.c_str(), readOnly.c_str()), AAC_DRIVER_ERR_OPEN_OUTPUT);
    if (access("/dev/full", W_OK) == 0) {
        // /dev/full opens normally and then fails writes for lack of space, which reaches the
        // write error rather than the open error. Systems without the device skip this check.
        EXPECT_EQ(aacDecodeFileToPcm(in.c_str(), "/dev/full"), AAC_DRIVER_ERR_WRITE);
    }
}

TEST(AacFileDecoder, EncodedVoiceRemark)
{
    if (!haveFfmpeg())
        GTEST_SKIP() << "ffmpeg is not installed";
    const auto pcmIn = makePcm(Signal::Voice, 16000, 1, 3.0);
    const auto stream = encodeWithFfmpeg(pcmIn, 16000, 1, 32000, "-aac_pns 0");
    const size_t frames = walkAdts(stream).size();
    // 3 s at 16 kHz is 48000 samples, or about 47 blocks, so a much shorter stream means that the
    // encoder run went wrong.
    ASSERT_GT(frames, 40u);
    std::vector<int16_t> pcm;
    EXPECT_EQ(aacDecodeBufferToPcm(stream.data(), stream.size(), pcm), int(frames));
    EXPECT_EQ(pcm.size(), frames * 1024);
    // The reference is the decoder called frame by frame, not pcmIn, since lossy coding does not
    // return the input samples.
    EXPECT_EQ(pcm, aactest::decodePcm(stream));
}
