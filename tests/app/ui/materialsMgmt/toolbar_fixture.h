// A local file tool bar in a shown, active window over a temporary folder tree, with its own
// user record (organisation name per test).
#pragma once

#include "app/ui/materialsMgmt/customcrumb.h"
#include "app/ui/materialsMgmt/cuseditcombobox.h"
#include "app/ui/materialsMgmt/localfiletoolbar.h"
#include "platform/brixcontrol/brixtesting.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

// Each test runs under its own organisation name, so settings that Qt files by that name do not
// pass from one test to the next. SetUp builds the folder tree and empties the log, makeToolBar
// then puts a tool bar into a window the fixture owns, and TearDown drops the window before it
// restores the name. A returned tool bar lives until the next makeToolBar or destroyToolBar call,
// or until TearDown.
class ToolBarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_organisation = QCoreApplication::organizationName();
        QCoreApplication::setOrganizationName(
            QStringLiteral("Lists") + QLatin1String(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        ASSERT_TRUE(m_root.isValid());
        root = QDir(m_root.path()).canonicalPath();
        // The names try a comma, brackets, a space, a non-ASCII letter and a backslash, which on
        // Linux is part of one folder name; mkpath makes a, a/b and a/b/c from the first entry.
        for (const char* folder : {"a/b/c", "d", "x,y", "é (1)+,x", "a\\b"})
            ASSERT_TRUE(QDir(root).mkpath(QString::fromUtf8(folder)));
        BrixControl::Testing::clearLogs();
    }
    void TearDown() override
    {
        // The window goes first, so its tool bar is still destroyed under the test's own
        // organisation name.
        m_window.reset();
        QCoreApplication::setOrganizationName(m_organisation);
    }

    // A new tool bar in a fresh window; waits for the remembered folder to reach the breadcrumb.
    Tarvik::LocalFileToolBar* makeToolBar(int width = 825)
    {
        m_window.reset();
        m_window = std::make_unique<QWidget>();
        m_window->resize(width, 72);
        auto* layout = new QVBoxLayout(m_window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        auto* toolBar = new Tarvik::LocalFileToolBar(m_window.get());
        layout->addWidget(toolBar);
        toolBar->initUi();
        m_window->show();
        QApplication::setActiveWindow(m_window.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
        // Without back paths the breadcrumb may stay empty, and the wait would then use up its
        // full ten seconds.
        if (!toolBar->backPaths().isEmpty())
            EXPECT_TRUE(QTest::qWaitFor([&] { return toolBar->crumb()->nodeCount() > 0; }, 10000));
        return toolBar;
    }
    void destroyToolBar() { m_window.reset(); }
    QWidget* window() const { return m_window.get(); }

    // The labels the breadcrumb shows.
    static QStringList labels(const Tarvik::CustomCrumb* crumb)
    {
        QStringList texts;
        for (int i = 0; i < crumb->nodeCount(); ++i)
            texts << crumb->node(i)->text();
        return texts;
    }

    QString path(const QString& relative) const { return root + QLatin1Char('/') + relative; }

    QString root;

private:
    QTemporaryDir m_root;
    QString m_organisation;
    std::unique_ptr<QWidget> m_window;
};
