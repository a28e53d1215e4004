// The set-up the export dialogs' tests share: a scratch folder, just enough free space for
// the confirm check, and the last tool tip shown at a refused field.
#pragma once

#include "platform/brixcontrol/brixmessages.h"
#include "platform/brixcontrol/brixtesting.h"
#include "platform/os/osservices.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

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
