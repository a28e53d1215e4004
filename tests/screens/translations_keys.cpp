/*
 * Gathers translation keys from .ts files and from C++ sources, compares them and answers lookups
 * with the English texts. readTs turns a .ts file into messages, and englishTexts reduces these to
 * a map by context and key, the form that both TsTranslator and checkCompleteness work with.
 * collectSourceKeys lets lupdate write a temporary .ts file, reads it back through readTs and adds
 * the keys that collectHelperKeys finds by pattern. Functions that can fail return false and fill
 * the error text if the caller passed one.
 */
#include "tests/screens/translations_keys.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace Screens {

namespace {

// The text of a <translation> element; the forms of a counted one (<numerusform> children)
// joined by kNumerusSeparator.
QString readTranslation(QXmlStreamReader& xml)
{
    // The reader stands on the start of the translation element. Child elements are consumed
    // whole, end tag included, so the first end tag this loop meets is that of the translation
    // itself.
    QString text;
    QStringList forms;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::Characters)
            text += xml.text();
        else if (token == QXmlStreamReader::StartElement && xml.name() == QLatin1String("numerusform"))
            forms << xml.readElementText(QXmlStreamReader::IncludeChildElements);
        else if (token == QXmlStreamReader::StartElement)
            xml.skipCurrentElement();
        else if (token == QXmlStreamReader::EndElement)
            break;
    }
    // When there are forms, the text beside them is dropped: it is the line breaks and indentation
    // between the numerusform elements.
    return forms.isEmpty() ? text : forms.join(kNumerusSeparator);
}

} // namespace

// Messages are appended and the vector is not cleared first. If the XML breaks off, the call
// returns false but the messages read up to there stay in the vector.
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
            // Cleared so that a context without a name does not take over the name of the one
            // before.
            context.clear();
        } else if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            TsMessage message;
            message.context = context;
            // The loop ends at the end tag of the message. That works only if each branch consumes
            // its child element completely, which is why unknown children are skipped.
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("source")) {
                    message.source = xml.readElementText();
                } else if (xml.name() == QLatin1String("translation")) {
                    // The attribute has to be read before readTranslation moves the reader on.
                    // Other values of type do not make a message obsolete.
                    const QStringRef type = xml.attributes().value(QLatin1String("type"));
                    message.obsolete = type == QLatin1String("obsolete") || type == QLatin1String("vanished");
                    message.translation = readTranslation(xml);
                } else {
                    xml.skipCurrentElement();
                }
            }
            // A message without a translation is kept too. collectSourceKeys needs this, as it is
            // after the keys and not their texts; englishTexts leaves such entries out.
            messages.push_back(message);
        }
    }
    // The loop also stops at malformed XML, so only this check tells an error from the regular
    // end.
    if (xml.hasError()) {
        if (error)
            *error = QStringLiteral("%1: %2 (line %3)").arg(path, xml.errorString()).arg(xml.lineNumber());
        return false;
    }
    return true;
}

// Keeps the order of the list and leaves out folders that do not exist, so the result is empty for
// a root that has none of them.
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
    // The folder and the .ts file in it are deleted on every return, so the keys must be read
    // before the function ends.
    QTemporaryDir dir;
    if (!dir.isValid()) {
        if (error)
            *error = QStringLiteral("no temporary folder for lupdate");
        return false;
    }
    const QString ts = dir.filePath(QStringLiteral("keys.ts"));
    // The folders' parents are the include roots of the sources: without them lupdate does not
    // see the class declarations and gives tr() of a class in a namespace the bare class name
    // as its context, where the program looks the key up under the qualified name.
    QStringList arguments{QStringLiteral("-silent"), QStringLiteral("-no-obsolete"), QStringLiteral("-locations"),
                          QStringLiteral("none")};
    QStringList roots;
    // Folders with the same parent share one root: /w/app and /w/core add /w once.
    for (const QString& folder : folders) {
        const QString root = QFileInfo(folder).absolutePath();
        if (!roots.contains(root))
            roots << root;
    }
    for (const QString& root : roots)
        arguments << QStringLiteral("-I") << root;
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(lupdate, arguments + folders + QStringList{QStringLiteral("-ts"), ts});
    const bool finished = process.waitForFinished(120000);
    const QString output = QString::fromLocal8Bit(process.readAll());
    // The wait fails if lupdate could not start or took longer than two minutes (120000 ms). The
    // error joins the process error, which explains a failed start, with whatever lupdate printed.
    if (!finished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        if (error)
            *error = QStringLiteral("lupdate failed: %1 %2").arg(process.errorString(), output);
        return false;
    }
    // A class lupdate cannot place in its namespace gets a context the program never uses: its
    // keys could lack their English text unnoticed.
    QStringList unplaced;
    for (const QString& line : output.split(QLatin1Char('\n'))) {
        if (line.contains(QLatin1String("Qualifying with unknown namespace/class")))
            unplaced << line.trimmed();
    }
    if (!unplaced.isEmpty()) {
        if (error)
            *error = QStringLiteral("lupdate cannot tell the translation context of:\n%1").arg(unplaced.join(QLatin1Char('\n')));
        return false;
    }
    if (!readTs(ts, keys, error))
        return false;
    // A key may be in the list twice, for instance when a helper is called with it in two places.
    // checkCompleteness names it only once.
    const std::vector<TsMessage> helperKeys = collectHelperKeys(folders);
    keys.insert(keys.end(), helperKeys.begin(), helperKeys.end());
    return true;
}

