// The program's compiled English texts: every key of the translation file has a finished
// text, start-up loads them, and the keys the code shows come out as English.
#include "tests/app/startup/startup_test_support.h"

#include "app/ui/settings/languagesettingitem.h"
#include "app/ui/settings/settingmanager.h"
#include "core/settings/basesetting.h"
#include "core/startup/commandline.h"
#include "core/startup/language.h"
#include "core/tags/colortags.h"
#include "core/units/units.h"
#include "platform/brixcontrol/brixcontrol.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTranslator>
#include <QXmlStreamReader>

#include <utility>
#include <vector>

using namespace StartupTest;

namespace {

// One entry of the translation file. An empty list of forms marks a plain text; otherwise
// translation repeats the last form.
struct Message
{
    QString context;
    QString source;
    QString translation;
    bool finished = true;
    // A text that counts: its forms for one and for more than one.
    QStringList forms;
};

std::vector<Message> readTranslationSource(const QString& path)
{
    QFile file(path);
    // The function returns a value, so it can use only the EXPECT macros: a failure is recorded
    // and reading goes on.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    std::vector<Message> messages;
    QXmlStreamReader xml(&file);
    QString context;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // A context gives its name ahead of its messages, so the last name read belongs to the
        // messages that follow.
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            Message message;
            message.context = context;
            // This stops at the end tag of the message, so one pass of the outer loop takes in
            // exactly one message with its children.
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("source")) {
                    message.source = xml.readElementText();
                } else if (xml.name() == QLatin1String("translation")) {
                    const QString type = xml.attributes().value(QLatin1String("type")).toString();
                    // Finished entries carry no type attribute; any value, such as "unfinished",
                    // makes the entry count as not finished.
                    message.finished = type.isEmpty();
                    message.translation.clear();
                    // readElementText() reports an error when it meets a child element, and
                    // counting texts hold numerusform children, so the tokens are read one by one
                    // up to the closing tag.
                    while (!xml.atEnd()) {
                        const QXmlStreamReader::TokenType token = xml.readNext();
                        // The white space before the first form lands in translation and is
                        // overwritten below; what stands between later forms is dropped here.
                        if (token == QXmlStreamReader::Characters && message.forms.isEmpty())
                            message.translation += xml.text();
                        else if (token == QXmlStreamReader::StartElement && xml.name() == QLatin1String("numerusform"))
                            message.forms << xml.readElementText();
                        else if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("translation"))
                            break;
                    }
                    if (!message.forms.isEmpty())
                        message.translation = message.forms.last();
                } else {
                    xml.skipCurrentElement();
                }
            }
            messages.push_back(message);
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return messages;
}

// The widget library's texts are static and outlast a test, so they are reset on both sides of it.
// The application is released first, and the texts it handed over are cleared after that.
class Translations : public ::testing::Test
{
protected:
    void SetUp() override { BrixControl::TestControl::resetTexts(); }
    void TearDown() override
    {
        app().release();
        BrixControl::TestControl::resetTexts();
    }
    // A failed ASSERT in here leaves only this helper; the test that called it carries on with its
    // next line.
    void start()
    {
        CommandLineOptions options;
        parseCommandLine(options, {QStringLiteral("prog"), QStringLiteral("-t")});
        ASSERT_TRUE(app().init(options));
    }
};

} // namespace

TEST_F(Translations, EveryKeyHasAFinishedEnglishTextThatStartUpLoads)
{
    const std::vector<Message> messages =
        readTranslationSource(QStringLiteral(CALIDREX_SOURCE_DIR "/translations/CalidrexAnalyzer_en.ts"));
    // Without a lower limit, a file that could not be read would give an empty list, and the loop
    // below would pass without checking a single text.
    ASSERT_GT(messages.size(), 50u);
    start();
    int counting = 0;
    for (const Message& m : messages) {
        const std::string key = (m.context + QLatin1Char('/') + m.source).toStdString();
        // The byte arrays are named because translate() takes bare pointers, which must stay valid
        // through all the calls below.
        const QByteArray context = m.context.toUtf8();
        const QByteArray source = m.source.toUtf8();
        EXPECT_TRUE(m.finished) << key;
        EXPECT_FALSE(m.translation.trimmed().isEmpty()) << key;
        if (m.forms.isEmpty()) {
            // translate() hands back the key itself when no translator knows it, so a file that
            // was not loaded shows up wherever the English differs from its key.
            EXPECT_EQ(QCoreApplication::translate(context.constData(), source.constData()), m.translation) << key;
            continue;
        }
        // English counts in two forms: one, and every other number.
        ++counting;
        // This has to stop the test, since forms[0] and forms[1] are read next.
        ASSERT_EQ(m.forms.size(), 2) << key;
        // With n = 1 the first form is expected; 0, 2, 7 and 350 expect the second, so zero files
        // read like several.
        for (const int n : {1, 0, 2, 7, 350})
            EXPECT_EQ(QCoreApplication::translate(context.constData(), source.constData(), nullptr, n),
                      m.forms[n == 1 ? 0 : 1])
                << key << " for " << n;
    }
    EXPECT_GE(counting, 10) << "the texts that count files and materials have their singular";
}

