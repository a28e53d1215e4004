#include "tests/core/core_test_environment.h"

#include <stdlib.h>

#include <filesystem>
#include <string>

namespace {

// Made during static initialisation, before main() builds the application object.
struct TemporaryHome
{
    TemporaryHome()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "calidrex-core-tests-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        path = pattern;
        ::setenv("HOME", path.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (path + "/config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (path + "/data").c_str(), 1);
        ::setenv("XDG_CACHE_HOME", (path + "/cache").c_str(), 1);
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
