// Bitstream syntax of the AAC decoder: ADTS and ADIF headers, program configuration,
// syntax elements, channel side information and the quantised spectrum.
#include "engine/aac/aac_internal.h"
#include "engine/aac/aac_tables.h"

#include <cstring>

namespace {

// Turns the bits of an AAC stream into decoder state, from the transport headers down to the
// quantised coefficients of a channel. aacParseAdtsHeader or aacParseAdifHeader sets the sampling
// index that the band tables are looked up with, aacParseSyntaxElement then reads an element's
// opening, and aacParseChannelStream followed by aacParseSpectrum reads one channel. The steps
// share one bit reader, so each must consume exactly its own bits or the later ones misread. They
// hand results on through AacState: codebooks chosen by the section data steer the scale factors
// and the spectrum, and the window layout fixes how both are indexed.
inline int32_t signExtend(uint32_t v, int bits)
{
    const uint32_t m = 1u << (bits - 1);
    return int32_t((v ^ m) - m);
}

// Canonical Huffman lookup on a left-aligned 32-bit word; returns the code length. The
// codes of length L are the words below limit[L - 1] not taken by shorter codes.
inline int huffDecode(const AacHuffBook& book, uint32_t word, uint32_t* symbol)
{
    // The top eight bits give a length to start from, so the loop skips shorter lengths that
    // cannot match. The length stops at maxLength, so a word that matches no code still ends the
    // search and consumes bits.
    int len = book.startLength[word >> 24];
    while (len < book.maxLength && word >= book.limit[len - 1])
        ++len;
    *symbol = book.symbols[book.base[len - 1] + int32_t(word >> (32 - len))];
    return len;
}

// Decodes one spectral code word with its sign bits (and book-11 escapes). Kind 4: books
// 1-4 (four values); 2: books 5-10; 11: book 11 (two values each).
template <int Kind>
__attribute__((always_inline)) inline int32_t decodeTuple(AacBitReader& br, const AacHuffBook& hb,
                                                          int32_t* vals)
{
    // Peeking leaves the position alone; the code and its sign bits are skipped together once both
    // lengths are known.
    const uint32_t word = br.peek(32);
    uint32_t sym = 0;
    const int len = huffDecode(hb, word, &sym);
    constexpr int n = Kind == 4 ? 4 : 2;
    int nsign;
    // The symbol packs the values in its low bits and the number of sign bits above them. Fields
    // are sign-extended, so a 3-bit 7 becomes (7 ^ 4) - 4 = -1; with a sign count of zero the
    // values are used as they stand.
    if (Kind == 4) {
        nsign = int(sym >> 12) & 7;
        vals[0] = signExtend((sym >> 9) & 7, 3);
        vals[1] = signExtend((sym >> 6) & 7, 3);
        vals[2] = signExtend((sym >> 3) & 7, 3);
        vals[3] = signExtend(sym & 7, 3);
    } else if (Kind == 2) {
        nsign = int(sym >> 10) & 3;
        vals[0] = signExtend((sym >> 5) & 31, 5);
        vals[1] = signExtend(sym & 31, 5);
    } else {
        nsign = int(sym >> 12) & 3;
        vals[0] = signExtend((sym >> 6) & 63, 6);
        vals[1] = signExtend(sym & 63, 6);
    }
    // Sign bits follow the code in the peeked word, one per nonzero value (1 = negative).
    bool negative[4] = {false, false, false, false};
    if (nsign) {
        uint32_t signs = word << len;
        for (int i = 0; i < n; ++i) {
            if (vals[i]) {
                negative[i] = (signs & 0x80000000u) != 0;
                signs <<= 1;
            }
        }
    }
    // The signs must be skipped before any escape is read, because escape bits come after the
    // signs of both values.
    br.skip(uint64_t(len + nsign));
    if (Kind == 11) {
        for (int i = 0; i < 2; ++i) {
            // 16 marks an escape. Each leading 1 bit adds one to a width that starts at 4: the
            // bits 1 1 0 give width 6, and the value is 64 plus the next six bits. Width 12 is the
            // largest, ending at 4096 + 4095 = 8191.
            if (vals[i] != 16)
                continue;
            uint32_t n2 = 4;
            while (br.readBit()) {
                if (++n2 > 12)
                    return AAC_ERR_SYNTAX_ELEMENT; // above 8191: never in a valid stream
            }
            vals[i] = int32_t((1u << n2) + br.read(n2));
        }
    }
    // Signs are applied last, since the escape test and the escape value work on magnitudes.
    for (int i = 0; i < n; ++i)
        if (negative[i])
            vals[i] = -vals[i];
    return AAC_OK;
}

// Reads the window layout that the later parsers index by. maxSfb is taken as coded, up to 15 for
// short windows and 63 otherwise; aacParseChannelStream compares it with the band table before
// section data is read.
void parseIcsInfo(AacState* st, AacIcsInfo& ics, AacBitReader& br)
{
    ics.reserved = uint8_t(br.readBit());
    ics.windowSequence = uint8_t(br.read(2));
    ics.windowShape = uint8_t(br.readBit());
    if (ics.windowSequence == AAC_EIGHT_SHORT) {
        ics.maxSfb = uint8_t(br.read(4));
        ics.sfGrouping = uint8_t(br.read(7));
        // Short blocks carry no prediction flag, so the one left by an earlier block is cleared.
        ics.predictorPresent = 0;
        ics.numWindowGroups = 1;
        ics.windowGroupLength[0] = 1;
        // Bit 6 speaks for window 1 and bit 0 for window 7; a set bit joins the window to the
        // group before it. 1100000 gives a group of three and five groups of one. The lengths add
        // up to eight for any pattern, since one window is there at the start and each bit adds
        // one.
        for (int bit = 6; bit >= 0; --bit) {
            if (ics.sfGrouping & (1u << bit))
                ics.windowGroupLength[ics.numWindowGroups - 1]++;
            else
                ics.windowGroupLength[ics.numWindowGroups++] = 1;
        }
    } else {
        ics.maxSfb = uint8_t(br.read(6));
        ics.predictorPresent = uint8_t(br.readBit());
        if (ics.predictorPresent) {
            ics.predictorReset = uint8_t(br.readBit());
            if (ics.predictorReset)
                ics.predictorResetGroup = uint8_t(br.read(5));
            // Only bands below the limit for the sampling rate have a flag in the stream, so
            // reading maxSfb flags regardless would shift everything after them.
            int n = ics.maxSfb;
            const int lim = kAacPredSfbMax[st->samplingIndex];
            if (n > lim)
                n = lim;
            for (int b = 0; b < n; ++b)
                ics.predictionUsed[b] = uint8_t(br.readBit());
        }
        ics.numWindowGroups = 1;
        ics.windowGroupLength[0] = 1;
    }
}

// Fills the codebook of each band, group after group, so that the entry for band b of group g is
// at g * maxSfb + b. Scale factors, the spectrum parsers and the later stages rely on this index.
int32_t parseSectionData(AacState* st, const AacIcsInfo& ics, AacBitReader& br, int ch)
{
    const bool isShort = ics.windowSequence == AAC_EIGHT_SHORT;
    const uint32_t lenBits = isShort ? 3 : 5;
    const uint32_t escape = isShort ? 7 : 31;
    uint8_t* cb = st->sfbCodebook[ch];
    int index = 0;
    for (int g = 0; g < ics.numWindowGroups; ++g) {
        int band = 0;
        while (band < ics.maxSfb) {
            const uint8_t book = uint8_t(br.read(4));
            int len = 0;
            uint32_t inc;
            // A length field with all bits set means that another follows. In a long block, 31
            // then 4 makes 35 bands, and exactly 31 bands need 31 then 0. The sum is checked at
            // every step, before anything is written, so a section cannot run past its group.
            do {
                inc = br.read(lenBits);
                len += int(inc);
                if (band + len > ics.maxSfb)
                    return AAC_ERR_CHANNEL_DATA;
            } while (inc == escape);
            // A section of length zero is accepted but does not advance band. Without this test
            // the loop could go on forever once the data has run out.
            if (len == 0 && br.exhausted())
                return AAC_ERR_CHANNEL_DATA;
            for (int i = 0; i < len; ++i)
                cb[index++] = book;
            band += len;
        }
    }
    return AAC_OK;
}

// Scale factors are coded as differences, with three separate running values: spectral gain,
// intensity position and noise level. A band changes only the value of its own kind, so a noise
// band between two spectral bands leaves the gain chain alone. Needs the codebooks from
// parseSectionData of the same block.
void parseScaleFactors(AacState* st, const AacIcsInfo& ics, AacBitReader& br, int ch,
                       int32_t globalGain)
{
    const uint8_t* cb = st->sfbCodebook[ch];
    int16_t* sf = st->scaleFactors[ch];
    int32_t value = globalGain;
    int32_t position = 0;
    int32_t noise = globalGain - 346;
    bool firstNoise = true;
    const int total = ics.numWindowGroups * ics.maxSfb;
    for (int i = 0; i < total; ++i) {
        const int book = cb[i];
        // Nothing is read for these bands, so they must be skipped here exactly as they are in the
        // stream.
        if (book == 0 || book == 12) {
            sf[i] = 0;
        } else if (book == 13) {
            // The first noise band of the channel has a plain 9-bit value instead of a
            // Huffman-coded difference. With gain 200 and a field of 300 the level is 200 - 346 +
            // 300 = 154; later noise bands add differences to that.
            if (firstNoise) {
                noise += int32_t(br.read(9));
                firstNoise = false;
            } else {
                noise += aacDecodeScaleFactorDiff(br);
            }
            sf[i] = int16_t(noise);
        } else if (book == 14 || book == 15) {
            position += aacDecodeScaleFactorDiff(br);
            sf[i] = int16_t(position);
        } else {
            value += aacDecodeScaleFactorDiff(br);
            sf[i] = int16_t(value);
        }
    }
}

void parsePulseData(AacPulseData& p, AacBitReader& br)
{
    // One to four pulses, which is what pulsePos in parseLongSpectrum has room for. Each offset
    // counts from the previous pulse, the first from the start of band startSfb.
    p.count = uint8_t(br.read(2) + 1);
    p.startSfb = uint8_t(br.read(6));
    for (int i = 0; i < p.count; ++i) {
        p.offset[i] = uint8_t(br.read(5));
        p.amplitude[i] = uint8_t(br.read(4));
    }
}

// TNS filters of one channel. Lengths, orders, directions and coefficients go into one
// running list; data whose coefficients would not fit the list is refused unwritten.
int32_t parseTnsData(AacTnsData& t, const AacIcsInfo& ics, AacBitReader& br)
{
    const bool isShort = ics.windowSequence == AAC_EIGHT_SHORT;
    const int windows = isShort ? 8 : 1;
    // Both counters run on across windows. aacStageTns walks the lists in the same order, so the
    // two loops have to advance alike.
    int filter = 0;
    int coefUsed = 0;
    for (int w = 0; w < windows; ++w) {
        const int nf = int(br.read(isShort ? 1 : 2));
        // Stored even when zero, so that a count from an earlier block does not survive for this
        // window.
        t.numFilters[w] = uint8_t(nf);
        if (!nf)
            continue;
        const int res = int(br.readBit()) + 3;
        t.coefRes[w] = uint8_t(res);
        for (int f = 0; f < nf; ++f, ++filter) {
            t.length[filter] = uint8_t(br.read(isShort ? 4 : 6));
            const int order = int(br.read(isShort ? 3 : 5));
            t.order[filter] = uint8_t(order);
            // A filter of order zero has no direction, compression or coefficient bits, but it
            // keeps its slot because its length still moves the band boundary for the next filter.
            if (!order)
                continue;
            if (coefUsed + order > kAacTnsCoefEntries)
                return AAC_ERR_SYNTAX_ELEMENT;
            t.direction[filter] = uint8_t(br.readBit());
            const int compress = int(br.readBit());
            // Compression drops one bit, so coefficients have 2 to 4 bits. Sign extension from the
            // real width keeps small values equal in every form: 2-bit 11 and 4-bit 1111 both
            // become -1, and aacTnsLpc can use one table per resolution.
            const int bits = res - compress;
            for (int k = 0; k < order; ++k)
                t.coef[coefUsed++] = int8_t(signExtend(br.read(uint32_t(bits)), bits));
        }
    }
    return AAC_OK;
}

// Reads up to three bands of gain adjustments, at most seven per window. How many windows there
// are and how wide a location is depend on the window sequence, so a wrong row would leave the
// reader at the wrong bit.
void parseGainControl(AacGainControlData& gc, const AacIcsInfo& ics, AacBitReader& br)
{
    // (windows, location bits of window 0, location bits of the others) by window sequence
    static constexpr uint8_t kLayout[4][3] = {{1, 5, 5}, {2, 4, 2}, {8, 2, 2}, {2, 4, 5}};
    static_assert(sizeof(kLayout[0]) == 3 && kAacGainWindows >= 8, "gain-control windows");
    const uint8_t* lay = kLayout[ics.windowSequence & 3];
    gc.maxBand = uint8_t(br.read(2));
    for (int band = 1; band <= gc.maxBand; ++band) {
        for (int w = 0; w < lay[0]; ++w) {
            const int n = int(br.read(3));
            gc.adjustments[band - 1][w] = uint8_t(n);
            for (int k = 0; k < n; ++k) {
                gc.level[band - 1][w][k] = uint8_t(br.read(4));
                gc.location[band - 1][w][k] = uint8_t(br.read(w == 0 ? lay[1] : lay[2]));
            }
        }
    }
}

// Decodes the values of one band (width values) with the band's codebook into dst.
int32_t decodeBand(AacBitReader& br, int book, int32_t* dst, int width)
{
    // These books have no code words in the stream. The band is cleared so that values from the
    // previous block do not stay behind.
    if (book == 0 || book > 11) {
        std::memset(dst, 0, size_t(width) * sizeof(int32_t));
        return AAC_OK;
    }
    const AacHuffBook& hb = kAacSpectralBooks[book - 1];
    // The status of the two simpler kinds is dropped because only an escape can fail. Tuples are
    // written whole, so width has to be a multiple of 4 for books 1 to 4 and of 2 for the rest.
    if (book <= 4) {
        for (int k = 0; k < width; k += 4)
            decodeTuple<4>(br, hb, dst + k);
    } else if (book <= 10) {
        for (int k = 0; k < width; k += 2)
            decodeTuple<2>(br, hb, dst + k);
    } else {
        for (int k = 0; k < width; k += 2) {
            const int32_t s = decodeTuple<11>(br, hb, dst + k);
            if (s != AAC_OK)
                return s;
        }
    }
    return AAC_OK;
}

// Decodes one 1024-line spectrum in band order, then adds the pulses. Pulse positions are worked
// out and checked first, so a bad one is refused before any coefficient is written.
int32_t parseLongSpectrum(AacState* st, const AacIcsInfo& ics, AacBitReader& br, int ch)
{
    const AacSwbTable& swb = kAacSwbLong[st->samplingIndex];
    const AacPulseData& pulse = st->pulse[ch];
    int32_t* coef = st->coef[ch];
    if (ics.maxSfb > swb.bands)
        return AAC_ERR_CHANNEL_DATA;
    int pulsePos[4] = {0, 0, 0, 0};
    if (pulse.present) {
        if (pulse.startSfb >= swb.bands)
            return AAC_ERR_CHANNEL_DATA;
        // Offsets accumulate: a band starting at 40 with offsets 3 and 5 puts pulses at 43 and 48.
        int pos = swb.offset[pulse.startSfb];
        for (int i = 0; i < pulse.count; ++i) {
            pos += pulse.offset[i];
            if (pos >= 1024)
                return AAC_ERR_CHANNEL_DATA;
            pulsePos[i] = pos;
        }
    }
    const uint8_t* cb = st->sfbCodebook[ch];
    for (int b = 0; b < ics.maxSfb; ++b) {
        const int32_t s = decodeBand(br, cb[b], coef + swb.offset[b],
                                     swb.offset[b + 1] - swb.offset[b]);
        if (s != AAC_OK)
            return s;
    }
    // The part above the last coded band is cleared before the pulses are added, because a pulse
    // may land there and would otherwise be wiped out.
    const int end = swb.offset[ics.maxSfb];
    std::memset(coef + end, 0, size_t(1024 - end) * sizeof(int32_t));
    if (pulse.present) {
        for (int i = 0; i < pulse.count; ++i) {
            int32_t& c = coef[pulsePos[i]];
            // A pulse moves a value away from zero, and zero counts as negative: amplitude 3 turns
            // 5 into 8, -5 into -8 and 0 into -3.
            c = c > 0 ? c + pulse.amplitude[i] : c - pulse.amplitude[i];
        }
    }
    return AAC_OK;
}

// Within a group the stream goes band by band, with all windows of the group for one band before
// the next band. Coefficients are stored window by window, 128 apiece, so the reordering happens
// while decoding.
int32_t parseShortSpectrum(AacState* st, const AacIcsInfo& ics, AacBitReader& br, int ch)
{
    const AacSwbTable& swb = kAacSwbShort[st->samplingIndex];
    if (ics.maxSfb > swb.bands)
        return AAC_ERR_CHANNEL_DATA;
    int windows = 0;
    for (int g = 0; g < ics.numWindowGroups; ++g)
        windows += ics.windowGroupLength[g];
    // The groups must cover exactly eight windows, otherwise the writes below would leave part of
    // the 1024 values stale or go beyond them.
    if (windows * 128 != 1024)
        return AAC_ERR_CHANNEL_DATA;
    int32_t* coef = st->coef[ch];
    const uint8_t* cb = st->sfbCodebook[ch];
    const int end = swb.offset[ics.maxSfb];
    int win = 0;
    for (int g = 0; g < ics.numWindowGroups; ++g) {
        const int len = ics.windowGroupLength[g];
        for (int b = 0; b < ics.maxSfb; ++b) {
            const int width = swb.offset[b + 1] - swb.offset[b];
            for (int w = 0; w < len; ++w) {
                // The windows of a group share one codebook per band. If group 1 starts at window
                // 3, its second window is written from 4 * 128 plus the band offset.
                const int32_t s = decodeBand(br, cb[g * ics.maxSfb + b],
                                             coef + (win + w) * 128 + swb.offset[b], width);
                if (s != AAC_OK)
                    return s;
            }
        }
        for (int w = 0; w < len; ++w)
            std::memset(coef + (win + w) * 128 + end, 0, size_t(128 - end) * sizeof(int32_t));
        win += len;
    }
    return AAC_OK;
}

} // namespace

