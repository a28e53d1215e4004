// Bitstream parsing: random elements written by our encoder must come back field by
// field, and crafted inconsistent channel data must be refused before it is written.
#include "tests/engine/aac/aac_test_util.h"
#include "tests/fixtures/aac_fixtures.h"

#include "engine/aac/aac_tables.h"

#include <gtest/gtest.h>

using namespace aacfx;

namespace {

// Checks the parser from both directions. Random element descriptions are encoded, parsed stage by
// stage through one shared cursor and compared with the decoder state after each stage; the order
// is syntax element first, then channel stream, then spectrum for each channel in turn. Codebooks
// are also tested alone, one code word per symbol. The crafted cases write bits by hand and mostly
// go through the whole frame decoder, where the exact status matters as much as the refusal. Tests
// that bypass the frame header must set the sampling index themselves.
void expectChannel(const AacState* st, int ch, const ChannelSpec& c, int sampIdx)
{
    const AacIcsInfo& ics = aacIcsFor(st, ch);
    ASSERT_EQ(ics.windowSequence, c.ics.windowSequence);
    ASSERT_EQ(ics.windowShape, c.ics.windowShape);
    ASSERT_EQ(ics.maxSfb, c.ics.maxSfb);
    ASSERT_EQ(ics.numWindowGroups, c.ics.numGroups());
    for (int g = 0; g < ics.numWindowGroups; ++g)
        ASSERT_EQ(ics.windowGroupLength[g], c.ics.groupLength(g));
    const size_t n = c.books.size();
    for (size_t i = 0; i < n; ++i) {
        ASSERT_EQ(st->sfbCodebook[ch][i], c.books[i]) << "band " << i;
        // Books 0 and 12 are expected to store a scale factor of 0, whatever value the description
        // holds for that band.
        const int expectSf = (c.books[i] == 0 || c.books[i] == 12) ? 0 : c.scaleFactors[i];
        ASSERT_EQ(st->scaleFactors[ch][i], expectSf) << "band " << i;
    }
    ASSERT_EQ(st->pulse[ch].present, c.pulse ? 1 : 0);
    ASSERT_EQ(st->tns[ch].present, c.tns ? 1 : 0);
    if (c.tns) {
        const AacTnsData& t = st->tns[ch];
        const int windows = c.ics.windowSequence == 2 ? 8 : 1;
        // Filters and coefficients are stored flat across windows, so these counters must not
        // restart per window: if window 0 has two filters, the first filter of window 1 is at
        // index 2.
        size_t filter = 0, coef = 0;
        for (int w = 0; w < windows; ++w) {
            ASSERT_EQ(t.numFilters[w], c.tnsFilters[w]);
            if (c.tnsFilters[w]) {
                ASSERT_EQ(t.coefRes[w], c.tnsRes[w]);
            }
            for (int f = 0; f < c.tnsFilters[w]; ++f, ++filter) {
                ASSERT_EQ(t.length[filter], c.tnsLength[filter]);
                ASSERT_EQ(t.order[filter], c.tnsOrder[filter]);
                // Direction is compared only for a nonzero order, just as the resolution is
                // compared only for a window that has filters.
                if (c.tnsOrder[filter]) {
                    ASSERT_EQ(t.direction[filter], c.tnsDirection[filter]);
                }
                for (int k = 0; k < c.tnsOrder[filter]; ++k, ++coef)
                    ASSERT_EQ(t.coef[coef], c.tnsCoef[coef]);
            }
        }
    }
    ASSERT_EQ(st->gainControl[ch].present, c.gainControl ? 1 : 0);
    if (c.gainControl) {
        ASSERT_EQ(st->gainControl[ch].maxBand, c.gainMaxBand);
    }
    // All 1024 coefficients are compared, so stray values outside the coded bands fail as well.
    const std::vector<int32_t> want = parsedSpectrum(c, sampIdx);
    for (int k = 0; k < 1024; ++k)
        ASSERT_EQ(st->coef[ch][k], want[size_t(k)]) << "coefficient " << k;
}

// Parses a raw block stage by stage and compares every element with its description.
void roundTrip(const std::vector<ElementSpec>& els, int sampIdx)
{
    const std::vector<uint8_t> bytes = rawBlock(els, sampIdx);
    aactest::Decoder d;
    AacDecoder* dec = d.dec();
    AacState* st = d.state();
    // A raw block has no header to take the rate from, and the band layout depends on this index,
    // so it must be set before the first stage runs.
    st->samplingIndex = sampIdx;
    AacCursor cur{bytes.data(), 0, int64_t(bytes.size()) * 8};
    for (const ElementSpec& e : els) {
        ASSERT_EQ(aacRunStage(cur, [&](AacBitReader& br) { return aacParseSyntaxElement(dec, br); }), AAC_OK);
        ASSERT_EQ(dec->currentElementId, e.id);
        const int channels = kAacElementChannels[e.id];
        if (e.id == AAC_ID_CPE) {
            ASSERT_EQ(st->commonWindow, e.commonWindow ? 1 : 0);
            if (e.commonWindow) {
                ASSERT_EQ(st->msMaskPresent, e.msMaskPresent);
                if (e.msMaskPresent == 1) {
                    // Mask flags are packed low bit first: flag 10 is bit 2 of byte 1.
                    for (size_t i = 0; i < e.msMask.size(); ++i)
                        ASSERT_EQ((st->msMaskBits[i >> 3] >> (i & 7)) & 1, e.msMask[i]) << i;
                }
            }
        }
        if (e.id == AAC_ID_DSE) {
            ASSERT_EQ(st->dseByteCount, int32_t(e.payload.size()));
            ASSERT_TRUE(std::equal(e.payload.begin(), e.payload.end(), st->dseBuffer));
        }
        if (e.id == AAC_ID_FIL) {
            ASSERT_EQ(dec->fillByteCount, int32_t(e.payload.size()));
            ASSERT_TRUE(std::equal(e.payload.begin(), e.payload.end(), dec->fillData));
        }
        for (int ch = 0; ch < channels; ++ch) {
            ASSERT_EQ(aacRunStage(cur, [&](AacBitReader& br) { return aacParseChannelStream(dec, br, ch); }), AAC_OK);
            ASSERT_EQ(aacRunStage(cur, [&](AacBitReader& br) { return aacParseSpectrum(dec, br, ch); }), AAC_OK);
            expectChannel(st, ch, e.ch[ch], sampIdx);
        }
    }
    // Reading the end marker here shows that the elements before it used exactly their own bits; a
    // parser off by a few bits would land on some other id or leave too much behind.
    ASSERT_EQ(aacRunStage(cur, [&](AacBitReader& br) { return aacParseSyntaxElement(dec, br); }), AAC_OK);
    EXPECT_EQ(dec->currentElementId, AAC_ID_END);
    EXPECT_LT(cur.bitsAvail, 8); // only the padding is left
}

} // namespace

