// Every test of the suite runs against a pool of exactly two workers, created before the
// first test (the pool is one per process and keeps its first size).
#include "parallel/OndraParallel.h"

#include <gtest/gtest.h>

namespace {

class TwoWorkerPool : public ::testing::Environment {
public:
    void SetUp() override { Xerolin::Utils::Parallel::init(2); }
};

const auto* const kPool = ::testing::AddGlobalTestEnvironment(new TwoWorkerPool);

} // namespace
