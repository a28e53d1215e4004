// An offline picture saved into a temporary folder, for the commands that rewrite the file.
#pragma once

#include "app/control/material/materialparsefactory.h"
#include "tests/app/control/material/material_fixtures.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace controltest {

// A short write counts as a failure, because the count written is compared with the full size.
inline bool writeBytes(const QString& path, const std::vector<uint8_t>& bytes)
{
    // The destructor flushes and closes the file on return, so the path can be read straight away.
    QFile f(path);
    return f.open(QIODevice::WriteOnly)
        && f.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())) == qint64(bytes.size());
}

// The caller owns the result, which is null if the factory returns null.
inline std::unique_ptr<Tarvik::TakedMaterial> openFile(const QString& path)
{
    Tarvik::MaterialParseFactory factory;
    return std::unique_ptr<Tarvik::TakedMaterial>(factory.createMaterial(path.toStdString(), {}));
}

class PictureFile : public ::testing::Test
{
protected:
    // A failed assertion here makes googletest skip the test body, so no test runs without its
    // file.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("offline.jpg"));
        ASSERT_TRUE(writeBytes(m_path, MaterialFixtures::savedPicture(*MaterialFixtures::v1Picture(false))));
    }
    QTemporaryDir m_dir;
    QString m_path;
};

} // namespace controltest