// With a common window only ics[0] is filled, so ics[1] may still describe an earlier block. Code
// that needs the layout of a channel should ask here instead of reading ics[ch].
const AacIcsInfo& aacIcsFor(const AacState* st, int ch)
{
    return st->commonWindow ? st->ics[0] : st->ics[ch];
}

int32_t aacDecodeScaleFactorDiff(AacBitReader& br)
{
    uint32_t sym = 60;
    const int len = huffDecode(kAacScaleFactorBook, br.peek(32), &sym);
    br.skip(uint64_t(len));
    // Symbols are stored shifted by 60: symbol 60 means no change and symbol 57 means -3.
    return int32_t(sym) - 60;
}

// Decodes a single code word. The book must be 1 to 11, as book - 1 indexes the table, and vals
// needs room for four values with books 1 to 4 and two with the others.
int32_t aacDecodeSpectralValues(AacBitReader& br, int book, int32_t* vals)
{
    if (book <= 4)
        return decodeTuple<4>(br, kAacSpectralBooks[book - 1], vals);
    if (book <= 10)
        return decodeTuple<2>(br, kAacSpectralBooks[book - 1], vals);
    return decodeTuple<11>(br, kAacSpectralBooks[book - 1], vals);
}

// Reads the fixed and variable header fields, then decides whether the stream is supported. The
// adts fields in the state are overwritten even when the header is refused, while the public
// fields of dec change only on success.
int32_t aacParseAdtsHeader(AacDecoder* dec, AacBitReader& br)
{
    AacState* st = dec->state;
    if (br.read(12) != 0xFFF)
        return AAC_ERR_ADTS_HEADER;
    st->adtsId = uint8_t(br.readBit());
    st->adtsLayer = uint8_t(br.read(2));
    st->adtsProtectionAbsent = uint8_t(br.readBit());
    st->adtsProfile = uint8_t(br.read(2));
    st->adtsSamplingIndex = uint8_t(br.read(4));
    st->adtsPrivateBit = uint8_t(br.readBit());
    st->adtsChannelConfig = uint8_t(br.read(3));
    st->adtsOriginalCopy = uint8_t(br.readBit());
    st->adtsHome = uint8_t(br.readBit());
    st->adtsCopyrightIdBit = uint8_t(br.readBit());
    st->adtsCopyrightIdStart = uint8_t(br.readBit());
    st->adtsFrameLength = int32_t(br.read(13));
    st->adtsBufferFullness = int32_t(br.read(11));
    st->adtsNumRawDataBlocks = uint8_t(br.read(2) + 1);
    if (!st->adtsProtectionAbsent)
        st->adtsCrcWord = int32_t(br.read(16));
    // The fields add up to 56 bits, or 72 with the checksum word, so a header that starts on a
    // byte boundary already ends on one.
    br.byteAlign();
    if (st->adtsLayer != 0 || st->adtsProfile != 1 || st->adtsSamplingIndex >= 12 ||
        st->adtsChannelConfig >= 8)
        return AAC_ERR_ADTS_HEADER;
    st->samplingIndex = st->adtsSamplingIndex;
    // With implicitMapping set, the channel count already in the state is kept and the header's
    // configuration is ignored.
    if (!st->implicitMapping)
        st->channelCount = kAacChannelMap[st->adtsChannelConfig];
    // -1 stands for no element yet, so the first one of the frame has no predecessor.
    dec->previousElementId = dec->currentElementId = dec->currentInstanceTag = -1;
    dec->bitRate = 0;
    dec->channels = st->channelCount;
    dec->sampleRate = kAacSampleRates[st->samplingIndex];
    dec->bandReplication = 0;
    dec->profile = st->adtsProfile;
    dec->adtsBlocksLeft = st->adtsNumRawDataBlocks;
    return AAC_OK;
}

