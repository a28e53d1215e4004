// The links of a rich text as a label shows them: the text is read as HTML by Qt's own text
// document, and each anchor gives the address a click hands out and the text it shows.
#pragma once

#include <QString>
#include <QTextBlock>
#include <QTextDocument>

#include <vector>

namespace linkanchors {

struct Anchor
{
    QString href;
    QString text;
};

inline std::vector<Anchor> anchorsOf(const QString& html)
{
    QTextDocument document;
    document.setHtml(html);
    std::vector<Anchor> anchors;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid() || !fragment.charFormat().isAnchor())
                continue;
            const QString href = fragment.charFormat().anchorHref();
            if (!anchors.empty() && anchors.back().href == href)
                anchors.back().text += fragment.text();
            else
                anchors.push_back({href, fragment.text()});
        }
    }
    return anchors;
}

// Folder names that an address or an HTML attribute would cut or change if written as they
// are: the URL's query and fragment marks, percent, quotes, HTML's own signs, blanks and
// letters outside ASCII.
inline std::vector<QString> awkwardFolderNames()
{
    return {QStringLiteral("what?"),          QStringLiteral("say \"hi\""), QStringLiteral("no #1"),
            QStringLiteral("100% done"),      QStringLiteral("fish & chips"), QStringLiteral("<b>bold</b>"),
            QStringLiteral("a;b 'c'"),        QString::fromUtf8("Měření über 測定"),
            QString::fromUtf8("all ? \" # % & < > ; ü")};
}

} // namespace linkanchors
