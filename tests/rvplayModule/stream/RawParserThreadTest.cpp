// One reader thread feeds the parser through the file input while another parses and takes
// packets: every frame comes once, in order (run under ThreadSanitizer by scripts/tsan).
#include "rvplayModule/include/RVPlayerLastError.h"
#include "rvplayModule/stream/zelStreamIO/fileIO/ZelFileIO.h"
#include "rvplayModule/stream/zelStreamParser/byteInParser/ZelRawParser.h"
#include "tests/support/rv_fixture/rv_fixture.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace OndraSDK;

namespace {
// Runs a reader thread that pushes file blocks into a small ring and a worker thread that cuts
// frames and takes packets, with the parser as the only link between them. Log messages are
// dropped by this handler meanwhile, and the previous one returns after both threads are joined.
// The stamps are then compared with the spec.
void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}
} // namespace

TEST(RawParserThreads, ReaderAndParserOnTheirOwnThreads)
{
    QTemporaryDir dir;
    rvfix::RvSpec spec;
    spec.width = 32;
    spec.height = 8;
    spec.frames = 10000;
    const std::string file = dir.filePath("threads.rv").toStdString();
    ASSERT_TRUE(rvfix::writeRv(file, spec));
    const QtMessageHandler previous = qInstallMessageHandler(quiet);

    ZelFileIO io;
    // 64 KiB takes one block of 48 KiB but not two, so the reader often has to wait for the
    // worker.
    ZelRawParser parser(64);
    parser.setDataConfig(std::make_shared<ZelRVDataConfig>());
    ASSERT_TRUE(io.openFile(file));
    ASSERT_TRUE(parser.setStreamIO(&io));

    std::atomic<bool> readerDone{false};
    std::thread reader([&] {
        while (true) {
            // A stale FramePoolFull would keep the reader looping at the end of the file.
            OndraRVP::setLastError(0);
            if (io.read(48 * 1024))
                continue;
            if (OndraRVP::lastError() == OndraRVP::PlayerError::FramePoolFull) {
                std::this_thread::yield();
                continue;
            }
            if (io.isEnd())
                break;
        }
        readerDone = true;
    });
    std::vector<uint32_t> stamps;
    std::thread worker([&] {
        // Ends a stalled run, which then fails on the packet count.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(5);
        while (std::chrono::steady_clock::now() < deadline) {
            const bool parsed = parser.parseStream();
            RVPacket p;
            while (parser.takePacket(p))
                stamps.push_back(p.headInfo.timeStamp);
            if (parser.parseState() == ParseState::Complete)
                break;
            if (!parsed)
                std::this_thread::yield();
        }
    });
    reader.join();
    worker.join();
    qInstallMessageHandler(previous);
    // Only the worker writes stamps, so reading them after the join needs no lock.
    EXPECT_TRUE(readerDone);
    ASSERT_EQ(stamps.size(), 10000u);
    for (uint32_t k = 0; k < stamps.size(); ++k)
        ASSERT_EQ(stamps[k], rvfix::frameTimeMs(spec, k)) << k;
}
