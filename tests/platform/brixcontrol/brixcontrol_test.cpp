/*
 * Tests the widget library's global settings, its modal message dialog and the loading of compiled
 * resource files. Texts, message sink, codec, locale and registered resources are state of the
 * whole process, so the fixture resets the texts around each test and puts the strict answerer
 * back afterwards. Dialogs are examined in three ways: through a sink that replaces them, as
 * objects that are built but not shown, and in their real event loop with a timer pressing the
 * button.
 */
#include "platform/brixcontrol/brixcontrol.h"
#include "tests/fixtures/core_qt_print.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTextCodec>
#include <QTimer>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

using namespace BrixControl;

namespace {

QString testRccPath()
{
    return QStringLiteral(CALIDREX_BIN_DIR "/../tests/brixcontrol_test.rcc");
}

class BrixControlTest : public ::testing::Test
{
protected:
    void SetUp() override { TestControl::resetTexts(); }
    void TearDown() override
    {
        // Removing the sink removes the answerer; the strict one of the test main comes back.
        TestControl::setMessageSink({});
        // Has to follow the removal of the sink. The other way round, the answerer just installed
        // would be removed with it.
        Testing::installStrictAnswerer([](const std::string& message) { ADD_FAILURE() << message; });
        TestControl::resetTexts();
    }
};

} // namespace

TEST_F(BrixControlTest, MessageSinkRecordsInsteadOfShowing)
{
    std::vector<std::pair<QString, int>> calls;
    // The sink captures calls by reference, so it must be gone before later tests show a message;
    // TearDown takes care of that.
    TestControl::setMessageSink([&](const QString& text, int size) { calls.emplace_back(text, size); });
    CModalTipDialog::ShowMessageError(QStringLiteral("t"), 1, nullptr);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].first, QStringLiteral("t"));
    EXPECT_EQ(calls[0].second, 1);
}

// Runs the same round trip over eight setter and getter pairs. The lambdas adapt setters with
// separate arguments to one list, and count gives the length of list each of them expects.
TEST_F(BrixControlTest, SettersKeepTheirTextsInOrder)
{
    struct Case
    {
        const char* name;
        int count;
        std::function<void(const QStringList&)> set;
        std::function<QStringList()> get;
    };
    const std::vector<Case> cases = {
        {"constStrings", 7, CModalTipDialog::setConstStrings, CModalTipDialog::constStrings},
        {"placeholders", 2, [](const QStringList& t) { RangeDateTimeEdit::setDefaultPlaceholderText(t[0], t[1]); },
         RangeDateTimeEdit::defaultPlaceholderText},
        {"calendarButtons", 3, [](const QStringList& t) { CCalendarTimeWidget::setButtonText(t[0], t[1], t[2]); },
         CCalendarTimeWidget::buttonText},
        {"rangeTitles", 2, [](const QStringList& t) { CBeginEndCalendarWidget::setTitleText(t[0], t[1]); },
         CBeginEndCalendarWidget::titleText},
        {"rangeErrors", 2, [](const QStringList& t) { CBeginEndCalendarWidget::setErrorText(t[0], t[1]); },
         CBeginEndCalendarWidget::errorText},
        {"yearFormat", 1, [](const QStringList& t) { CCalendarWidget::setYearFormat(t[0]); },
         [] { return QStringList{CCalendarWidget::yearFormat()}; }},
        {"months", 12, CMonthTimeEditPopup::setMonthFormat, CMonthTimeEditPopup::monthFormat},
        {"toolTips", 4, CBaseDialog::setToolTipStrings, CBaseDialog::toolTipStrings},
    };
    for (const Case& c : cases) {
        // Each text holds its case name and position, such as rangeTitles-1, followed by non-ASCII
        // characters. Swapped arguments, mixed-up slots and lost characters therefore all show in
        // the comparison.
        QStringList texts;
        for (int i = 0; i < c.count; ++i)
            texts << QStringLiteral("%1-%2-\u00e9\u5e74").arg(QLatin1String(c.name)).arg(i);
        c.set(texts);
        EXPECT_EQ(c.get(), texts) << c.name;
    }
    // Each registry slot is separate: the last setter did not touch the first.
    EXPECT_EQ(CModalTipDialog::constStrings().value(0), QStringLiteral("constStrings-0-\u00e9\u5e74"));
}

