// The program's translation keys and English texts: a reader of translation sources (.ts),
// the key list that lupdate finds in the program's sources, and a translator that serves
// the English texts straight from the .ts file.
#pragma once

#include <QMutex>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTranslator>

#include <map>
#include <utility>
#include <vector>

namespace Screens {

// Between the forms of a counted text in TsMessage::translation.
inline const QChar kNumerusSeparator(0x1F);

struct TsMessage
{
    QString context;
    QString source;
    QString translation;
    bool obsolete = false; // type "obsolete" or "vanished"
};

// Reads a translation source; false (with the reason) when it cannot be read or parsed.
bool readTs(const QString& path, std::vector<TsMessage>& messages, QString* error);

// The folders of the program's sources (below the source root) that lupdate reads.
QStringList programSourceFolders(const QString& sourceRoot);

// Runs lupdate over the folders into a temporary .ts and answers the keys it found, with the
// keys of the text helpers (collectHelperKeys). Fails when lupdate cannot tell the context of
// a class's tr().
bool collectSourceKeys(const QString& lupdate, const QStringList& folders, std::vector<TsMessage>& keys,
                       QString* error);

// The keys passed to the sources' text helpers, functions of one key that answer
// QCoreApplication::translate in a fixed context (lupdate does not see them): calls in the
// helper's own file and, for a helper in a header, in the files that include it.
std::vector<TsMessage> collectHelperKeys(const QStringList& folders);

// (context, source) of the keys with a non-empty English text.
std::map<std::pair<QString, QString>, QString> englishTexts(const std::vector<TsMessage>& messages);

// Serves the English texts of a .ts file. Remembers the keys looked up without an English
// text in the program's own contexts (the texts of messages that are gone again before a
// window is looked at show up there too); Qt's own contexts are not the program's.
class TsTranslator : public QTranslator
{
public:
    explicit TsTranslator(std::map<std::pair<QString, QString>, QString> texts,
                          QSet<QString> programContexts = QSet<QString>())
        : m_texts(std::move(texts)), m_programContexts(std::move(programContexts))
    {
    }
    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return m_texts.empty(); }
    // The "context / key" of the keys missed since the last call, in the order of first use.
    QStringList takeMissedKeys();

private:
    std::map<std::pair<QString, QString>, QString> m_texts;
    QSet<QString> m_programContexts;
    mutable QMutex m_missedLock;
    mutable QStringList m_missed;
};

// The text of every C and C++ file below the folders, one after the other.
QString readSources(const QStringList& folders);

// What the completeness check finds: keys without English text and .ts entries no source
// uses any more, each as "context / source". An entry counts as used when lupdate finds its
// key or the key appears as a string literal in the sources (keys handed through helper
// functions or lists, which lupdate does not see).
struct Completeness
{
    QStringList missing;
    QStringList unused;
};
Completeness checkCompleteness(const std::vector<TsMessage>& sourceKeys, const std::vector<TsMessage>& ts,
                               const QString& sources);

} // namespace Screens
