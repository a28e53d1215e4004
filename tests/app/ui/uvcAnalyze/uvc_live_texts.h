// Texts with their placeholders for the keys of the live panels that carry one, installed over
// the program's English texts so that a test reads the arguments: "<key>[%1]" and "<key>[%1|%2]". Install it for a test
// with QCoreApplication::installTranslator. Header-only.
#pragma once

#include <QByteArray>
#include <QString>
#include <QTranslator>

namespace UvcLiveTexts {

class PlaceholderTexts : public QTranslator
{
public:
    QString translate(const char*, const char* source, const char*, int) const override
    {
        const QByteArray key(source);
        for (const char* one : {"TheFrameRateOfTheVideoMsg", "TheTargetPathIsSmallMsg", "TheMemoryIsLessMsg",
                                "VideoReciseName", "TheFrameRateOfName"}) {
            if (key == one)
                return QString::fromLatin1(source) + QStringLiteral("[%1]");
        }
        if (key == "EnterFrameRateMsg")
            return QString::fromLatin1(source) + QStringLiteral("[%1|%2]");
        if (key == "Frame rate change faMsg")
            return QString::fromLatin1(source) + QStringLiteral("[%1|%2|%3]");
        return QString();
    }
    bool isEmpty() const override { return false; }
};

} // namespace UvcLiveTexts
