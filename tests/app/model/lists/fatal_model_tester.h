// Qt's model tester with its findings made failures of the running test. In Warning mode the
// tester only logs what it finds (each message starts with "FAIL!"), and a model fault would
// pass; its Fatal mode would end the whole test program instead of the one test.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QString>
#include <QtGlobal>

#include <memory>

namespace ListFixtures {

class FatalModelTester
{
public:
    explicit FatalModelTester(QAbstractItemModel* model)
    {
        // The handler is installed once while any tester lives (testers may nest).
        if (depth()++ == 0)
            previous() = qInstallMessageHandler(failOnFinding);
        m_tester = std::make_unique<QAbstractItemModelTester>(
            model, QAbstractItemModelTester::FailureReportingMode::Warning);
    }
    ~FatalModelTester()
    {
        m_tester.reset();
        if (--depth() == 0)
            qInstallMessageHandler(previous());
    }
    FatalModelTester(const FatalModelTester&) = delete;
    FatalModelTester& operator=(const FatalModelTester&) = delete;

private:
    static int& depth()
    {
        static int count = 0;
        return count;
    }
    static QtMessageHandler& previous()
    {
        static QtMessageHandler handler = nullptr;
        return handler;
    }
    static void failOnFinding(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (message.contains(QLatin1String("FAIL!")))
            ADD_FAILURE() << "model tester: " << message.toStdString();
        if (previous())
            previous()(type, context, message);
    }

    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

} // namespace ListFixtures
