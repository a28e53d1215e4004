#include "tests/core/core_test_environment.h"
#include "tests/fixtures/core_test_threads.h"

#include <cstdlib>

namespace {

// Made during static initialisation, before main() builds the application object; removed
// with everything in it when the program ends.
const CoreFixtures::TemporaryHome g_home("calidrex-core-tests");
const bool g_homeMade = g_home.path().empty() ? (std::abort(), false) : true;

} // namespace

namespace CoreTestEnvironment {

QString home()
{
    return QString::fromStdString(g_home.path());
}

QString dataHome()
{
    return home() + QStringLiteral("/data");
}

QString configHome()
{
    return home() + QStringLiteral("/config");
}

} // namespace CoreTestEnvironment
