// Shared by the header tests: a public data root of the test's own (the logo folder lives
// in it), logo pictures made in code (four coloured quadrants, so a scaled picture shows
// where its parts went), and waits for the rows the store posts.
#pragma once

#include "app/ui/ExportReport/header/documentheaderinfomgr.h"
#include "core/paths/locationssetting.h"
#include "core/posting/posting.h"
#include "core/settings/basesetting.h"
#include "tests/fixtures/posted_waits.h"

#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QString>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace HeaderTest {

// The colours of the quadrants: top left, top right, bottom left, bottom right.
inline const QColor kQuadrants[4] = {QColor(200, 30, 30), QColor(30, 200, 30), QColor(30, 30, 200),
                                     QColor(220, 220, 40)};

inline QImage quadrantImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    const int hw = width / 2;
    const int hh = height / 2;
    painter.fillRect(0, 0, hw, hh, kQuadrants[0]);
    painter.fillRect(hw, 0, width - hw, hh, kQuadrants[1]);
    painter.fillRect(0, hh, hw, height - hh, kQuadrants[2]);
    painter.fillRect(hw, hh, width - hw, height - hh, kQuadrants[3]);
    return image;
}

inline bool writeImage(const QString& path, int width, int height, const char* format = "PNG")
{
    return quadrantImage(width, height).save(path, format);
}

inline bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// One PNG chunk: length, type and data, CRC-32 of type and data.
inline QByteArray pngChunk(const char* type, const QByteArray& data)
{
    QByteArray chunk = QByteArray(type) + data;
    quint32 crc = 0xffffffffu;
    for (unsigned char byte : chunk) {
        crc ^= byte;
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    crc ^= 0xffffffffu;
    char be[4];
    qToBigEndian(quint32(data.size()), be);
    QByteArray out(be, 4);
    out.append(chunk);
    qToBigEndian(crc, be);
    out.append(be, 4);
    return out;
}

// A PNG whose header announces a picture of that size, with a few bytes of data only.
inline QByteArray pngHeaderOnly(quint32 width, quint32 height)
{
    char be[8];
    qToBigEndian(width, be);
    qToBigEndian(height, be + 4);
    QByteArray header(be, 8);
    header.append(char(8)).append(char(2)).append(char(0)).append(char(0)).append(char(0));
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) +
           pngChunk("IDAT", QByteArray("\x78\x9c\x03\x00\x00\x00\x00\x01", 8)) + pngChunk("IEND", QByteArray());
}

// Everything the delayed-task thread was given so far has run, and the rows it posted are in.
inline bool drainLogoTasks()
{
    auto done = std::make_shared<std::atomic<bool>>(false);
    postDelayedTask([done] { execOnMain([done] { done->store(true); }); });
    return PostedWaits::waitFor([done] { return done->load(); });
}

inline QStringList rowNames(const QStandardItemModel* model)
{
    QStringList names;
    for (int row = 0; row < model->rowCount(); ++row)
        names << model->index(row, 0).data(Tarvik::DocumentHeaderInfoMgr::kNameRole).toString();
    return names;
}

// A public data root of its own for each test, and no stored header record.
class HeaderHomeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        LocationsSetting::setPublicUsersDir(m_root.path());
        AccessibilitySetting().setReportDocumentHeader(ReportDocumentHeaderInfo());
    }
    void TearDown() override { ASSERT_TRUE(drainLogoTasks()); }

    QString logoFolder() const { return Tarvik::DocumentHeaderInfoMgr::logoFolder(); }
    bool makeLogoFolder() const { return QDir().mkpath(logoFolder()); }
    QString inFolder(const QString& name) const { return QDir(logoFolder()).filePath(name); }
    QString outside(const QString& name) const { return QDir(m_root.path()).filePath(name); }

    QTemporaryDir m_root;
};

} // namespace HeaderTest