TEST_F(BrixControlTest, ErrorDialogShowsTextAndConfirmButton)
{
    std::unique_ptr<QDialog> dialog(CModalTipDialog::createMessageDialog(QStringLiteral("Disk full"), 1, nullptr));
    EXPECT_TRUE(dialog->isModal());
    auto* label = dialog->findChild<QLabel*>(QStringLiteral("ContentText"));
    auto* button = dialog->findChild<QPushButton*>(QStringLiteral("ConfirmBtn"));
    // Stops the test if a child is missing, because both pointers are dereferenced below.
    ASSERT_TRUE(label && button);
    EXPECT_EQ(label->text(), QStringLiteral("Disk full"));
    EXPECT_EQ(button->text(), QStringLiteral("Confirm"));

    // Entry 0 becomes the button's text and entry 4 the window title. The first dialog was built
    // before this call and is kept for comparing widths: size 0 must give a narrower dialog than
    // size 1.
    CModalTipDialog::setConstStrings({"Bestätigen", "b", "c", "d", "Fehler", "f", "g"});
    std::unique_ptr<QDialog> translated(CModalTipDialog::createMessageDialog(QStringLiteral("x"), 0, nullptr));
    EXPECT_EQ(translated->findChild<QPushButton*>(QStringLiteral("ConfirmBtn"))->text(),
              QString::fromUtf8("Bestätigen"));
    EXPECT_EQ(translated->windowTitle(), QStringLiteral("Fehler"));
    EXPECT_LT(translated->width(), dialog->width());
}

TEST_F(BrixControlTest, ShowMessageErrorReturnsWhenTheDialogIsConfirmed)
{
    // The real event loop of the dialog, without the test hook.
    Testing::ScopedModalAnswerer noHook({});
    bool clicked = false;
    // Queued before the dialog opens, and fired once the dialog's own event loop runs. If no modal
    // widget is active by then, clicked stays false.
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (auto* button = modal->findChild<QPushButton*>(QStringLiteral("ConfirmBtn"))) {
            clicked = true;
            button->click();
        }
    });
    // Blocks until the timer has pressed the button, so the check below runs only after the dialog
    // has closed.
    CModalTipDialog::ShowMessageError(QStringLiteral("Loading failed."), 1, nullptr);
    EXPECT_TRUE(clicked);
}

TEST_F(BrixControlTest, MissingResourceFileRegistersNothing)
{
    const QStringList before = TestControl::registeredResources();
    QString style;
    // Even with the style flag set, a file that cannot be loaded must leave the style text and the
    // list of resources untouched.
    EXPECT_FALSE(InitResource(QStringLiteral("/nonexistent/rcc/guiresourceDark.rcc"), style, true));
    EXPECT_TRUE(style.isEmpty());
    EXPECT_EQ(TestControl::registeredResources(), before);
}

TEST_F(BrixControlTest, CompiledResourceFileIsRegisteredOnce)
{
    ASSERT_TRUE(QFile::exists(testRccPath())) << testRccPath().toStdString();
    // Shows that the resource isn't there yet, so that opening it below can only succeed because
    // of InitResource.
    EXPECT_FALSE(QFile::exists(QStringLiteral(":/brixcontrol_test/hello.txt")));

    QString style = QStringLiteral("/* program */");
    ASSERT_TRUE(InitResource(testRccPath(), style, false));
    EXPECT_EQ(style, QStringLiteral("/* program */"));

    QFile file(QStringLiteral(":/brixcontrol_test/hello.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("resource from a compiled file\n"));

    // The second call names the same file but asks for the style. The dialog's rules must be
    // appended behind the program's own text, and the file must still be listed only once.
    ASSERT_TRUE(InitResource(testRccPath(), style, true));
    EXPECT_TRUE(style.startsWith(QStringLiteral("/* program */QDialog#BrixModalTipDialog"))) << style.toStdString();
    EXPECT_EQ(TestControl::registeredResources().count(), 1);
}

TEST_F(BrixControlTest, CodecAndLocale)
{
    // Expects that nothing in this process has set a codec yet, so this check has to come before
    // InitGuiTextCodec.
    EXPECT_EQ(guiTextCodec(), nullptr);
    QTextCodec* codec = QTextCodec::codecForName("UTF-8");
    InitGuiTextCodec(codec);
    EXPECT_EQ(guiTextCodec(), codec);
    InitGuiLocale(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(guiLocale().name(), QStringLiteral("de_DE"));
}
