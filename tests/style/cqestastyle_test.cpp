/*
 * Loads the style plug-in by key through QStyleFactory and checks its key, its own pixel metrics,
 * the missing focus frame and the eliding of single-line text, mostly against a base style.
 * Drawing is judged by whole pictures: blank() gives a white canvas, drawText() paints one text on
 * it through a style, and the tests compare the resulting images for equality.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionFocusRect>
#include <memory>

namespace {

// The plug-in is found the way the program finds it: in styles/ beside the binaries.
std::unique_ptr<QStyle> loadStyle(const QString& key)
{
    // Qt searches styles/ below each library path, so the path must be added before the factory is
    // asked.
    QCoreApplication::addLibraryPath(QStringLiteral(CALIDREX_BIN_DIR));
    // The factory gives null for a key nobody answers and otherwise hands over ownership, so a
    // test asserts the pointer before using it.
    return std::unique_ptr<QStyle>(QStyleFactory::create(key));
}

QImage blank()
{
    QImage img(240, 40, QImage::Format_ARGB32);
    // A new QImage has undefined pixels; without the fill two blank pictures could differ.
    img.fill(Qt::white);
    return img;
}

QImage drawText(const QStyle& style, const QString& text, int flags, int width)
{
    QImage img = blank();
    QPainter p(&img);
    style.drawItemText(&p, QRect(0, 0, width, 40), flags, QApplication::palette(), true, text,
                       QPalette::WindowText);
    return img;
}

} // namespace

TEST(CQestaStyle, FactoryAnswersOnlyItsOwnKeyInAnyCase)
{
    QCoreApplication::addLibraryPath(QStringLiteral(CALIDREX_BIN_DIR));
    EXPECT_TRUE(QStyleFactory::keys().contains(QStringLiteral("CQestaStyle")));
    for (const char* key : {"CQestaStyle", "cqestastyle", "CQESTASTYLE"})
        EXPECT_NE(loadStyle(QString::fromLatin1(key)), nullptr) << key;
    // Fusion is built into Qt; asking for it with the plug-in reachable shows that the plug-in
    // does not answer for a foreign key.
    auto fusion = loadStyle(QStringLiteral("Fusion"));
    ASSERT_NE(fusion, nullptr);
    EXPECT_EQ(fusion->metaObject()->className(), QByteArray("QFusionStyle"));
}

TEST(CQestaStyle, MetricsOfItsOwnAndBaseStyleOtherwise)
{
    auto style = loadStyle(QStringLiteral("CQestaStyle"));
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->pixelMetric(QStyle::PM_SmallIconSize), 24);
    EXPECT_EQ(style->pixelMetric(QStyle::PM_MenuPanelWidth), 3);
    // The factory names a style object after its key, so this makes a second instance of the
    // application's style to compare with.
    std::unique_ptr<QStyle> base(QStyleFactory::create(QApplication::style()->objectName()));
    ASSERT_NE(base, nullptr);
    for (auto m : {QStyle::PM_ButtonMargin, QStyle::PM_ScrollBarExtent, QStyle::PM_LargeIconSize})
        EXPECT_EQ(style->pixelMetric(m), base->pixelMetric(m)) << m;
}

TEST(CQestaStyle, FocusFrameIsNeverDrawn)
{
    auto style = loadStyle(QStringLiteral("CQestaStyle"));
    ASSERT_NE(style, nullptr);
    QImage img = blank();
    {
        // The inner scope ends the painter before the picture is compared.
        QPainter p(&img);
        QStyleOptionFocusRect opt;
        opt.rect = QRect(2, 2, 100, 30);
        opt.palette = QApplication::palette();
        // Fusion, for one, draws the frame only when the keyboard moved the focus, so without this
        // flag a blank picture would prove little.
        opt.state = QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &opt, &p);
    }
    EXPECT_EQ(img, blank());
}

TEST(CQestaStyle, SingleLineTextIsElidedWrappedTextIsNot)
{
    auto style = loadStyle(QStringLiteral("CQestaStyle"));
    ASSERT_NE(style, nullptr);
    std::unique_ptr<QStyle> base(QStyleFactory::create(QStringLiteral("Fusion")));
    const QString text = QStringLiteral("A &rather long label that does not fit its rectangle");
    const int width = 120;

    // Measured on the same kind of image as drawText() paints on, so that the font metrics agree.
    QImage tmp = blank();
    QPainter measure(&tmp);
    // With TextShowMnemonic the & of "&rather" is not measured as a visible character.
    const QString elided = measure.fontMetrics().elidedText(
        text, Qt::ElideRight, width, Qt::AlignLeft | Qt::TextShowMnemonic);
    measure.end();
    // If the text fitted into 120 pixels, nothing would be elided and the comparisons below would
    // show nothing.
    ASSERT_TRUE(elided.endsWith(QChar(0x2026)));

    // Single line: the base style is given the elided text.
    EXPECT_EQ(drawText(*style, text, Qt::AlignLeft, width),
              drawText(*base, elided, Qt::AlignLeft, width));
    // Guards the check above: the whole and the elided text must really look different.
    EXPECT_NE(drawText(*style, text, Qt::AlignLeft, width),
              drawText(*base, text, Qt::AlignLeft, width));
    // Word wrap or a line break: the text is passed on whole.
    EXPECT_EQ(drawText(*style, text, Qt::AlignLeft | Qt::TextWordWrap, width),
              drawText(*base, text, Qt::AlignLeft | Qt::TextWordWrap, width));
    // The line break alone makes this text multi-line; no wrap flag is passed.
    const QString twoLines = QStringLiteral("first line of text here\nsecond line of text");
    EXPECT_EQ(drawText(*style, twoLines, Qt::AlignLeft, width),
              drawText(*base, twoLines, Qt::AlignLeft, width));
    // An empty text draws nothing.
    EXPECT_EQ(drawText(*style, QString(), Qt::AlignLeft, width), blank());
}
