#include "tests/screens/translations_keys.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace Screens {

bool readTs(const QString& path, std::vector<TsMessage>& messages, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return false;
    }
    QXmlStreamReader xml(&file);
    QString context;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("context")) {
            context.clear();
        } else if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            TsMessage message;
            message.context = context;
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("source")) {
                    message.source = xml.readElementText();
                } else if (xml.name() == QLatin1String("translation")) {
                    const QStringRef type = xml.attributes().value(QLatin1String("type"));
                    message.obsolete = type == QLatin1String("obsolete") || type == QLatin1String("vanished");
                    message.translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                } else {
                    xml.skipCurrentElement();
                }
            }
            messages.push_back(message);
        }
    }
    if (xml.hasError()) {
        if (error)
            *error = QStringLiteral("%1: %2 (line %3)").arg(path, xml.errorString()).arg(xml.lineNumber());
        return false;
    }
    return true;
}

QStringList programSourceFolders(const QString& sourceRoot)
{
    QStringList folders;
    for (const char* name : {"app", "core", "engine", "ia", "parallel", "platform", "rimage", "rvplayModule",
                             "rvrecorder", "style", "tasks"}) {
        const QString folder = QDir(sourceRoot).filePath(QLatin1String(name));
        if (QDir(folder).exists())
            folders << folder;
    }
    return folders;
}

bool collectSourceKeys(const QString& lupdate, const QStringList& folders, std::vector<TsMessage>& keys,
                       QString* error)
{
    QTemporaryDir dir;
    if (!dir.isValid()) {
        if (error)
            *error = QStringLiteral("no temporary folder for lupdate");
        return false;
    }
    const QString ts = dir.filePath(QStringLiteral("keys.ts"));
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(lupdate, QStringList{QStringLiteral("-silent"), QStringLiteral("-no-obsolete"),
                                       QStringLiteral("-locations"), QStringLiteral("none")}
                               + folders + QStringList{QStringLiteral("-ts"), ts});
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        if (error)
            *error = QStringLiteral("lupdate failed: %1 %2").arg(process.errorString(),
                                                                  QString::fromLocal8Bit(process.readAll()));
        return false;
    }
    return readTs(ts, keys, error);
}

std::map<std::pair<QString, QString>, QString> englishTexts(const std::vector<TsMessage>& messages)
{
    std::map<std::pair<QString, QString>, QString> texts;
    for (const TsMessage& m : messages) {
        if (!m.obsolete && !m.translation.isEmpty())
            texts[{m.context, m.source}] = m.translation;
    }
    return texts;
}

QString TsTranslator::translate(const char* context, const char* sourceText, const char*, int) const
{
    const auto it = m_texts.find({QString::fromUtf8(context), QString::fromUtf8(sourceText)});
    return it == m_texts.end() ? QString() : it->second;
}

QString readSources(const QStringList& folders)
{
    QString text;
    for (const QString& folder : folders) {
        QDirIterator it(folder, {QStringLiteral("*.cpp"), QStringLiteral("*.h"), QStringLiteral("*.c")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (file.open(QIODevice::ReadOnly))
                text += QString::fromUtf8(file.readAll()) + QLatin1Char('\n');
        }
    }
    return text;
}

Completeness checkCompleteness(const std::vector<TsMessage>& sourceKeys, const std::vector<TsMessage>& ts,
                               const QString& sources)
{
    Completeness result;
    const auto english = englishTexts(ts);
    QSet<QString> used;
    for (const TsMessage& key : sourceKeys) {
        const QString name = key.context + QStringLiteral(" / ") + key.source;
        used.insert(name);
        if (!english.count({key.context, key.source}) && !result.missing.contains(name))
            result.missing << name;
    }
    for (const TsMessage& m : ts) {
        const QString name = m.context + QStringLiteral(" / ") + m.source;
        const QString literal = QLatin1Char('"') + m.source + QLatin1Char('"');
        if (!m.obsolete && !used.contains(name) && !sources.contains(literal))
            result.unused << name;
    }
    return result;
}

} // namespace Screens
