// Fixture of the widget-library tests: the library's logs start and end empty.
#pragma once

#include "platform/brixcontrol/brixtesting.h"

#include <gtest/gtest.h>

class BrixLogTest : public ::testing::Test
{
protected:
    void SetUp() override { BrixControl::Testing::clearLogs(); }
    void TearDown() override { BrixControl::Testing::clearLogs(); }
};
