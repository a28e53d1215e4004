// Write, read, skip and frame-head search on a small byte ring, checked step by step against
// a plain model (a byte string with absolute positions and a brute-force search).
#include "rvplayModule/stream/zelStreamParser/byteInParser/ByteRing.h"
#include "rvplayModule/stream/zelStreamParser/byteInParser/FrameHeadSearch.h"

#include "tests/support/rv_fixture/fuzz_support.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {


// Positions are absolute and keep growing as bytes pass through, so write - read equals
// bytes.size() after each step, and the byte at index k of bytes has position read + k.
struct Model {
    std::string bytes;   // readable bytes
    uint64_t read = 0;
    uint64_t write = 0;
    uint64_t capacity = 0;
};

void check(bool ok)
{
    if (!ok)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    rvfuzz::silenceQtLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace OndraSDK;
    ByteRing ring(1);
    const std::vector<uint8_t> head{'H', 'M', 'H', 'F'};
    FrameHeadSearcher searcher(head);
    Model m;
    // Taken from the ring instead of assuming the 1 passed in, because the expected count of a
    // write depends on the real capacity.
    m.capacity = ring.capacity();
    size_t i = 0;
    // Yields 0 once the input is used up, so a step cut short still runs with zeros for the bytes
    // it lacks.
    auto next = [&]() -> uint32_t { return i < size ? data[i++] : 0; };
    while (i < size) {
        const uint32_t op = next();
        const uint32_t arg = next() | (next() << 8);
        switch (op % 5) {
        case 0: {   // write `arg` bytes taken from the input (repeated)
            std::string chunk;
            // The chunk starts at the current input position and wraps round, without consuming
            // anything: with size 10 and i = 3 it takes data[3] to data[9], then data[0]. The same
            // bytes are read again as later steps.
            for (uint32_t k = 0; k < arg % 1500; ++k)
                chunk.push_back(char(size > 0 ? data[(i + k) % size] : 0));
            // A write to an empty ring restarts both positions at 0, even when the chunk itself is
            // empty.
            if (m.bytes.empty() && m.write != 0)
                m.read = m.write = 0;
            // A write that does not fit is cut, not refused: with 100 bytes free, a 300-byte chunk
            // gives n = 100 and only its first 100 bytes are kept.
            const uint64_t n = std::min<uint64_t>(chunk.size(), m.capacity - m.bytes.size());
            check(ring.write(reinterpret_cast<const uint8_t*>(chunk.data()), chunk.size()) == n);
            m.bytes += chunk.substr(0, size_t(n));
            m.write += n;
            break;
        }
        case 1: {
            std::vector<uint8_t> out(arg % 1500);
            const uint64_t n = ring.read(out.data(), out.size());
            check(n == std::min<uint64_t>(out.size(), m.bytes.size()));
            check(std::string(out.begin(), out.begin() + long(n)) == m.bytes.substr(0, size_t(n)));
            m.bytes.erase(0, size_t(n));
            m.read += n;
            break;
        }
        case 2: {
            const uint64_t to = m.read + arg % 1200;
            ring.skip(to);
            // A skip stops at the write position and does nothing on an empty ring. With read 100,
            // write 150 and to 400, the target is 150 and the ring ends up empty.
            if (!m.bytes.empty() && m.read < to) {
                const uint64_t target = std::min(to, m.write);
                m.bytes.erase(0, size_t(target - m.read));
                m.read = target;
            }
            break;
        }
        case 3: {
            const FrameHeadHit hit = findFrameHead(ring, searcher);
            int64_t expected = -1;
            // The comparison is strict: a head that is the only thing in the ring is not reported
            // until a fifth byte follows it.
            if (m.bytes.size() > head.size()) {
                const size_t at = m.bytes.find("HMHF");
                expected = at == std::string::npos ? -1 : int64_t(m.read + at);
            }
            check(hit.position == expected);
            // The last three bytes may begin a head whose remainder is still to be written, so the
            // next search has to start there.
            if (hit.position < 0 && m.bytes.size() > head.size())
                check(hit.resume == m.write - 3);
            break;
        }
        default:
            // An odd arg moves both positions forward by arg MiB and leaves the readable bytes as
            // they are; arg 4097 alone passes the 32-bit range.
            if (arg & 1)
                ring.setPositionsForTest(m.read + (uint64_t(arg) << 20));
            if (arg & 1)
                m.read += uint64_t(arg) << 20, m.write = m.read + m.bytes.size();
            break;
        }
        check(ring.readable() == m.bytes.size() && ring.readPosition() == m.read && ring.writePosition() == m.write);
    }
    return 0;
}
