// What the text cell tests share: the program's English texts for the scope of a test, and the
// writing of page forms into the page harnesses' seeds.
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QString>
#include <QTranslator>

#include <gtest/gtest.h>

namespace TextCellsTest {

class EnglishTexts
{
public:
    EnglishTexts()
    {
        loaded = translator.load(QStringLiteral(CALIDREX_BIN_DIR "/translations/Editor_en.qm"));
        QCoreApplication::installTranslator(&translator);
    }
    ~EnglishTexts() { QCoreApplication::removeTranslator(&translator); }
    EnglishTexts(const EnglishTexts&) = delete;
    EnglishTexts& operator=(const EnglishTexts&) = delete;

    QTranslator translator;
    bool loaded = false;
};

// Where CALIDREX_WRITE_SEEDS names a source tree, the bytes join the harness's seeds.
inline void writeSeed(const char* harness, const char* name, const QByteArray& bytes)
{
    const QByteArray root = qgetenv("CALIDREX_WRITE_SEEDS");
    if (root.isEmpty())
        return;
    QFile file(QString::fromUtf8(root) +
               QStringLiteral("/fuzz/%1/seeds/%2").arg(QLatin1String(harness), QLatin1String(name)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace TextCellsTest
