// The collections panel's star icon engine (one picture per mode, the first file kept, clones
// paint the same) and the button that shortens a collection name but keeps its count.
#include "app/ui/materialsMgmt/customiconengine.h"
#include "app/ui/materialsMgmt/materialsmgmtresources.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <QTest>

using Tarvik::CustomIconEngine;
using Tarvik::CustomIconPushBtn;

namespace {

const char* const kNormal = ":/Editor/Button/Images/Button/favorites_nor.svg";
const char* const kSelected = ":/Editor/Button/Images/Button/favorites_sel.svg";

// Renders what the engine draws for one mode onto a transparent 24 by 24 image, so that two
// results can be compared pixel by pixel.
QImage painted(QIconEngine& engine, QIcon::Mode mode)
{
    QImage image(24, 24, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    engine.paint(&painter, QRect(0, 0, 24, 24), mode, QIcon::Off);
    return image;
}

// The reference for painted(): the file is drawn directly, with the same size, format and target
// rectangle, so a difference can only come from the engine.
QImage picture(const char* path)
{
    QImage image(24, 24, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.drawPixmap(QRect(0, 0, 24, 24), QPixmap(QLatin1String(path)));
    return image;
}

// A Qt message handler is a plain function pointer and cannot capture, so the collected debug
// texts live in a global that a test clears before it listens.
QStringList g_debug;
void collect(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtDebugMsg)
        g_debug << text;
}

} // namespace

TEST(CustomIconEngine, OnePicturePerModeAndClonesPaintTheSame)
{
    Tarvik::ensureMaterialsMgmtResources();
    CustomIconEngine engine;
    engine.addFile(QLatin1String(kNormal), QSize(24, 24), QIcon::Normal, QIcon::Off);
    engine.addFile(QLatin1String(kSelected), QSize(24, 24), QIcon::Selected, QIcon::Off);
    engine.addFile(QLatin1String(kSelected), QSize(24, 24), QIcon::Normal, QIcon::Off); // ignored
    engine.addFile(QString(), QSize(24, 24), QIcon::Active, QIcon::Off);                // ignored
    const QImage normal = picture(kNormal);
    const QImage selected = picture(kSelected);
    // If neither file loaded, both images would be blank and every comparison below would pass for
    // nothing.
    ASSERT_NE(normal, selected);
    // This would equal the selected picture if the second addFile() for Normal had replaced the
    // first.
    EXPECT_EQ(painted(engine, QIcon::Normal), normal);
    EXPECT_EQ(painted(engine, QIcon::Selected), selected);
    g_debug.clear();
    // The handler is swapped for a single paint and put back at once, so other messages take their
    // usual way.
    const QtMessageHandler previous = qInstallMessageHandler(collect);
    QImage blank(24, 24, QImage::Format_ARGB32_Premultiplied);
    blank.fill(Qt::transparent);
    // Active was only ever given an empty file name, so the engine must draw nothing and report
    // it, without borrowing the Normal picture.
    EXPECT_EQ(painted(engine, QIcon::Active), blank);
    qInstallMessageHandler(previous);
    EXPECT_TRUE(g_debug.contains(QStringLiteral("null icon"))) << g_debug.join('|').toStdString();
    // clone() hands over a new engine that the caller has to delete.
    std::unique_ptr<QIconEngine> copy(engine.clone());
    EXPECT_EQ(painted(*copy, QIcon::Normal), normal);
    EXPECT_EQ(painted(*copy, QIcon::Selected), selected);
}

TEST(CustomIconPushBtn, ShortensTheNameAndKeepsTheCount)
{
    CustomIconPushBtn button;
    button.resize(220, 32);
    button.setText(QStringLiteral("Substation North transformer inspections 2024 (12/350)"));
    const QString shown = button.displayText();
    EXPECT_TRUE(shown.endsWith(QStringLiteral(" (12/350)"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Sub"))) << shown.toStdString();
    // The text left of the count, without the space before the bracket, must fit in 220 - 116 =
    // 104 pixels.
    EXPECT_LE(button.fontMetrics().horizontalAdvance(shown.left(shown.lastIndexOf(QLatin1Char('(')) - 1)), 220 - 116);
    button.setText(QStringLiteral("All"));
    EXPECT_EQ(button.displayText(), QStringLiteral("All"));
    // Checked: the whole button is filled with the selection blue.
    button.setCheckable(true);
    // setChecked() has no effect on a button that is not checkable, so setCheckable() has to come
    // first.
    button.setChecked(true);
    const QImage image = button.grab().toImage();
    // A pixel close to the bottom right corner shows that the fill reaches the edge of the button.
    EXPECT_EQ(QColor(image.pixel(button.width() - 2, button.height() - 2)), QColor(7, 141, 245));
}
