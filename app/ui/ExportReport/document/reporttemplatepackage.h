// Minimal stand-in until the full implementation lands
// The template package that XML writers and readers of cells receive, here without a file:
// it stores no pictures and finds no entries (the form the cell clipboard uses).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Tarvik {

struct ReportPackageEntry
{
    std::string id;
    std::string path;
    int kind = 0;
};

class ReportTemplatePackage
{
public:
    ReportTemplatePackage() = default;
    virtual ~ReportTemplatePackage() = default;
    ReportTemplatePackage(const ReportTemplatePackage&) = delete;
    ReportTemplatePackage& operator=(const ReportTemplatePackage&) = delete;

    // The package has a file; cells store pictures only then.
    bool hasPath() const;
    // An empty entry: nothing is stored.
    ReportPackageEntry addPictureEntry(const std::vector<char>& bytes);
    std::optional<ReportPackageEntry> findEntry(const std::string& id) const;
    bool readEntry(const std::string& id, std::vector<char>& bytes) const;
};

} // namespace Tarvik
