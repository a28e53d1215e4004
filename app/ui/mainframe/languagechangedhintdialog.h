// Tells the user, in the newly chosen language, that a language change takes effect after a
// restart, and offers to close the program now or later. The texts are the dialog's own
// tables, not run-time translations.
#pragma once

#include "platform/brixcontrol/brixdialogs.h"

#include <QMap>
#include <QString>

namespace Tarvik {

class LanguageChangedHintDialog : public BrixControl::CWarningDlg
{
    Q_OBJECT
public:
    // language: a QLocale::Language value; script: 5 or 6 for Chinese, 0 otherwise.
    LanguageChangedHintDialog(int language, int script, QWidget* parent = nullptr);
    ~LanguageChangedHintDialog() override;

    // What the dialog shows (tests and the gallery).
    QString titleText() const { return m_title; }
    QString bodyText() const { return m_body; }

private:
    void fillTables();
    void setupDialog();

    QMap<int, QString> languageNames;
    QMap<int, QMap<QString, QString>> languageTexts;
    int language;
    int script;
    QString m_title;
    QString m_body;
};

} // namespace Tarvik