namespace {

// Turns the inside of a string literal into the text the program sees, so that it can equal the
// key in the .ts file. A lone backslash at the end is kept.
QString unescapedLiteral(const QString& literal)
{
    QString text;
    for (int i = 0; i < literal.size(); ++i) {
        if (literal[i] == QLatin1Char('\\') && i + 1 < literal.size()) {
            // Moving past the escaped character keeps pairs together: two backslashes followed by
            // n give a backslash and an n, not a line break.
            const QChar next = literal[++i];
            text += next == QLatin1Char('n') ? QChar(QLatin1Char('\n')) : next == QLatin1Char('t') ? QChar(QLatin1Char('\t')) : next;
        } else {
            text += literal[i];
        }
    }
    return text;
}

struct SourceFile
{
    QString path;
    QString text;
};

} // namespace

std::vector<TsMessage> collectHelperKeys(const QStringList& folders)
{
    // All files are loaded before the search, because a helper may be called from a file that is
    // visited earlier or lies in another folder.
    std::vector<SourceFile> files;
    for (const QString& folder : folders) {
        QDirIterator it(folder, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (file.open(QIODevice::ReadOnly))
                files.push_back({file.fileName(), QString::fromUtf8(file.readAll())});
        }
    }
    // A text helper: a function of one key that answers its translation in a fixed context.
    static const QRegularExpression helper(QStringLiteral(
        "QString\\s+(\\w+)\\s*\\(\\s*const\\s+char\\s*\\*\\s*(\\w+)\\s*\\)\\s*\\{\\s*return\\s+"
        "QCoreApplication::translate\\(\\s*\"([^\"]+)\"\\s*,\\s*(\\w+)\\s*\\)\\s*;\\s*\\}"));
    std::vector<TsMessage> keys;
    for (const SourceFile& defining : files) {
        QRegularExpressionMatchIterator helpers = helper.globalMatch(defining.text);
        while (helpers.hasNext()) {
            // The groups are function name, parameter, context and the argument handed to
            // translate: uiText, key, Helper and key for the helper in the test.
            const QRegularExpressionMatch definition = helpers.next();
            // If the names differ, the function does not translate its own parameter, and its
            // callers' literals are not keys.
            if (definition.captured(2) != definition.captured(4))
                continue;
            const QString name = definition.captured(1);
            const QString context = definition.captured(3);
            // Its callers: the defining file, and for a header the files that include it.
            const QString include = QFileInfo(defining.path).fileName();
            // Only calls with one plain literal match. An escaped quote does not end the literal,
            // and the word boundary keeps a longer name that ends in this one from matching.
            const QRegularExpression call(QStringLiteral("\\b%1\\(\\s*\"((?:[^\"\\\\]|\\\\.)*)\"\\s*\\)")
                                              .arg(QRegularExpression::escape(name)));
            for (const SourceFile& using_ : files) {
                // A helper in a .cpp file is searched for in that file alone. For a header
                // labels.h, a file counts as including it if it contains /labels.h", so the
                // include must name a folder.
                if (&using_ != &defining &&
                    (!defining.path.endsWith(QLatin1String(".h")) ||
                     !using_.text.contains(QStringLiteral("/%1\"").arg(include))))
                    continue;
                QRegularExpressionMatchIterator calls = call.globalMatch(using_.text);
                while (calls.hasNext()) {
                    TsMessage key;
                    key.context = context;
                    key.source = unescapedLiteral(calls.next().captured(1));
                    keys.push_back(key);
                }
            }
        }
    }
    return keys;
}