// Fills p from the stream and does not judge the values; aacParseAdifHeader applies its own limits
// afterwards. The counts come first because they decide how many list entries follow.
int32_t aacParseProgramConfig(AacProgramConfig& p, AacBitReader& br)
{
    p.tag = uint8_t(br.read(4));
    p.profile = uint8_t(br.read(2));
    p.samplingIndex = uint8_t(br.read(4));
    p.numFront = uint8_t(br.read(4));
    p.numSide = uint8_t(br.read(4));
    p.numBack = uint8_t(br.read(4));
    p.numLfe = uint8_t(br.read(2));
    p.numAssoc = uint8_t(br.read(3));
    p.numCoupling = uint8_t(br.read(4));
    // Bit 4 holds the presence flag and the low bits the value, so zero means absent and 0x13
    // means present with value 3. The two fields below use the same form.
    p.monoMixdown = uint8_t(br.readBit() << 4);
    if (p.monoMixdown)
        p.monoMixdown |= uint8_t(br.read(4));
    p.stereoMixdown = uint8_t(br.readBit() << 4);
    if (p.stereoMixdown)
        p.stereoMixdown |= uint8_t(br.read(4));
    p.matrixMixdown = uint8_t(br.readBit() << 4);
    if (p.matrixMixdown)
        p.matrixMixdown |= uint8_t(br.read(2) << 1 | br.readBit());
    for (int i = 0; i < p.numFront; ++i)
        p.front[i] = uint8_t(br.readBit() << 4 | br.read(4));
    for (int i = 0; i < p.numSide; ++i)
        p.side[i] = uint8_t(br.readBit() << 4 | br.read(4));
    for (int i = 0; i < p.numBack; ++i)
        p.back[i] = uint8_t(br.readBit() << 4 | br.read(4));
    for (int i = 0; i < p.numLfe; ++i)
        p.lfe[i] = uint8_t(br.read(4));
    for (int i = 0; i < p.numAssoc; ++i)
        p.assoc[i] = uint8_t(br.read(4));
    for (int i = 0; i < p.numCoupling; ++i)
        p.coupling[i] = uint8_t(br.readBit() << 4 | br.read(4));
    br.byteAlign();
    br.skip(uint64_t(br.read(8)) * 8); // comment
    return AAC_OK;
}

