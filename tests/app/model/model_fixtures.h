// Materials of the model tests: generated picture and video files opened through the
// registry as the program opens them, with rules and temperature differences added.
#pragma once

#include "app/control/material/irtakedmaterial.h"
#include "app/control/material/materialtakedmanager.h"
#include "app/control/material/rule.h"
#include "tests/app/control/material/material_fixtures.h"
#include "tests/fixtures/video_fixture.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <string>
#include <vector>

namespace modeltest {

using namespace Tarvik;
using Bytes = std::vector<uint8_t>;

inline RuleInfo ruleInfo(int id, const std::vector<std::pair<int, int>>& points)
{
    RuleInfo info;
    info.byNumber = uint8_t(id);
    info.strName = "R" + std::to_string(id);
    info.iPointCount = uint32_t(points.size());
    for (size_t i = 0; i < points.size(); ++i)
        info.points[i] = {points[i].first, points[i].second};
    info.byEnabled = 1;
    info.fEmissivity = 0.9f;
    info.fDistance = 2.0f;
    info.fReflectedTemp = 20.0f;
    info.iColor = 0x00FF00;
    return info;
}

inline ArithmeticRuleInfo difference(int first, int second)
{
    ArithmeticRuleInfo info;
    info.strName = "D";
    info.byEnabled = 1;
    info.iFirstRuleId = first;
    info.iSecondRuleId = second;
    info.byFlag = 1;
    return info;
}

// The version of the temperature measurement a picture was taken with.
struct MeasureVersion
{
    uint8_t major = 0;
    uint8_t minor = 0;
    uint8_t revision = 0;
    uint8_t year = 0;
    uint8_t month = 0;
    uint8_t day = 0;
    int32_t kind = 2;
};

class MaterialFiles
{
public:
    MaterialFiles() { EXPECT_TRUE(m_dir.isValid()); }

    std::string write(const std::string& name, const Bytes& bytes)
    {
        const QString path = m_dir.filePath(QString::fromStdString(std::to_string(m_count++) + "_" + name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
        return path.toStdString();
    }
    std::string path(const std::string& name) const { return m_dir.filePath(QString::fromStdString(name)).toStdString(); }

    TakedMaterial* open(const std::string& path)
    {
        takeid id = 0;
        EXPECT_TRUE(m_registry.addMaterialTaked(id, path)) << path;
        return m_registry.getTakedMaterial(id);
    }

    std::string offlineFile(const MeasureVersion& version = {})
    {
        auto picture = MaterialFixtures::v1Picture();
        OndraSDK::TempDeviceConfigParams config = picture->tempDeviceConfigParams();
        config.measureVersion = {version.major, version.minor, version.revision, version.year, version.month, version.day};
        config.calibrationKind = version.kind;
        picture->setTempDeviceConfigParams(config);
        return write("v1.jpg", MaterialFixtures::savedPicture(*picture));
    }
    std::string hotFile() { return write("hot.jpg", MaterialFixtures::savedPicture(*MaterialFixtures::standardPicture())); }
    std::string plainFile() { return write("plain.jpg", MaterialFixtures::jpegBytes(40, 30, 2)); }
    std::string videoFile() { return write("clip.rv", videofix::videoFile({})); }

    // An offline picture (kind 3) with point rule 2, rectangle 5 and the difference 1 of
    // rules 5 and 2 besides its global rule; unmodified.
    IRTakedMaterial* offline(const MeasureVersion& version = {})
    {
        auto* m = dynamic_cast<IRTakedMaterial*>(open(offlineFile(version)));
        if (!m)
            return nullptr;
        addRules(*m);
        return m;
    }
    // A standard radiometric picture (kind 2) with the same rules.
    IRTakedMaterial* hot()
    {
        auto* m = dynamic_cast<IRTakedMaterial*>(open(hotFile()));
        if (!m)
            return nullptr;
        addRules(*m);
        return m;
    }
    TakedMaterial* plain() { return open(plainFile()); }

    static void addRules(IRTakedMaterial& m)
    {
        m.addRule(new Rule(2, RuleType_Point, ruleInfo(2, {{500, 500}})));
        m.addRule(new Rule(5, RuleType_Rectangle, ruleInfo(5, {{100, 100}, {400, 400}})));
        m.addArithmeticRule(new ArithmeticRule(1, ArithmeticKind_Difference, difference(5, 2)));
        m.setModified(false, false);
    }

    MaterialTakedManager& registry() { return m_registry; }

private:
    QTemporaryDir m_dir;
    MaterialTakedManager m_registry;
    int m_count = 0;
};

} // namespace modeltest
