// These tests run under the material tests' main() (the application object with its context
// and the material registry as its child, which the compare dialog reads). Once that object
// exists, the widget tests' settings are added: the program's fonts with "DejaVu Sans" 9 pt,
// and the widget library's strict answerer, so an unexpected modal window fails the test
// instead of blocking it.
#include "platform/brixcontrol/brixtesting.h"
#include "platform/os/osservices.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>

namespace {

class WidgetTestSettings : public ::testing::Environment
{
public:
    void SetUp() override
    {
        Os::registerFontSubstitutes();
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
        BrixControl::Testing::installStrictAnswerer([](const std::string& message) { ADD_FAILURE() << message; });
    }
};

const auto* const kSettings = ::testing::AddGlobalTestEnvironment(new WidgetTestSettings);

} // namespace
