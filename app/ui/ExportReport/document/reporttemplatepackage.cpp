// Minimal stand-in until the full implementation lands
#include "app/ui/ExportReport/document/reporttemplatepackage.h"

namespace Tarvik {

bool ReportTemplatePackage::hasPath() const
{
    return false;
}

ReportPackageEntry ReportTemplatePackage::addPictureEntry(const std::vector<char>& bytes)
{
    (void)bytes;
    return ReportPackageEntry();
}

std::optional<ReportPackageEntry> ReportTemplatePackage::findEntry(const std::string& id) const
{
    (void)id;
    return std::nullopt;
}

bool ReportTemplatePackage::readEntry(const std::string& id, std::vector<char>& bytes) const
{
    (void)id;
    // The buffer is emptied before the failure is returned, so a caller that reuses one vector for
    // several entries can't take the previous entry's bytes for this one's.
    bytes.clear();
    return false;
}

} // namespace Tarvik