// Obsolete and empty messages are left out, so a key found here has a usable text. If a key occurs
// twice in a context, the later text wins.
std::map<std::pair<QString, QString>, QString> englishTexts(const std::vector<TsMessage>& messages)
{
    std::map<std::pair<QString, QString>, QString> texts;
    for (const TsMessage& m : messages) {
        if (!m.obsolete && !m.translation.isEmpty())
            texts[{m.context, m.source}] = m.translation;
    }
    return texts;
}

QString TsTranslator::translate(const char* context, const char* sourceText, const char*, int n) const
{
    const QString contextName = QString::fromUtf8(context);
    const QString key = QString::fromUtf8(sourceText);
    const auto it = m_texts.find({contextName, key});
    if (it != m_texts.end()) {
        // A counted text in English: the first form for one (and for no count given), the
        // second for any other count.
        const QStringList forms = it->second.split(kNumerusSeparator);
        // The size check protects at(1) for texts without a second form; first() is valid because
        // split returns at least one part.
        return n == 1 || n < 0 || forms.size() < 2 ? forms.first() : forms.at(1);
    }
    // Only contexts listed in m_programContexts are recorded as missed; for others the lookup
    // fails without a trace.
    if (!key.isEmpty() && m_programContexts.contains(contextName)) {
        const QString name = contextName + QStringLiteral(" / ") + key;
        // The lock covers the search and the insertion together, so lookups from several threads
        // cannot enter a key twice.
        QMutexLocker lock(&m_missedLock);
        if (!m_missed.contains(name))
            m_missed << name;
    }
    // A null string tells Qt that this translator has no text; if no other translator has one
    // either, the key itself is shown.
    return QString();
}

// Hands over the missed keys and empties the list in one locked step, so the next call returns
// only what was missed since. A key missed again later is recorded again.
QStringList TsTranslator::takeMissedKeys()
{
    QMutexLocker lock(&m_missedLock);
    QStringList missed;
    missed.swap(m_missed);
    return missed;
}

QString readSources(const QStringList& folders)
{
    QString text;
    for (const QString& folder : folders) {
        QDirIterator it(folder, {QStringLiteral("*.cpp"), QStringLiteral("*.h"), QStringLiteral("*.c")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            // The line break after each file keeps the end of one file and the start of the next
            // from forming a literal that is in neither.
            QFile file(it.next());
            if (file.open(QIODevice::ReadOnly))
                text += QString::fromUtf8(file.readAll()) + QLatin1Char('\n');
        }
    }
    return text;
}

// Missing keys are compared by context and key, but unused ones are also searched for as literals,
// which catches keys that reach a lookup in ways the collected keys do not show.
Completeness checkCompleteness(const std::vector<TsMessage>& sourceKeys, const std::vector<TsMessage>& ts,
                               const QString& sources)
{
    Completeness result;
    const auto english = englishTexts(ts);
    QSet<QString> used;
    for (const TsMessage& key : sourceKeys) {
        const QString name = key.context + QStringLiteral(" / ") + key.source;
        used.insert(name);
        // The map has no obsolete or empty entries, so a key that is listed in the .ts file
        // without a usable text is missing as well.
        if (!english.count({key.context, key.source}) && !result.missing.contains(name))
            result.missing << name;
    }
    for (const TsMessage& m : ts) {
        const QString name = m.context + QStringLiteral(" / ") + m.source;
        // The quotes make the whole key match: Gone is not found in "GoneAll". The context plays
        // no part, so a key listed under the wrong context is not called unused while its literal
        // is in the sources.
        const QString literal = QLatin1Char('"') + m.source + QLatin1Char('"');
        if (!m.obsolete && !used.contains(name) && !sources.contains(literal))
            result.unused << name;
    }
    return result;
}

} // namespace Screens