// The counting texts read right for one and for several: "1 file was added.", never "1 files
// were added.".
TEST_F(Translations, CountingTextsHaveTheirSingular)
{
    start();
    const struct
    {
        const char* context;
        const char* key;
        QString one, two;
    } rows[] = {
        {"Tarvik::MateTakedAnlyzWidgetMag", "Success to adding %1Msg", QStringLiteral("1 file was added."),
         QStringLiteral("2 files were added.")},
        {"Tarvik::MateTakedAnlyzWidgetMag", "ImportFailed%1", QStringLiteral("1 file could not be added."),
         QStringLiteral("2 files could not be added.")},
        {"Tarvik::MaterialsMgmt", "Success to adding %1Msg", QStringLiteral("1 material added to the working set."),
         QStringLiteral("2 materials added to the working set.")},
        {"Tarvik::MaterialsMgmt", "LocalCopyWasSuccessfUJeVaMhV", QStringLiteral("1 file copied to %2."),
         QStringLiteral("2 files copied to %2.")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        // The number goes in twice: as n it selects the form, and arg() puts it into the text.
        // arg() fills the lowest marker, so "%1 file copied to %2." becomes "1 file copied to %2."
        // and keeps its second marker for the folder.
        EXPECT_EQ(QCoreApplication::translate(row.context, row.key, nullptr, 1).arg(1), row.one);
        EXPECT_EQ(QCoreApplication::translate(row.context, row.key, nullptr, 2).arg(2), row.two);
    }
}

TEST_F(Translations, TheKeysTheCodeShowsComeOutInEnglish)
{
    start();
    // Where a text goes on after the words of interest, section() cuts it: fields 0 to 2 of the
    // text for 30 degrees are "East of north", and fields 0 to 1 for -12.5 are "South latitude".
    // The rest is not compared here.
    const std::vector<std::pair<QString, QString>> shown = {
        {temperatureUnitSymbol(InternationalSetting::Celsius), QStringLiteral("\u00B0C")},
        {temperatureUnitSymbol(InternationalSetting::Kelvin), QStringLiteral("K")},
        {temperatureUnitName(InternationalSetting::Fahrenheit), QStringLiteral("Fahrenheit")},
        {areaUnitSymbol(InternationalSetting::SquareMetre), QStringLiteral("m\u00B2")},
        {compassDirectionText(90.0f), QStringLiteral("East")},
        {compassDirectionText(30.0f).section(QLatin1Char(' '), 0, 2), QStringLiteral("East of north")},
        {latitudeText(-12.5f).section(QLatin1Char(' '), 0, 1), QStringLiteral("South latitude")},
        {QString::fromStdString(imageTypeText()), QStringLiteral("Image")},
    };
    for (const auto& row : shown)
        EXPECT_EQ(row.first, row.second);
    // The widget library's fixed texts, in their positions.
    EXPECT_EQ(BrixControl::CModalTipDialog::constStrings(),
              (QStringList{"OK", "Cancel", "Close", "Succeeded", "Error", "Warning", "Information"}));
    EXPECT_EQ(BrixControl::CCalendarTimeWidget::buttonText(), (QStringList{"OK", "Today", "This week"}));
    EXPECT_EQ(BrixControl::CBeginEndCalendarWidget::titleText(), (QStringList{"Start time", "End time"}));
    EXPECT_EQ(BrixControl::CBaseDialog::toolTipStrings(), (QStringList{"Close", "Minimize", "Maximize", "Restore"}));
    // Just the number of month texts is checked, one for each month.
    EXPECT_EQ(BrixControl::CMonthTimeEditPopup::monthFormat().size(), 12);
    EXPECT_EQ(BrixControl::CCalendarWidget::yearFormat(), QString()); // only Chinese has a year suffix
    // The language argument decides whether there is a year suffix, while its wording still comes
    // from the loaded English texts; hence "Year" although Chinese is passed. TearDown() clears it
    // again.
    handWidgetLibraryTexts(QLocale::Chinese);
    EXPECT_EQ(BrixControl::CCalendarWidget::yearFormat(), QStringLiteral("Year"));
}

// The build names the English texts "Editor_en.qm": the language setting offers English and
// start-up installs that one file for it.
TEST_F(Translations, EnglishIsOfferedAndLoadedFromTheEditorFile)
{
    // This has to come before start(), which chooses the translation files by the language set.
    InternationalSetting().setLanguage(QLocale::English, QLocale::AnyScript);
    // Earlier start-ups of this program left their translators on the application object.
    const int before = app().findChildren<QTranslator*>(QString(), Qt::FindDirectChildrenOnly).size();
    start();
    // Comparing with the count from before leaves exactly the translators that this start added as
    // direct children.
    EXPECT_EQ(app().findChildren<QTranslator*>(QString(), Qt::FindDirectChildrenOnly).size() - before, 1);
    auto* manager = app().findChild<Tarvik::SettingManager*>(QStringLiteral("SettingManager"), Qt::FindDirectChildrenOnly);
    ASSERT_NE(manager, nullptr);
    // The item is found by its position. If another type stands at 3, the cast gives null and the
    // next check stops the test before the pointer is used.
    auto* language = qobject_cast<Tarvik::LanguageSettingItem*>(manager->settingItem(3));
    ASSERT_NE(language, nullptr);
    EXPECT_EQ(language->translationFiles(), QStringList{QStringLiteral("Editor_en.qm")});
    QStringList names;
    for (const Tarvik::LanguageAttribute& entry : language->availableLanguages())
        names << entry.name;
    EXPECT_EQ(names, QStringList{QStringLiteral("English")});
}
