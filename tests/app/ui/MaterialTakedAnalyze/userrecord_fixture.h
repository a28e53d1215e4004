// Tests that write the user record: a temporary data folder of their own and an empty trace
// of the stand-in controllers.
#pragma once

#include "tests/fixtures/event_trace.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QTemporaryDir>

class UserRecordTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_data.isValid());
        m_previous = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", m_data.path().toUtf8());
        EventTrace::clear();
    }
    void TearDown() override
    {
        EventTrace::clear();
        if (m_previous.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", m_previous);
    }

private:
    QTemporaryDir m_data;
    QByteArray m_previous;
};