TEST(AacParse, RandomElementsComeBackFieldByField)
{
    // The fixed seed makes a failing iteration repeatable, and the trace below names it.
    std::mt19937 rng(20261214);
    RandomOptions opt;
    opt.gainControl = true;
    for (int iter = 0; iter < 300; ++iter) {
        const int sampIdx = int(rng() % 12);
        std::vector<ElementSpec> els;
        if (rng() % 3 == 0) {
            ElementSpec fill;
            fill.id = AAC_ID_FIL;
            // Lengths 0 to 269 span all a fill element can state: a 4-bit count of 15 plus an
            // 8-bit extension less one, 15 + 255 - 1 = 269.
            fill.payload.resize(rng() % 270);
            for (auto& b : fill.payload)
                b = uint8_t(rng());
            els.push_back(fill);
        }
        els.push_back(rng() % 2 ? randomCpe(rng, sampIdx, opt) : randomSce(rng, sampIdx, opt));
        if (rng() % 4 == 0) {
            ElementSpec dse;
            dse.id = AAC_ID_DSE;
            // Up to 510 bytes, the most a data element can state: 255 in the count and 255 more in
            // its extension.
            dse.payload.resize(rng() % 511);
            for (auto& b : dse.payload)
                b = uint8_t(rng());
            els.push_back(dse);
        }
        SCOPED_TRACE(iter);
        roundTrip(els, sampIdx);
        // A fatal assertion only leaves the function it is in, so the loop has to ask for it and
        // stop by itself.
        if (HasFatalFailure())
            return;
    }
}

