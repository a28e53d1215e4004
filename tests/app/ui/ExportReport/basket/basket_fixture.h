// The stage of the basket, chooser and picture-adder tests: the application object's material
// registry and collection manager (made once), a temporary folder for generated pictures, and
// helpers that write pictures of two colours (left half and right half) or of any kind the
// program reads.
#pragma once

#include "tests/fixtures/message_log.h"

#include "app/control/library/collection/collectionmanager.h"
#include "app/control/material/materialtakedmanager.h"
#include "tests/fixtures/posted_waits.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <vector>

namespace BasketTest {

const QColor kLeftColour(220, 30, 30);
const QColor kRightColour(30, 40, 220);

// The application object's registry and collection manager (made once for the process).
CollectionManager* applicationCollections();
Tarvik::MaterialTakedManager* applicationRegistry();

// A JPEG of that size, its left half kLeftColour and its right half kRightColour.
bool writeTwoColourJpeg(const QString& path, const QSize& size);
// A V1 radiometric picture, a standard radiometric picture, or a plain JPEG (seeded).
bool writeRadiometricV1(const QString& path);
bool writeRadiometricStandard(const QString& path);
bool writePlainJpeg(const QString& path, int seed);
// A JPEG whose header claims that size, without any picture data.
bool writeJpegHeaderOnly(const QString& path, int width, int height);

// Colours within a JPEG's tolerance.
bool near(QRgb pixel, const QColor& colour, int tolerance = 48);

// Warnings logged while it lives.
struct WarningLog : TestLog::MessageLog
{
    WarningLog() : TestLog::MessageLog({QtWarningMsg}) {}
};

class BasketStage : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    QString file(const QString& name) const { return m_dir.filePath(name); }
    TakedCollection* workingSet() const { return applicationCollections()->getWorkCollection(); }

    QTemporaryDir m_dir;
};

} // namespace BasketTest
