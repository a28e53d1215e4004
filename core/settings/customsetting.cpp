/*
 * Reads deployment switches from an INI file through one shared object, which a test can replace.
 * Readers of the file open a group on the same QSettings, so a mutex covers each group from
 * opening to closing.
 */
#include "core/settings/customsetting.h"

#include "core/settings/basesetting.h"
#include "platform/brandkit/brandkit.h"

#include <QMutexLocker>
#include <QStringList>

#include <atomic>

namespace {

// Not owned: whoever sets it must keep the object alive and store null before destroying it.
std::atomic<CustomSetting*> g_testInstance{nullptr};

} // namespace

CustomSetting& CustomSetting::instance()
{
    // Checked first, so a replaced instance never causes the real file to be opened.
    if (CustomSetting* replaced = g_testInstance.load())
        return *replaced;
    static CustomSetting setting(executableDir() + QStringLiteral("/CustomSetting.ini"));
    return setting;
}

void CustomSetting::setInstanceForTests(CustomSetting* setting)
{
    g_testInstance.store(setting);
}

CustomSetting::CustomSetting(const QString& iniPath) : m_settings(iniPath, QSettings::IniFormat)
{
    // Set before any read, because values are decoded with the codec then in force.
    m_settings.setIniCodec("UTF-8");
}

CustomSetting::~CustomSetting() = default;

QString CustomSetting::filePath() const
{
    return m_settings.fileName();
}

QString CustomSetting::value(const QString& key)
{
    QMutexLocker lock(&m_mutex);
    m_settings.beginGroup(QStringLiteral("Custom"));
    // An unquoted 1,2 arrives as the list "1" and "2" and is joined to "1,2" below.
    const QVariant value = m_settings.value(key, QString());
    m_settings.endGroup();
    // The INI format splits an unquoted value at commas; the switch is the whole text.
    if (value.userType() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

bool CustomSetting::isToolMode()
{
    // Case matters: "True" and "1" count as off.
    return value(QStringLiteral("ToolMod")) == QLatin1String("true");
}

bool CustomSetting::isUvcAnalyzTabEnabled()
{
    return value(QStringLiteral("UvcAnalyzTab")) == QLatin1String("true");
}

QString CustomSetting::version()
{
    return value(QStringLiteral("Version"));
}

QString CustomSetting::baseVersion()
{
    return value(QStringLiteral("BaseVersion"));
}

QString CustomSetting::softwareName()
{
    return value(QStringLiteral("SOFEWARE_NAME"));
}

bool CustomSetting::isItemVisible(const QString& section, const QString& item)
{
    if (!BrandkitSpace::Brandkit::isNeutral())
        return true;
    QMutexLocker lock(&m_mutex);
    m_settings.beginGroup(section);
    // Looser than the text switches: "0", "false" and an empty text hide the item, other text
    // shows it.
    const bool visible = m_settings.value(item, true).toBool();
    m_settings.endGroup();
    return visible;
}
