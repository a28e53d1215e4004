// Private item roles: one number per name for the whole run, from any thread.
#include "app/model/ItemRoles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

using Tarvik::customItemRole;

// The test expects consecutive numbers, so no other new name may be requested between the first
// two calls.
TEST(ItemRolesTest, SameNameKeepsItsNumberAndNewNamesCountUp)
{
    const int first = customItemRole("ItemRolesTest.first");
    const int second = customItemRole("ItemRolesTest.second");
    EXPECT_GT(first, 1024);
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(customItemRole("ItemRolesTest.first"), first);
    // The name is put together at run time and so lies at another address than the literal: the
    // lookup has to compare the text, not the pointer.
    EXPECT_EQ(customItemRole(std::string("ItemRolesTest.sec").append("ond").c_str()), second);
}

TEST(ItemRolesTest, ConcurrentFirstRequestsGetOneDistinctNumberPerName)
{
    constexpr int kNames = 500;
    constexpr int kThreads = 8;
    std::vector<std::string> names;
    for (int i = 0; i < kNames; ++i)
        names.push_back("ItemRolesTest.concurrent." + std::to_string(i));

    // Every inner vector has its full size before the threads start and is written by one thread,
    // so the results need no lock.
    std::vector<std::vector<int>> results(kThreads, std::vector<int>(kNames, 0));
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            std::vector<int> order(kNames);
            for (int i = 0; i < kNames; ++i)
                order[i] = i;
            // Seeds 1 to 8 give the threads different but repeatable orders, so they race for
            // first requests all over the list.
            std::shuffle(order.begin(), order.end(), std::mt19937(static_cast<unsigned>(t + 1)));
            for (int i : order)
                results[t][i] = customItemRole(names[i].c_str());
        });
    }
    for (std::thread& thread : threads)
        thread.join();

    std::set<int> distinct;
    for (int i = 0; i < kNames; ++i) {
        for (int t = 1; t < kThreads; ++t)
            ASSERT_EQ(results[t][i], results[0][i]) << names[i];
        EXPECT_GT(results[0][i], 1024);
        distinct.insert(results[0][i]);
    }
    // The set drops duplicates: 500 entries mean that no two names share a number.
    EXPECT_EQ(distinct.size(), static_cast<size_t>(kNames));
}
