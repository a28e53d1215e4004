// Background super-resolution: the timer of the last image analysis posts one task for the
// last material, the task renders a private copy only while that material is on display,
// and the sender belongs to the application object.
#include "app/control/analysis/control/AisrSignalSender.h"
#include "app/control/library/collection/collectionmanager.h"
#include "app/control/library/collection/takedcollection.h"
#include "app/control/material/materialtakedmanager.h"
#include "tests/app/control/analysis/control/control_fixtures.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QtTest/QTest>

#include <atomic>

using namespace controltest;

namespace aisrtest {

// The page's current item as the test sets it.
struct FakePage : IAisrPage
{
    bool has = true;
    int key = 1;
    int index = 0;
    bool currentItem(int& groupKey, int& itemIndex) override
    {
        groupKey = key;
        itemIndex = index;
        return has;
    }
};

// An offline picture whose copies count their destruction.
std::atomic<int> g_copiesDestroyed{0};

class CountedPicture : public OfflineFixture
{
public:
    CountedPicture() = default;
    CountedPicture(const CountedPicture& other) : OfflineFixture(other), m_copy(true) {}
    ~CountedPicture() override
    {
        if (m_copy)
            ++g_copiesDestroyed;
    }
    TakedMaterial* clone() const override { return new CountedPicture(*this); }

private:
    bool m_copy = false;
};

} // namespace aisrtest

using namespace aisrtest;

class Aisr : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_registry = qApp->findChild<MaterialTakedManager*>(QStringLiteral("MaterialTakedManager"));
        ASSERT_NE(m_registry, nullptr);
        m_collections = new CollectionManager;
        ASSERT_TRUE(m_collections->initTakedCollections());
        m_sender = AisrSignalSender::getInstance();
        m_sender->setPage(&m_page);
        QObject::connect(m_sender, &AisrSignalSender::signalAisrFinish, &m_context,
                         [this](TakedMaterial* processed, TakedMaterial* source) {
                             m_results.push_back({uint32_t(processed->getMaterialId()), source});
                             delete processed; // the receiver owns the copy
                         });
    }
    void TearDown() override
    {
        EXPECT_TRUE(QTest::qWaitFor([this] { return m_sender->pendingTaskCount() == 0; }, 20000));
        QCoreApplication::processEvents();
        m_sender->setPage(nullptr);
        QObject::disconnect(m_sender, nullptr, &m_context, nullptr);
        delete m_collections;
        m_registry->removeAllTakedMaterials();
    }

    takeid add(std::unique_ptr<TakedMaterial> material)
    {
        material->setMaterialId(0);
        takeid id = 0;
        EXPECT_TRUE(m_registry->insertTakedMaterial(id, material.release()));
        return id;
    }
    // The work collection shows these ids as group 1; the page's item is index `index`.
    void show(const std::vector<unsigned>& ids, int index)
    {
        std::vector<std::string> paths(ids.size());
        ASSERT_TRUE(m_collections->getWorkCollection()->setMaterialGroups({new MaterialGroup(ids, paths)}));
        m_page.key = 1;
        m_page.index = index;
        m_sender->setSuspended(false);
    }
    bool waitForResults(size_t n)
    {
        return QTest::qWaitFor([&] { return m_results.size() >= n; }, 20000);
    }
    bool waitIdle(const TakedMaterialAnalyzControl& control)
    {
        return QTest::qWaitFor(
            [&] { return !control.isAisrTimerActive() && m_sender->pendingTaskCount() == 0; }, 20000);
    }

    struct Result
    {
        uint32_t id;
        TakedMaterial* source;
    };
    MaterialTakedManager* m_registry = nullptr;
    CollectionManager* m_collections = nullptr;
    AisrSignalSender* m_sender = nullptr;
    FakePage m_page;
    QObject m_context;
    std::vector<Result> m_results;
};


TEST_F(Aisr, BurstOfAnalysesPostsOneTaskForTheLastMaterial)
{
    const takeid a = add(std::make_unique<OfflineFixture>());
    const takeid b = add(std::make_unique<OfflineFixture>());
    TakedMaterial* first = m_registry->getTakedMaterial(a);
    TakedMaterial* second = m_registry->getTakedMaterial(b);
    show({a, b}, 0);

    TakedMaterialAnalyzControl control(0);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(control.imgAnalyze(first, true));
    ASSERT_TRUE(waitForResults(1));
    ASSERT_TRUE(waitIdle(control));
    QCoreApplication::processEvents();
    ASSERT_EQ(m_results.size(), 1u);
    EXPECT_EQ(m_results[0].id, a);
    EXPECT_EQ(m_results[0].source, first);
    EXPECT_EQ(control.pendingAisrId(), 0u);

    // Two materials: the last one only (and it is the one shown).
    show({a, b}, 1);
    m_results.clear();
    ASSERT_TRUE(control.imgAnalyze(first, true));
    ASSERT_TRUE(control.imgAnalyze(second, true));
    ASSERT_TRUE(waitForResults(1));
    ASSERT_TRUE(waitIdle(control));
    QCoreApplication::processEvents();
    ASSERT_EQ(m_results.size(), 1u);
    EXPECT_EQ(m_results[0].id, b);
}

