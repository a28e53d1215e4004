// The program's English texts in every test program that makes an application object: as
// each QCoreApplication (or QGuiApplication, QApplication, the program's own TServer) is
// made, the translators of the build's English translation files are installed on it, the
// files start-up installs for English (bin/translations/*_en.qm). A test then sees the texts a
// user sees, and a key with a "%1" in it never goes through QString::arg raw.
// Translators a test installs itself come first (the last one installed is asked first), and
// answer for their own keys only.
// The object file is linked into the program itself (not through an archive), so that its
// start-up function is kept. The start-up tests, which test the program's own installation
// of its texts, go without it.
#include <QCoreApplication>
#include <QDir>
#include <QStringList>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>

namespace {

void installEnglishTexts()
{
    const QDir folder(QStringLiteral(CALIDREX_BIN_DIR "/translations"));
    const QStringList files = folder.entryList({QStringLiteral("*_en.qm")}, QDir::Files | QDir::Readable, QDir::Name);
    if (files.isEmpty()) {
        std::fprintf(stderr, "The program's English texts are not built (%s/*_en.qm).\n", CALIDREX_BIN_DIR "/translations");
        std::abort();
    }
    for (const QString& file : files) {
        auto* translator = new QTranslator(QCoreApplication::instance());
        if (!translator->load(file, folder.path(), QString(), QString())) {
            std::fprintf(stderr, "Cannot load the English texts %s.\n", qPrintable(folder.filePath(file)));
            std::abort();
        }
        QCoreApplication::installTranslator(translator);
    }
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installEnglishTexts)