TEST(AacParse, EveryCodebookValueDecodes)
{
    // One tuple per symbol of every spectral book, and every scale-factor difference.
    for (int book = 1; book <= 11; ++book) {
        const AacHuffBook& hb = kAacSpectralBooks[book - 1];
        // Books 1 to 4 code four values per symbol, the higher ones two.
        const int n = book <= 4 ? 4 : 2;
        BitWriter bw;
        std::vector<int32_t> expect;
        for (int i = 0; i < hb.symbolCount; ++i) {
            const uint16_t s = hb.symbols[i];
            int32_t v[4] = {0, 0, 0, 0};
            // Sign-extends a packed field: with 3 bits, 7 becomes (7 ^ 4) - 4 = -1, while 3 stays
            // 3.
            auto sx = [](int x, int bits) { return (x ^ (1 << (bits - 1))) - (1 << (bits - 1)); };
            if (book <= 4)
                for (int k = 0; k < 4; ++k)
                    v[k] = sx((s >> (9 - 3 * k)) & 7, 3);
            else if (book <= 10)
                v[0] = sx((s >> 5) & 31, 5), v[1] = sx(s & 31, 5);
            else
                v[0] = sx((s >> 6) & 63, 6), v[1] = sx(s & 63, 6);
            // unsigned books: make every other value negative to exercise the sign bits
            const bool isSigned = book == 1 || book == 2 || book == 5 || book == 6;
            for (int k = 0; k < n; ++k) {
                if (!isSigned && (i + k) % 2)
                    v[k] = -v[k];
                // A magnitude of 16 in book 11 announces an escape, so it is replaced by 16 + i to
                // vary the escape length. The code word is still looked up from the changed tuple.
                if (book == 11 && std::abs(v[k]) == 16)
                    v[k] = v[k] > 0 ? 16 + i : -(16 + i); // escapes of growing size
            }
            const CodeWord cw = spectralCode(book, v);
            bw.put(cw.code, cw.length);
            // Order matters here: the code word, then one sign bit per nonzero value (1 for
            // negative), then the escapes in value order.
            if (!isSigned)
                for (int k = 0; k < n; ++k)
                    if (v[k])
                        bw.put(v[k] < 0, 1);
            for (int k = 0; k < n; ++k) {
                const int a = std::abs(v[k]);
                if (book == 11 && a >= 16) {
                    // Finds e with 2^e <= a < 2^(e+1), then writes e - 4 ones, a zero and the
                    // remainder in e bits. For a = 56, e is 5: a single one, the zero, then 56 -
                    // 32 = 24 in 5 bits.
                    int e = 4;
                    while ((2 << e) <= a)
                        ++e;
                    for (int j = 4; j < e; ++j)
                        bw.put(1, 1);
                    bw.put(0, 1);
                    bw.put(uint32_t(a - (1 << e)), e);
                }
                expect.push_back(v[k]);
            }
        }
        const auto bytes = bw.bytes();
        AacBitReader br(bytes.data(), bytes.size());
        for (size_t i = 0; i < expect.size(); i += size_t(n)) {
            int32_t got[4];
            ASSERT_EQ(aacDecodeSpectralValues(br, book, got), AAC_OK);
            for (int k = 0; k < n; ++k)
                ASSERT_EQ(got[k], expect[i + size_t(k)]) << "book " << book << " tuple " << i / size_t(n);
        }
        // Equal bit counts catch a decoder that returns the right last tuple but consumes too much
        // or too little after it.
        EXPECT_EQ(br.bitsUsed(), bw.bitCount());
    }
    BitWriter bw;
    // All 121 differences are packed back to back, so a wrong length in one upsets those that
    // follow.
    for (int d = -60; d <= 60; ++d) {
        const CodeWord cw = scaleFactorCode(d);
        bw.put(cw.code, cw.length);
    }
    const auto bytes = bw.bytes();
    AacBitReader br(bytes.data(), bytes.size());
    for (int d = -60; d <= 60; ++d)
        ASSERT_EQ(aacDecodeScaleFactorDiff(br), d);
}

// ---- crafted inconsistent data ----

