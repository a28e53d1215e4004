/*
 * Fills in the command-line defaults and keeps an atomic pointer to the newest AppInfo, set by its
 * constructor and cleared by its destructor.
 */
#include "core/app/commandlineoptions.h"

#include "platform/brandkit/brandkit.h"

#include <atomic>

namespace {
std::atomic<AppInfo*> g_lastAppInfo{nullptr};
}

CommandLineOptions::CommandLineOptions()
    : toolFlag(0), result(0), tempUnit(-1), distUnit(-1), language(-1), script(-1), windowIndex(0)
{
}

QString CommandLineOptions::helpText() const
{
    return text;
}

AppInfo::AppInfo(const QString& organisation, const QString& application)
    : m_applicationName(application), m_organizationName(organisation), m_extra(new QString)
{
    g_lastAppInfo.store(this);
}

AppInfo::~AppInfo()
{
    AppInfo* self = this;
    // Clears the pointer only if it still names this record, so destroying an older record leaves
    // a newer one registered; a failed exchange overwrites self, hence the copy.
    g_lastAppInfo.compare_exchange_strong(self, nullptr);
    delete m_extra;
}

QString AppInfo::versionNumber()
{
    return QString::fromStdString(BrandkitSpace::Brandkit::getVersionNumber());
}

QString AppInfo::buildTime()
{
    return QString::fromStdString(BrandkitSpace::Brandkit::getBuildTime());
}

QString AppInfo::versionText()
{
    return versionNumber() + QLatin1Char(' ') + buildTime();
}

AppInfo* AppInfo::last()
{
    return g_lastAppInfo.load();
}