// Accepts the stream only if all its configurations have profile 1, no coupling elements and the
// same sampling index. Channel count and sampling index reach the state after these checks, but
// the adif fields and the configurations are already overwritten by then.
int32_t aacParseAdifHeader(AacDecoder* dec, AacBitReader& br)
{
    AacState* st = dec->state;
    if (br.read(8) != 'A' || br.read(8) != 'D' || br.read(8) != 'I' || br.read(8) != 'F')
        return AAC_ERR_ADIF_HEADER;
    st->adifIdPresent = uint8_t(br.readBit());
    if (st->adifIdPresent)
        for (int i = 0; i < 9; ++i)
            st->adifId[i] = uint8_t(br.read(8));
    st->adifOriginalCopy = uint8_t(br.readBit());
    st->adifHome = uint8_t(br.readBit());
    st->adifBitstreamType = uint8_t(br.readBit());
    st->adifBitRate = int32_t(br.read(23));
    st->adifNumPce = uint8_t(br.read(4) + 1);
    int32_t channels = 0;
    int32_t samplingIndex = -1;
    for (int i = 0; i < st->adifNumPce; ++i) {
        // A buffer fullness precedes each configuration of a constant-rate stream.
        if (st->adifBitstreamType == 0)
            st->adifBufferFullness = int32_t(br.read(20));
        AacProgramConfig& p = st->pce[i];
        aacParseProgramConfig(p, br);
        // -1 records a refused configuration and sticks. The remaining ones are still parsed, and
        // the refusal comes after the loop.
        if (channels >= 0) {
            if (p.profile != 1 || p.numCoupling != 0) {
                channels = -1;
            } else {
                // Each element counts as one channel, and bit 4 of a front, side or back entry
                // adds a second for a pair. One single and one pair in front, a pair at the back
                // and an LFE make 4 + 2 = 6.
                channels += p.numFront + p.numSide + p.numBack + p.numLfe;
                for (int k = 0; k < p.numFront; ++k)
                    channels += (p.front[k] >> 4) & 1;
                for (int k = 0; k < p.numSide; ++k)
                    channels += (p.side[k] >> 4) & 1;
                for (int k = 0; k < p.numBack; ++k)
                    channels += (p.back[k] >> 4) & 1;
            }
        }
        if (i == 0)
            samplingIndex = p.samplingIndex;
        else if (samplingIndex != p.samplingIndex)
            samplingIndex = -1;
    }
    br.byteAlign();
    if (channels < 0 || samplingIndex < 0 || samplingIndex >= 12)
        return AAC_ERR_ADIF_HEADER;
    st->channelCount = channels;
    st->samplingIndex = samplingIndex;
    dec->previousElementId = dec->currentElementId = dec->currentInstanceTag = -1;
    dec->bitRate = 0;
    dec->channels = channels;
    dec->sampleRate = kAacSampleRates[samplingIndex];
    dec->bandReplication = 0;
    dec->profile = st->pce[0].profile;
    return AAC_OK;
}