namespace {

constexpr int kIdx = 4; // 44.1 kHz: 49 long and 14 short bands

// Start of a mono SCE: id, tag, global gain and long stream information.
void sceLong(BitWriter& bw, int maxSfb)
{
    bw.put(AAC_ID_SCE, 3);
    bw.put(0, 4);
    bw.put(100, 8);
    bw.put(0, 1);
    bw.put(AAC_ONLY_LONG, 2);
    bw.put(0, 1);
    bw.put(uint32_t(maxSfb), 6);
    // No prediction data. The writer stops right before the section data, and each caller
    // continues from there; with maxSfb 0 there are no sections or scale factors, so the pulse
    // flag comes next.
    bw.put(0, 1);
}

// Closes the block, wraps it in a mono ADTS frame and decodes it whole. On failure the consumed
// and output counts must be 0, while the channel count must keep the 77 put there beforehand.
int32_t decodeCrafted(BitWriter& bw)
{
    bw.put(AAC_ID_END, 3);
    bw.align();
    AdtsParams p;
    p.samplingIndex = kIdx;
    p.channelConfig = 1;
    const std::vector<uint8_t> frame = adtsFrame({bw.bytes()}, p);
    aactest::Decoder d;
    AacFrameParam fp{};
    fp.channels = 77;
    const int32_t s = d.decode(frame, 0, fp);
    if (s != AAC_OK) {
        EXPECT_EQ(fp.consumed, 0u);
        EXPECT_EQ(fp.outputBytes, 0u);
        EXPECT_EQ(fp.channels, 77);
    }
    return s;
}

// Builds a channel whose only band is four lines wide and therefore takes two book-11 pairs: one
// with an escape of the given prefix length, and one of zeros.
void escapeCase(BitWriter& bw, int ones)
{
    sceLong(bw, 1);
    bw.put(11, 4);     // section: book 11
    bw.put(1, 5);      // one band
    const CodeWord sf = scaleFactorCode(0);
    bw.put(sf.code, sf.length);
    bw.put(0, 3);      // no pulse, TNS or gain control
    const int32_t esc[2] = {16, 0};
    const CodeWord c = spectralCode(11, esc);
    bw.put(c.code, c.length);
    bw.put(0, 1);      // sign of the escaped value
    for (int i = 0; i < ones; ++i)
        bw.put(1, 1);
    bw.put(0, 1);
    // The remainder takes 4 + ones bits. Eight ones give 4096 + 1445 = 5541, within the limit of
    // 8191; nine would give 8192 + 1445 = 9637.
    bw.put(0x5A5, 4 + ones);
    const int32_t zero[2] = {0, 0};
    const CodeWord z = spectralCode(11, zero);
    bw.put(z.code, z.length);
}

} // namespace

