// The set-up the export dialogs' tests share: a scratch folder, just enough free space for
// the confirm check, and the last tool tip shown at a refused field.
#pragma once

#include "platform/brixcontrol/brixmessages.h"
#include "platform/brixcontrol/brixtesting.h"
#include "platform/os/osservices.h"

#include <QAbstractButton>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>

#include <QTest>

#include <gtest/gtest.h>

class ExportDialogTest : public ::testing::Test
{
protected:
    static constexpr quint64 kEnoughFreeBytes = 10000000;
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        Os::TestControl::setFreeBytes(kEnoughFreeBytes);
    }
    void TearDown() override
    {
        Os::TestControl::clearFreeBytes();
        BrixControl::CToolTip::hideTipImmediately();
    }
    static QString lastTip()
    {
        const auto calls = BrixControl::Testing::toolTipCalls();
        return calls.empty() ? QString() : calls.back().text;
    }
    // Clicks a dialog's confirm button with the answer given to any question, and checks
    // that the overwrite question was asked (once, as a caution with its two buttons) or not.
    static void confirmExpectingOverwriteQuestion(QAbstractButton* confirm,
                                                  const BrixControl::Testing::Answerer& answer, bool asked)
    {
        namespace Testing = BrixControl::Testing;
        Testing::clearModalCalls();
        {
            Testing::ScopedModalAnswerer answerer(answer);
            QTest::mouseClick(confirm, Qt::LeftButton);
        }
        const auto calls = Testing::modalCalls();
        ASSERT_EQ(calls.size(), asked ? 1u : 0u);
        if (asked) {
            EXPECT_EQ(calls.front().title, QStringLiteral("Caution"));
            EXPECT_EQ(calls.front().text, QStringLiteral("The file already exists. Replace it?"));
            EXPECT_EQ(calls.front().size, 0);
            EXPECT_EQ(calls.front().model, 5);
            EXPECT_EQ(calls.front().buttons, (QStringList{QStringLiteral("OK"), QStringLiteral("Cancel")}));
        }
    }
    // Clicks the confirm button of a dialog whose file exists: the question about replacing it
    // (answered no) is drawn over the dialog but below its title bar, so that the dialog's
    // title stays readable instead of showing its first letters ("Exp").
    static void expectQuestionBelowTheTitle(QWidget* dialog, QAbstractButton* confirm)
    {
        namespace Testing = BrixControl::Testing;
        auto* title = dialog->findChild<QLabel*>(QStringLiteral("TitleLabel"));
        ASSERT_NE(title, nullptr);
        ASSERT_FALSE(title->text().isEmpty());
        const auto onScreen = [](QWidget* widget) { return QRect(widget->mapToGlobal(QPoint()), widget->size()); };
        // The title's text as its label draws it.
        const QRect titleText(title->mapToGlobal(title->contentsRect().topLeft()),
                              QSize(title->fontMetrics().horizontalAdvance(title->text()), title->contentsRect().height()));
        QRect question;
        bool asked = false;
        {
            Testing::ScopedModalAnswerer answerer([&](QDialog* shown, const Testing::ModalCall&) {
                asked = true;
                question = shown ? onScreen(shown) : QRect();
                return int(QDialog::Rejected);
            });
            QTest::mouseClick(confirm, Qt::LeftButton);
        }
        ASSERT_TRUE(asked);
        ASSERT_FALSE(question.isEmpty());
        EXPECT_FALSE(question.intersects(titleText))
            << "the question at " << question.x() << "," << question.y() << " " << question.width() << "x"
            << question.height() << " covers the title \"" << title->text().toStdString() << "\" at " << titleText.x()
            << "," << titleText.y() << " " << titleText.width() << "x" << titleText.height();
        EXPECT_TRUE(onScreen(dialog).intersects(question)) << "the question is not over its dialog";
    }
    // A folder this user cannot write: the scratch folder locked by its permission bits,
    // unless the super-user ignores them; then a system folder mounted read-only. Empty when
    // there is none.
    QString readOnlyFolder()
    {
        if (!m_locked.isValid())
            return QString();
        QFile::setPermissions(m_locked.path(), QFile::ReadOwner | QFile::ExeOwner);
        for (const QString& candidate : {m_locked.path(), QStringLiteral("/proc/sys")})
            if (QFileInfo(candidate).isDir() && !QFileInfo(candidate).isWritable())
                return candidate;
        return QString();
    }
    QTemporaryDir m_dir;

private:
    // Unlocked again so that it can be removed.
    struct Locked : QTemporaryDir
    {
        ~Locked() { QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); }
    } m_locked;
};
