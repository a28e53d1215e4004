// Materials in memory for the list model and its proxies: a material manager (the
// application object's child "MaterialManager"), a collection that keeps its ids in the
// library's time order and announces insertions and removals as library collections do, and
// waits for posted work.
#pragma once

#include "app/control/library/collection/collection.h"
#include "app/control/library/database/filemgmtdatabase.h"
#include "app/control/library/material/materialmanager.h"
#include "core/app/tserver.h"
#include "tests/app/control/library/library_fixture.h"
#include "tests/fixtures/posted_waits.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QTemporaryDir>

#include <memory>

#include <functional>
#include <string>
#include <vector>

namespace ListFixtures {

using PostedWaits::drainPosts;
using PostedWaits::waitFor;

// Seconds since 1970 of a local date and time.
int64_t localTime(int year, int month, int day, int hour = 12, int minute = 0, int second = 0);

class ListCollection : public Collection
{
    Q_OBJECT
public:
    ListCollection(MaterialManager* manager, int id, const std::string& name);

    const std::vector<int>& getMaterialIds() const override { return m_ids; }
    std::size_t getMaterialCount() const override { return m_ids.size(); }
    bool isEmpty() const override { return m_ids.empty(); }
    bool addMaterials(const std::vector<int>& ids) override;
    bool removeMaterials(const std::vector<int>& ids) override;
    // Puts the ids back into time order and announces the new order.
    void resort();
    // Puts an id at a place without any signal (an id without a Material, say).
    void insertRaw(std::size_t place, int id) { m_ids.insert(m_ids.begin() + long(place), id); }

private:
    MaterialManager* m_manager;
    std::vector<int> m_ids;
};

struct MaterialSpec
{
    int id = 0;
    std::string name;
    int64_t shootTime = 1700000000;
    int type = 2;
    int colorTag = 1;
    int annotation = 4;
    std::string instrument;
    std::string assetId;
    std::string path;
    int leadMode = 1;
    std::string remark;
    int mark = 0;
};

class MaterialListTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    Material* addMaterial(const MaterialSpec& spec);
    // Materials 1..n named m01.jpg.. shot a minute apart (id n newest, so row 0).
    std::vector<int> addSeries(int n, int64_t firstTime = 1684310400);

    MaterialManager* m_manager = nullptr;
};

// A library database for the tests whose changes the library must store before the view
// shows them (names): the built template in a public folder of the test's own, as the
// application's "FileMgmtDatabase", while it lives.
class TestLibrary
{
public:
    TestLibrary()
    {
        LibraryFixture::usePublicRoot(m_root.path());
        m_database = std::make_unique<FileMgmtDatabase>(Tarvik::applicationPointer());
        m_open = m_database->openDatabase(LibraryFixture::templateFolder().toStdString(), "CollectionDatabase.db");
    }
    bool isOpen() const { return m_open; }

private:
    QTemporaryDir m_root;
    std::unique_ptr<FileMgmtDatabase> m_database;
    bool m_open = false;
};

} // namespace ListFixtures
