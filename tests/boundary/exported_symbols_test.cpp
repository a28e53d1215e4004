// The dynamic symbols of each shared library, as `nm -DC --defined-only` lists them, are
// exactly its allow-list in tests/boundary/exports/NAME.txt: a new export fails here until it
// is listed, and a listed export that disappears fails too.
//
// Weak template instances (type W, a '<' in the name: the library's own function templates,
// emitted out of line wherever the compiler chooses, so they vary with the optimisation
// level) are not listed; they only have to belong to the library's namespaces. The list is
//   nm -DC --defined-only LIB | grep -v '^[0-9a-f]* W .*<' | cut -c20- | LC_ALL=C sort -u
// below its two comment lines. A name after "? " may be exported or not, as the compiler
// chooses: the vtable of an abstract interface whose constructors are inline and protected is
// emitted only where an inlined constructor is left storing it (clang leaves it, g++ does
// not); no caller needs it, while the interface's type information is needed and listed.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Names = std::set<std::string>;

struct Exports
{
    Names listed;             // every name but the weak template instances
    Names templateInstances;  // weak template instances
};

// What nm lists for a library, split as above.
Exports exportedNames(const std::string& library, int* status)
{
    const std::string command = std::string(CALIDREX_NM) + " -DC --defined-only '" + library + "' 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    Exports exports;
    if (!pipe) {
        *status = -1;
        return exports;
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
        const std::string name = line.substr(typeAt + 3);
        if (line[typeAt + 1] == 'W' && name.find('<') != std::string::npos)
            exports.templateInstances.insert(name);
        else
            exports.listed.insert(name);
    }
    return exports;
}

// The allow-list: one name a line, a name the library may leave out after "? "; empty lines
// and lines starting with '#' are skipped.
Names allowedNames(const std::string& path, bool* found, Names* optional)
{
    std::ifstream in(path);
    *found = bool(in);
    Names names;
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("? ", 0) == 0)
            optional->insert(line.substr(2));
        else if (!line.empty() && line[0] != '#')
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

struct Library
{
    const char* name;
    std::vector<std::string> namespaces;   // as they appear in demangled names
};

void PrintTo(const Library& library, std::ostream* out)
{
    *out << library.name;
}

std::string libraryPath(const Library& library)
{
    return std::string(CALIDREX_BIN_DIR) + "/lib" + library.name + ".so";
}

class ExportedSymbols : public ::testing::TestWithParam<Library>
{
};

TEST_P(ExportedSymbols, AreExactlyTheAllowList)
{
    const std::string library = libraryPath(GetParam());
    const std::string listPath = std::string(CALIDREX_SOURCE_DIR) + "/tests/boundary/exports/" + GetParam().name + ".txt";
    int status = 0;
    const Exports exported = exportedNames(library, &status);
    ASSERT_EQ(status, 0) << "nm failed on " << library;
    ASSERT_FALSE(exported.listed.empty()) << library;
    bool found = false;
    Names optional;
    const Names allowed = allowedNames(listPath, &found, &optional);
    ASSERT_TRUE(found) << listPath;

    Names extra, missing;
    for (const std::string& name : exported.listed)
        if (!allowed.count(name) && !optional.count(name))
            extra.insert(name);
    for (const std::string& name : allowed)
        if (!exported.listed.count(name))
            missing.insert(name);
    EXPECT_TRUE(extra.empty()) << library << " exports names that " << listPath
                               << " does not list (hide them, or list them if they belong to the "
                                  "library's interface; the head of "
                               << __FILE__ << " says how the list is made):\n"
                               << joined(extra);
    EXPECT_TRUE(missing.empty()) << listPath << " lists names that " << library << " no longer exports:\n"
                                 << joined(missing);
}

// Whatever the lists say, no library hands out the internals of the code it links in: the
// engine's test hook and decoder internals, the file-stream layer, the stand-ins' test
// controls, sanitizer bookkeeping or the type information of standard-library instances;
// and its template instances are its own.
TEST_P(ExportedSymbols, HoldNoLinkedInInternals)
{
    const std::string library = libraryPath(GetParam());
    int status = 0;
    const Exports exported = exportedNames(library, &status);
    ASSERT_EQ(status, 0);
    for (const Names* names : {&exported.listed, &exported.templateInstances}) {
        for (const std::string& name : *names) {
            for (const char* internal : {"Offline_Pic_Install_", "plexa_jpgd::", "filestream::", "TestControl::",
                                         "_control::", "__odr_asan"})
                EXPECT_EQ(name.find(internal), std::string::npos) << library << ": " << name;
            for (const char* prefix : {"typeinfo for std::", "typeinfo name for std::", "vtable for std::"})
                EXPECT_NE(name.rfind(prefix, 0), 0u) << library << ": " << name;
        }
    }
    for (const std::string& name : exported.templateInstances) {
        bool own = false;
        for (const std::string& ns : GetParam().namespaces)
            own = own || name.rfind(ns, 0) == 0 || name.find(" " + ns) != std::string::npos;
        EXPECT_TRUE(own) << library << ": " << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Libraries, ExportedSymbols,
                         ::testing::Values(Library{"OndraJPEG", {"OndraSDK::"}}, Library{"OndraIA", {"OndraSDK::"}},
                                           Library{"OndraRVP", {"OndraSDK::", "OndraRVP::"}},
                                           Library{"OndraRVR", {"OndraRVR::"}},
                                           Library{"OndraParallel", {"Xerolin::"}}),
                         [](const ::testing::TestParamInfo<Library>& info) { return std::string(info.param.name); });

} // namespace
