// translations_check --ts FILE --lupdate PROGRAM FOLDER...
// Every key that lupdate finds in the folders must have an English text in the .ts file, and
// the .ts file must keep no key that no source uses any more (neither lupdate finds it nor
// does it appear as a string literal). Exits 1 and lists both kinds otherwise.
#include "tests/screens/translations_keys.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QString tsFile;
    QString lupdate;
    QStringList folders;
    const QStringList args = QCoreApplication::arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--ts") && i + 1 < args.size())
            tsFile = args[++i];
        else if (args[i] == QLatin1String("--lupdate") && i + 1 < args.size())
            lupdate = args[++i];
        else
            folders << args[i];
    }
    if (tsFile.isEmpty() || lupdate.isEmpty() || folders.isEmpty()) {
        std::fprintf(stderr, "usage: translations_check --ts FILE --lupdate PROGRAM FOLDER...\n");
        return 2;
    }
    std::vector<Screens::TsMessage> ts;
    std::vector<Screens::TsMessage> keys;
    QString error;
    if (!Screens::readTs(tsFile, ts, &error) || !Screens::collectSourceKeys(lupdate, folders, keys, &error)) {
        std::fprintf(stderr, "translations_check: %s\n", qPrintable(error));
        return 1;
    }
    const Screens::Completeness result = Screens::checkCompleteness(keys, ts, Screens::readSources(folders));
    for (const QString& key : result.missing)
        std::fprintf(stderr, "no English text: %s\n", qPrintable(key));
    for (const QString& key : result.unused)
        std::fprintf(stderr, "no source uses: %s\n", qPrintable(key));
    std::fprintf(stderr, "translations_check: %d keys, %d missing, %d unused\n", static_cast<int>(keys.size()),
                 static_cast<int>(result.missing.size()), static_cast<int>(result.unused.size()));
    return result.missing.isEmpty() && result.unused.isEmpty() ? 0 : 1;
}
