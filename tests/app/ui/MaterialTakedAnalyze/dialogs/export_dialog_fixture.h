// The set-up the export dialogs' tests share: a scratch folder, just enough free space for
// the confirm check, and the last tool tip shown at a refused field.
#pragma once

#include "platform/brixcontrol/brixmessages.h"
#include "platform/brixcontrol/brixtesting.h"
#include "platform/os/osservices.h"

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
    QTemporaryDir m_dir;
};
