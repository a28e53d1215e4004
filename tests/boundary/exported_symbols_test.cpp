// The dynamic symbols of each shared library, as `nm -DC --defined-only` lists them, are
// exactly its allow-list in tests/boundary/exports/NAME.txt: a new export fails here until it
// is listed, and a listed export that disappears fails too.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>

namespace {

using Names = std::set<std::string>;

// The names (without address and type letter) that nm lists for a library.
Names exportedNames(const std::string& library, int* status)
{
    const std::string command = std::string(CALIDREX_NM) + " -DC --defined-only '" + library + "' 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    Names names;
    if (!pipe) {
        *status = -1;
        return names;
    }
    std::string output;
    char chunk[4096];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, pipe.get())) > 0)
        output.append(chunk, n);
    *status = pclose(pipe.release());
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        // "<address> <type> <name>"
        const size_t typeAt = line.find(' ');
        if (typeAt == std::string::npos || typeAt + 3 > line.size())
            continue;
        names.insert(line.substr(typeAt + 3));
    }
    return names;
}

// The allow-list: one name a line; empty lines and lines starting with '#' are skipped.
Names allowedNames(const std::string& path, bool* found)
{
    std::ifstream in(path);
    *found = bool(in);
    Names names;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] != '#')
            names.insert(line);
    }
    return names;
}

std::string joined(const Names& names)
{
    std::string text;
    for (const std::string& name : names)
        text += "  " + name + "\n";
    return text;
}

class ExportedSymbols : public ::testing::TestWithParam<const char*>
{
};

TEST_P(ExportedSymbols, AreExactlyTheAllowList)
{
    const std::string library = std::string(CALIDREX_BIN_DIR) + "/lib" + GetParam() + ".so";
    const std::string listPath = std::string(CALIDREX_SOURCE_DIR) + "/tests/boundary/exports/" + GetParam() + ".txt";
    int status = 0;
    const Names exported = exportedNames(library, &status);
    ASSERT_EQ(status, 0) << "nm failed on " << library;
    ASSERT_FALSE(exported.empty()) << library;
    bool found = false;
    const Names allowed = allowedNames(listPath, &found);
    ASSERT_TRUE(found) << listPath;

    Names extra, missing;
    for (const std::string& name : exported)
        if (!allowed.count(name))
            extra.insert(name);
    for (const std::string& name : allowed)
        if (!exported.count(name))
            missing.insert(name);
    EXPECT_TRUE(extra.empty()) << library << " exports names that " << listPath
                               << " does not list (hide them, or list them if they belong to the "
                                  "library's interface; the list is `nm -DC --defined-only LIB | cut -c20- | "
                                  "LC_ALL=C sort -u` below its two comment lines):\n"
                               << joined(extra);
    EXPECT_TRUE(missing.empty()) << listPath << " lists names that " << library << " no longer exports:\n"
                                 << joined(missing);
}

// Whatever the lists say, no library hands out the internals of the code it links in: the
// engine's test hook and decoder internals, the file-stream layer, the stand-ins' test
// controls, sanitizer bookkeeping or the type information of standard-library instances.
TEST_P(ExportedSymbols, HoldNoLinkedInInternals)
{
    const std::string library = std::string(CALIDREX_BIN_DIR) + "/lib" + GetParam() + ".so";
    int status = 0;
    const Names exported = exportedNames(library, &status);
    ASSERT_EQ(status, 0);
    for (const std::string& name : exported) {
        for (const char* internal : {"Offline_Pic_Install_", "plexa_jpgd::", "filestream::", "TestControl::",
                                     "_control::", "__odr_asan"})
            EXPECT_EQ(name.find(internal), std::string::npos) << library << ": " << name;
        for (const char* prefix : {"typeinfo for std::", "typeinfo name for std::", "vtable for std::"})
            EXPECT_NE(name.rfind(prefix, 0), 0u) << library << ": " << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Libraries, ExportedSymbols,
                         ::testing::Values("OndraJPEG", "OndraIA", "OndraRVP", "OndraRVR", "OndraParallel"));

} // namespace