TEST(AacParse, CraftedInconsistentChannelData)
{
    const int32_t kData = int32_t(0x81000017u), kSyntax = int32_t(0x81000007u);
    struct Case {
        const char* name;
        // A plain function pointer, so the case lambdas must not capture anything.
        void (*build)(BitWriter&);
        int32_t status;
    };
    const Case cases[] = {
        {"section escape chain past max_sfb",
         [](BitWriter& bw) {
             sceLong(bw, 3);
             bw.put(1, 4);
             // A length of 31 means that another 5-bit length follows and is added: 31 + 2 = 33
             // bands where only 3 exist.
             bw.put(31, 5);
             bw.put(2, 5);
         },
         kData},
        {"max_sfb above the long band count", [](BitWriter& bw) { sceLong(bw, 50); }, kData},
        {"max_sfb above the short band count",
         [](BitWriter& bw) {
             bw.put(AAC_ID_SCE, 3);
             bw.put(0, 4);
             bw.put(100, 8);
             bw.put(0, 1);
             bw.put(AAC_EIGHT_SHORT, 2);
             bw.put(0, 1);
             // Short windows use a 4-bit max_sfb, so 15 is the one value that exceeds the 14
             // bands.
             bw.put(15, 4);
             bw.put(0, 7);
         },
         kData},
        {"pulse start band beyond the bands",
         [](BitWriter& bw) {
             sceLong(bw, 0);
             bw.put(1, 1);
             bw.put(0, 2);
             // Bands run from 0 to 48, so 49 is the first invalid start.
             bw.put(49, 6);
             bw.put(0, 5);
             bw.put(1, 4);
             bw.put(0, 2);
         },
         kData},
        {"pulse position 1024 or more",
         [](BitWriter& bw) {
             sceLong(bw, 0);
             bw.put(1, 1);
             bw.put(3, 2);
             bw.put(48, 6);
             for (int i = 0; i < 4; ++i) {
                 bw.put(31, 5);
                 bw.put(1, 4);
             }
             bw.put(0, 2);
         },
         kData},
        {"long-window TNS, 3 filters of order 31",
         [](BitWriter& bw) {
             sceLong(bw, 0);
             bw.put(0, 1); // no pulse
             bw.put(1, 1); // TNS
             // Three filters with the highest order the 5-bit field can hold, 93 coefficients in
             // all. This expects the syntax status, not the data status of the cases above.
             bw.put(3, 2);
             bw.put(1, 1);
             for (int f = 0; f < 3; ++f) {
                 bw.put(10, 6);
                 bw.put(31, 5);
                 bw.put(0, 1);
                 bw.put(0, 1);
                 for (int k = 0; k < 31; ++k)
                     bw.put(5, 4);
             }
             bw.put(0, 1);
         },
         kSyntax},
        {"codebook-11 escape with 9 prefix ones", [](BitWriter& bw) { escapeCase(bw, 9); }, kSyntax},
        {"codebook-11 escape with 8 prefix ones", [](BitWriter& bw) { escapeCase(bw, 8); }, AAC_OK},
    };
    for (const Case& c : cases) {
        // A fresh writer per case and a non-fatal check let the remaining cases run after a
        // mismatch.
        BitWriter bw;
        c.build(bw);
        EXPECT_EQ(decodeCrafted(bw), c.status) << c.name;
    }
}

TEST(AacParse, EscapeWithEightOnesGivesTheLargestValue)
{
    BitWriter bw;
    escapeCase(bw, 8);
    bw.put(AAC_ID_END, 3);
    bw.align();
    const auto bytes = bw.bytes();
    aactest::Decoder d;
    // The stages are run directly here because the parsed coefficient itself is checked, not the
    // decoded output.
    d.state()->samplingIndex = kIdx;
    AacCursor cur{bytes.data(), 0, int64_t(bytes.size()) * 8};
    AacDecoder* dec = d.dec();
    ASSERT_EQ(aacRunStage(cur, [&](AacBitReader& br) { return aacParseSyntaxElement(dec, br); }), AAC_OK);
    ASSERT_EQ(aacRunStage(cur, [&](AacBitReader& br) { return aacParseChannelStream(dec, br, 0); }), AAC_OK);
    ASSERT_EQ(aacRunStage(cur, [&](AacBitReader& br) { return aacParseSpectrum(dec, br, 0); }), AAC_OK);
    EXPECT_EQ(d.state()->coef[0][0], 4096 + 0x5A5);
    EXPECT_LE(d.state()->coef[0][0], 8191);
    for (int k = 1; k < 1024; ++k)
        ASSERT_EQ(d.state()->coef[0][k], 0);
}

TEST(AacParse, ShortWindowCoverageOtherThan1024IsRefused)
{
    aactest::Decoder d;
    AacState* st = d.state();
    st->commonWindow = 0;
    AacIcsInfo& ics = aactest::setIcs(st, kIdx, AAC_EIGHT_SHORT, 2);
    ics.numWindowGroups = 2;
    ics.windowGroupLength[0] = 3;
    // Together with the 3 above this covers 7 * 128 = 896 lines instead of 1024.
    ics.windowGroupLength[1] = 4; // 7 windows
    // Fills the spectrum with a marker, which shows that the refusal comes before any clearing or
    // writing.
    for (int k = 0; k < 1024; ++k)
        st->coef[0][k] = 9;
    const uint8_t zeros[64] = {};
    AacBitReader br(zeros, sizeof(zeros));
    EXPECT_EQ(aacParseSpectrum(d.dec(), br, 0), int32_t(0x81000017u));
    for (int k = 0; k < 1024; ++k)
        ASSERT_EQ(st->coef[0][k], 9); // nothing written
}