TEST_F(Aisr, NothingIsPostedWithoutRegistryOrMaterial)
{
    const takeid a = add(std::make_unique<OfflineFixture>());
    show({a}, 0);
    TakedMaterialAnalyzControl control(0);

    OfflineFixture unregistered;
    unregistered.setMaterialId(int(a + 1000));
    control.startAisrTimer(&unregistered, 0);
    ASSERT_TRUE(waitIdle(control));
    EXPECT_EQ(control.pendingAisrId(), a + 1000); // stays pending
    EXPECT_EQ(m_sender->pendingTaskCount(), 0);

    m_registry->setParent(nullptr);
    control.startAisrTimer(m_registry->getTakedMaterial(a), 0);
    const bool idle = waitIdle(control);
    m_registry->setParent(qApp);
    ASSERT_TRUE(idle);
    EXPECT_EQ(control.pendingAisrId(), a);
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_results.empty());

    // With the registry back, the next turn of the event loop posts it.
    control.startAisrTimer(m_registry->getTakedMaterial(a), 0);
    ASSERT_TRUE(waitForResults(1));
    EXPECT_EQ(m_results[0].id, a);
}

TEST_F(Aisr, CopyOfAMaterialNoLongerShownIsDestroyed)
{
    const takeid a = add(std::make_unique<CountedPicture>());
    const takeid b = add(std::make_unique<OfflineFixture>());
    TakedMaterialAnalyzControl control(0);
    const int destroyed = g_copiesDestroyed.load();
    show({a, b}, 0);
    ASSERT_TRUE(control.imgAnalyze(m_registry->getTakedMaterial(a), true));
    show({a, b}, 1); // the user moved on before the shot
    ASSERT_TRUE(waitIdle(control));
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_results.empty());
    EXPECT_EQ(g_copiesDestroyed.load(), destroyed + 1);

    // Groups removed while a task is queued: the task reads only the shown id.
    show({a, b}, 0);
    ASSERT_TRUE(control.imgAnalyze(m_registry->getTakedMaterial(a), true));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !control.isAisrTimerActive(); }, 20000));
    ASSERT_TRUE(m_collections->getWorkCollection()->setMaterialGroups({}));
    ASSERT_TRUE(waitIdle(control));
    QCoreApplication::processEvents();
    EXPECT_LE(m_results.size(), 1u);
    m_page.has = false;
    m_sender->setSuspended(false);
    EXPECT_EQ(m_sender->shownMaterialId(), 0u);
}

TEST_F(Aisr, CommandWhileATaskRunsPostsASecondOne)
{
    const takeid a = add(std::make_unique<OfflineFixture>());
    show({a}, 0);
    TakedMaterialAnalyzControl control(0);
    TakedMaterial* material = m_registry->getTakedMaterial(a);
    ASSERT_TRUE(control.imgAnalyze(material, true));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !control.isAisrTimerActive(); }, 20000));
    ASSERT_TRUE(control.imgAnalyze(material, true));
    ASSERT_TRUE(waitForResults(2));
    ASSERT_TRUE(waitIdle(control));
    EXPECT_EQ(m_results[0].id, a);
    EXPECT_EQ(m_results[1].id, a);
}

TEST_F(Aisr, SenderBelongsToTheApplicationObject)
{
    auto* dialog = new QObject;
    QPointer<AisrSignalSender> sender = AisrSignalSender::getInstance(dialog);
    new TakedMaterialAnalyzControl(0, dialog);
    delete dialog;
    ASSERT_FALSE(sender.isNull());
    EXPECT_EQ(sender->parent(), qApp);
    EXPECT_EQ(AisrSignalSender::getInstance(), sender.data());

    m_sender->setSuspended(true);
    EXPECT_TRUE(m_sender->isSuspended());
    m_sender->setSuspended(false);
    EXPECT_FALSE(m_sender->isSuspended());
}
