#include "core/settings/reporttemplateinfo.h"

#include "core/settings/checkedstreamtext.h"

bool ReportTemplateInfo::operator==(const ReportTemplateInfo& other) const
{
    return coverName == other.coverName && contentTemplates == other.contentTemplates &&
           withSummary == other.withSummary && withAppendix == other.withAppendix &&
           notRemembered == other.notRemembered && reserved == other.reserved;
}

QDataStream& operator<<(QDataStream& out, const ReportTemplateInfo& info)
{
    // The toolkit writes a map as its count and then the pairs from the last key down.
    out << info.coverName << info.contentTemplates << info.withSummary << info.withAppendix
        << info.notRemembered << info.reserved;
    return out;
}

QDataStream& operator>>(QDataStream& in, ReportTemplateInfo& info)
{
    ReportTemplateInfo read;
    SettingsStream::readText(in, read.coverName);
    SettingsStream::readTextMap(in, read.contentTemplates);
    in >> read.withSummary >> read.withAppendix >> read.notRemembered >> read.reserved;
    // A cut or damaged stream leaves the target as an empty record.
    info = in.status() == QDataStream::Ok ? read : ReportTemplateInfo();
    return in;
}
