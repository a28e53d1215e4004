// main() of the test programs without an application object of their own: a child process
// a test started runs its work (tests/fixtures/test_children.h), any other run the tests.
#include "tests/fixtures/test_children.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    TestChildren::runRequestedChild();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