// Reads the element id and what comes before the channel data. For channel elements the caller
// goes on with aacParseChannelStream; data, fill and configuration elements are consumed
// completely here.
int32_t aacParseSyntaxElement(AacDecoder* dec, AacBitReader& br)
{
    AacState* st = dec->state;
    const int id = int(br.read(3));
    dec->previousElementId = dec->currentElementId;
    dec->currentElementId = id;
    switch (id) {
    case AAC_ID_SCE:
    case AAC_ID_LFE:
        // The common-window flag describes the last channel element; it stays readable
        // after the block's END.
        st->commonWindow = 0;
        dec->currentInstanceTag = int32_t(br.read(4));
        break;
    case AAC_ID_CPE: {
        dec->currentInstanceTag = int32_t(br.read(4));
        st->commonWindow = int32_t(br.readBit());
        // A shared layout is read once, into ics[0], and aacParseChannelStream then skips its own.
        // Without it msMaskPresent keeps its old value, so users of the mask must check
        // commonWindow first.
        if (st->commonWindow) {
            AacIcsInfo& ics = st->ics[0];
            parseIcsInfo(st, ics, br);
            st->msMaskPresent = int32_t(br.read(2));
            if (st->msMaskPresent == 1) {
                // The bits are merged in with OR, so old ones have to go first. They are numbered
                // g * maxSfb + b like the codebooks; number 10 is bit 2 of byte 1.
                std::memset(st->msMaskBits, 0, sizeof(st->msMaskBits));
                int bit = 0;
                for (int g = 0; g < ics.numWindowGroups; ++g)
                    for (int b = 0; b < ics.maxSfb; ++b, ++bit)
                        if (br.readBit())
                            st->msMaskBits[bit >> 3] |= uint8_t(1u << (bit & 7));
            }
        }
        break;
    }
    case AAC_ID_CCE:
        break; // coupling is not supported: nothing more is read
    case AAC_ID_DSE: {
        dec->currentInstanceTag = int32_t(br.read(4));
        const uint32_t align = br.readBit();
        uint32_t count = br.read(8);
        // The second length byte is added to 255, so up to 510 bytes can follow and dseBuffer must
        // hold that many.
        if (count == 255)
            count += br.read(8);
        if (align)
            br.byteAlign();
        st->dseByteCount = int32_t(count);
        for (uint32_t i = 0; i < count; ++i)
            st->dseBuffer[i] = uint8_t(br.read(8));
        break;
    }
    case AAC_ID_PCE:
        return aacParseProgramConfig(st->pce[0], br);
    case AAC_ID_FIL: {
        uint32_t count = br.read(4);
        // The extension byte counts from 14: 15 followed by 1 is 15 bytes, and the largest count
        // is 15 + 255 - 1 = 269.
        if (count == 15)
            count += br.read(8) - 1;
        st->fillByteCount = int32_t(count);
        for (uint32_t i = 0; i < count; ++i)
            st->fillBuffer[i] = uint8_t(br.read(8));
        dec->fillData = st->fillBuffer;
        dec->fillByteCount = int32_t(count);
        dec->fillExtensionType = 0;
        dec->currentInstanceTag = -1;
        break;
    }
    default: // END
        break;
    }
    return AAC_OK;
}

