// The feedback dialog: the contact link and its styles, the code picture for Chinese, and
// both ways of closing.
#include "app/ui/mainframe/feedbackdialog.h"
#include "core/settings/basesetting.h"
#include "platform/brandkit/brandkit.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixtesting.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace Tarvik;
namespace T = BrixControl::Testing;

namespace {

// The settings store in a temporary folder while the test runs.
class FeedbackDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so no test goes on without its
        // own settings folder.
        ASSERT_TRUE(m_dir.isValid());
        // QSettings can set this path but has no call to read it back, so the folder to return to
        // is taken from the generic config location before the change.
        m_default = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        // The path holds for the whole process and only for QSettings objects made afterwards, so
        // it has to be set before a test stores a language or builds a dialog.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
    }
    void TearDown() override { QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_default); }
    static void setLanguage(QLocale::Language language)
    {
        // Call this before building the dialog: the tests check its labels straight after
        // construction, without showing it.
        InternationalSetting().setLanguage(language, QLocale::AnyScript);
    }
    // Found by object name; the same label carries the code picture in Chinese and the link in
    // English.
    static QLabel* qrc(QWidget& dialog) { return dialog.findChild<QLabel*>(QStringLiteral("qrcLabel")); }

private:
    QTemporaryDir m_dir;
    QString m_default;
};

// The brand's contact address while the object lives.
class ContactAddress
{
public:
    explicit ContactAddress(const char* url) { BrandkitSpace::BrandkitTestControl::setContactUrlOverride(std::string(url)); }
    // Clears the override rather than putting back an earlier one, so two of these objects must
    // not be nested.
    ~ContactAddress() { BrandkitSpace::BrandkitTestControl::setContactUrlOverride(std::nullopt); }
};

} // namespace

TEST_F(FeedbackDialogTest, ChineseShowsTheCodePicture)
{
    setLanguage(QLocale::Chinese);
    FeedbackDialog dialog;
    EXPECT_EQ(dialog.size(), QSize(480, 420));
    QLabel* label = qrc(dialog);
    // QLabel gives a null pointer when no picture was set, and the next lines dereference it.
    ASSERT_NE(label->pixmap(), nullptr);
    EXPECT_FALSE(label->pixmap()->isNull());
    // Upper bounds only: a picture of 100 x 80 passes too.
    EXPECT_LE(label->pixmap()->width(), 100);
    EXPECT_LE(label->pixmap()->height(), 100);
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("label_2"))->text(), QStringLiteral("Scan the code to send your feedback:"));
    EXPECT_FALSE(label->text().contains(QStringLiteral("<a")));
}

TEST_F(FeedbackDialogTest, LinkStyles)
{
    setLanguage(QLocale::English);
    // Declared before the dialog, so the address outlives it.
    const ContactAddress address("https://feedback.calidrex.test/form?a=1&b=2");
    FeedbackDialog dialog;
    EXPECT_EQ(FeedbackDialog::contactUrl(), QStringLiteral("https://feedback.calidrex.test/form?a=1&b=2"));
    QLabel* label = qrc(dialog);
    EXPECT_FALSE(label->isHidden());
    // The address is escaped inside the markup: "a=1&b=2" becomes "a=1&amp;b=2", while
    // contactUrl() keeps the plain form.
    EXPECT_TRUE(label->text().contains(QStringLiteral("href=\"https://feedback.calidrex.test/form?a=1&amp;b=2\"")))
        << label->text().toStdString();
    EXPECT_EQ(label->textFormat(), Qt::RichText);
    EXPECT_TRUE(label->openExternalLinks());
    EXPECT_EQ(label->text(), FeedbackDialog::linkHtml(QStringLiteral("#078DF5"), false));
    EXPECT_TRUE(label->text().contains(QStringLiteral("text-decoration:none")));
    EXPECT_TRUE(label->text().contains(FeedbackDialog::contactUrl().toHtmlEscaped()));
    // Emitted by hand, as no mouse is involved. Hovering changes only the underline, the second
    // argument of linkHtml; activating then changes only the colour.
    emit label->linkHovered(FeedbackDialog::contactUrl());
    EXPECT_EQ(label->text(), FeedbackDialog::linkHtml(QStringLiteral("#078DF5"), true));
    emit label->linkActivated(FeedbackDialog::contactUrl());
    EXPECT_EQ(label->text(), FeedbackDialog::linkHtml(QStringLiteral("#1A78C2"), true));
    EXPECT_TRUE(label->text().contains(QStringLiteral("text-decoration:underline")));
}

// A brand that names no address (also one of blanks) shows neither a link nor the line that
// introduces the channels.
TEST_F(FeedbackDialogTest, NoAddressShowsNoLink)
{
    setLanguage(QLocale::English);
    for (const char* none : {"", "  "}) {
        const ContactAddress address(none);
        FeedbackDialog dialog;
        EXPECT_TRUE(FeedbackDialog::contactUrl().isEmpty());
        // isHidden() tells an explicit hide; isVisible() would be false for every child here, as
        // the dialog is never shown.
        EXPECT_TRUE(qrc(dialog)->isHidden()) << '"' << none << '"';
        EXPECT_FALSE(qrc(dialog)->text().contains(QStringLiteral("<a")));
        EXPECT_TRUE(dialog.findChild<QLabel*>(QStringLiteral("label_2"))->isHidden());
        // Shows that only the introducing line and the link go, not the dialog's other text.
        EXPECT_FALSE(dialog.findChild<QLabel*>(QStringLiteral("label"))->isHidden());
    }
}

TEST_F(FeedbackDialogTest, CloseButtonsEndTheDialogWithZero)
{
    // The first pass clicks the bottom button, the second the one in the title bar, each on a new
    // dialog.
    for (const bool titleButton : {false, true}) {
        FeedbackDialog dialog;
        EXPECT_FALSE(dialog.GetConfirmBtn()->isVisible());
        // Must be in place before exec(), which blocks until the dialog ends.
        T::ScopedModalAnswerer answerer([&](QDialog* shown, const T::ModalCall& call) {
            EXPECT_EQ(call.buttons, QStringList{QStringLiteral("Close")});
            (titleButton ? static_cast<BrixControl::CBaseDialog*>(shown)->GetCloseBtn()
                         : static_cast<BrixControl::CBaseDialogWithBottom*>(shown)->GetCancelBtn())
                ->click();
            // Passes on the result the click left instead of a fixed answer, so the zero expected
            // below is the dialog's own.
            return shown->result();
        });
        EXPECT_EQ(dialog.exec(), 0);
    }
}
