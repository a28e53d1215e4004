// The byte-block cache under eight threads (also run by the ThreadSanitizer build).
#include "core/cache/commonfreecache.h"
#include "platform/os/osservices.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <random>
#include <thread>
#include <vector>

// The threads share only the cache: each one reads, replaces and removes just the ids its own
// inserts returned.
TEST(CommonFreeCacheThreads, EightThreadsKeepTheInvariants)
{
    Os::TestControl::setFreeBytes(1ull << 30);
    QTemporaryDir dir;
    CommonFreeCache cache(1 << 20, 3 << 20);
    cache.setCachePath(dir.path());
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&cache, t] {
            // The seed is fixed per thread (thread 0 gets 1, thread 1 gets 7920), so each thread
            // repeats its own choices from run to run and only the interleaving varies.
            std::mt19937 random(static_cast<unsigned>(t) * 7919u + 1u);
            std::vector<int> mine;
            for (int step = 0; step < 400; ++step) {
                // One to 200 KiB. Two steps in five insert and one in five removes, so a thread
                // ends with roughly 80 blocks, far more than the sizes given to the constructor.
                const size_t size = 1024 * (1 + random() % 200);
                switch (random() % 5) {
                case 0:
                case 1:
                    mine.push_back(cache.insert(std::vector<uint8_t>(size, uint8_t(t))));
                    break;
                case 2:
                    if (!mine.empty()) {
                        std::vector<uint8_t> out;
                        cache.getResource(mine[random() % mine.size()], out);
                    }
                    break;
                case 3:
                    if (!mine.empty()) {
                        std::vector<uint8_t> out;
                        cache.copyResource(mine[random() % mine.size()], out);
                        std::vector<uint8_t> fresh(size, uint8_t(t));
                        // The index is drawn again, so the block replaced may differ from the one
                        // just copied, and its size usually changes too.
                        cache.replace(mine[random() % mine.size()], fresh);
                    }
                    break;
                default:
                    if (!mine.empty()) {
                        cache.remove(mine.back());
                        mine.pop_back();
                    }
                    break;
                }
            }
        });
    // The threads hold a reference to the local cache, and the two checks below need it at rest,
    // so all of them are joined first.
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_TRUE(cache.mapsAreDisjoint());
    EXPECT_EQ(cache.memoryBytes(), cache.sumOfMemoryBlocks());
    Os::TestControl::clearFreeBytes();
}