// Reads the side information of one channel in stream order; aacParseSpectrum must follow for the
// same channel before the next channel's stream is read. An error returns at once, leaving the
// fields not yet reached as the previous block set them.
int32_t aacParseChannelStream(AacDecoder* dec, AacBitReader& br, int ch)
{
    AacState* st = dec->state;
    const int32_t globalGain = int32_t(br.read(8));
    if (!st->commonWindow)
        parseIcsInfo(st, st->ics[ch], br);
    const AacIcsInfo& ics = aacIcsFor(st, ch);
    const bool isShort = ics.windowSequence == AAC_EIGHT_SHORT;
    const int bands = isShort ? kAacSwbShort[st->samplingIndex].bands
                              : kAacSwbLong[st->samplingIndex].bands;
    // Checked before the section data, because maxSfb is later used as an index into the band
    // offsets.
    if (ics.maxSfb > bands)
        return AAC_ERR_CHANNEL_DATA;
    int32_t s = parseSectionData(st, ics, br, ch);
    if (s != AAC_OK)
        return s;
    parseScaleFactors(st, ics, br, ch, globalGain);
    AacPulseData& pulse = st->pulse[ch];
    pulse.present = uint8_t(br.readBit());
    if (pulse.present)
        parsePulseData(pulse, br);
    AacTnsData& tns = st->tns[ch];
    tns.present = uint8_t(br.readBit());
    if (tns.present) {
        s = parseTnsData(tns, ics, br);
        if (s != AAC_OK)
            return s;
    }
    AacGainControlData& gc = st->gainControl[ch];
    gc.present = uint8_t(br.readBit());
    if (gc.present)
        parseGainControl(gc, ics, br);
    dec->reorderNeeded[ch] = 0;
    // The flag is merged, not set, so a second channel without TNS does not clear what the first
    // one reported.
    dec->tnsUsed |= tns.present;
    return AAC_OK;
}

// Uses the layout, codebooks and pulses that aacParseChannelStream stored for this channel, so it
// must run after it.
int32_t aacParseSpectrum(AacDecoder* dec, AacBitReader& br, int ch)
{
    AacState* st = dec->state;
    const AacIcsInfo& ics = aacIcsFor(st, ch);
    if (ics.windowSequence == AAC_EIGHT_SHORT)
        return parseShortSpectrum(st, ics, br, ch);
    return parseLongSpectrum(st, ics, br, ch);
}
