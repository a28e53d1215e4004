#include "tests/core/core_test_environment.h"
#include "tests/fixtures/core_test_threads.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Made during static initialisation, before main() builds the application object.
struct TemporaryHome
{
    TemporaryHome() : path(CoreFixtures::makeTemporaryHome("calidrex-core-tests"))
    {
        if (path.empty())
            std::abort();
    }
    ~TemporaryHome()
    {
        std::error_code error;
        std::filesystem::remove_all(path, error);
    }
    std::string path;
};

TemporaryHome g_home;

} // namespace

namespace CoreTestEnvironment {

QString home()
{
    return QString::fromStdString(g_home.path);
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
