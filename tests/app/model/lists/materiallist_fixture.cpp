/*
 * Builds the in-memory materials and the id collection that the list tests share. A material is
 * created and registered with the fixture's manager first; its id then goes into a collection,
 * which asks the same manager for the place. The collection keeps only a raw pointer to that
 * manager, so it must not be used once TearDown has deleted it.
 */
#include "tests/app/model/lists/materiallist_fixture.h"

#include <algorithm>

namespace ListFixtures {

int64_t localTime(int year, int month, int day, int hour, int minute, int second)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second)).toSecsSinceEpoch();
}

ListCollection::ListCollection(MaterialManager* manager, int id, const std::string& name)
    : Collection(id, name, 0, 0, 2), m_manager(manager)
{
}

bool ListCollection::addMaterials(const std::vector<int>& ids)
{
    for (int id : ids) {
        // The place is tried on a copy, so the first signal can carry it while getMaterialIds()
        // still returns the old list. A negative place or an unchanged size means nothing was
        // inserted, and the id is skipped without a signal.
        std::vector<int> probe = m_ids;
        const int place = m_manager->insertIdIntoList(probe, id);
        if (place < 0 || probe.size() == m_ids.size())
            continue;
        emit signalMaterialAboutToBeInserted(place, place);
        m_ids = probe;
        emit signalEndMaterialInserted(place, place);
    }
    return true;
}

bool ListCollection::removeMaterials(const std::vector<int>& ids)
{
    for (int id : ids) {
        emit signalMaterialAboutToBeRemoved(id);
        // An id that is not in the list erases nothing, yet both signals still go out for it.
        const auto place = std::find(m_ids.begin(), m_ids.end(), id);
        if (place != m_ids.end())
            m_ids.erase(place);
        emit signalEndMaterialRemoved(id);
    }
    return true;
}

void ListCollection::resort()
{
    m_manager->sortIdList(m_ids);
    emit signalMaterialOrderChanged();
}

void MaterialListTest::SetUp()
{
    m_manager = new MaterialManager();
}

void MaterialListTest::TearDown()
{
    delete m_manager;
    m_manager = nullptr;
    // Posted work left over from the test runs here with the manager already gone.
    EXPECT_TRUE(drainPosts());
}

Material* MaterialListTest::addMaterial(const MaterialSpec& spec)
{
    Material* material = m_manager->newMaterial(spec.id, spec.path, spec.leadMode);
    material->setFileName(spec.name);
    material->setShootTime(time_t(spec.shootTime));
    material->setType(spec.type);
    material->setColorTag(spec.colorTag);
    material->setAnnotationFlag(spec.annotation);
    material->setDeviceSerial(spec.instrument);
    material->setAssetId(spec.assetId);
    material->setMaterialFlag(spec.mark);
    Tarvik::TextRemarkInfo remark;
    remark.strText = spec.remark;
    material->setTextRemark(remark);
    m_manager->registerMaterial(material);
    return material;
}

std::vector<int> MaterialListTest::addSeries(int n, int64_t firstTime)
{
    std::vector<int> ids;
    for (int i = 1; i <= n; ++i) {
        MaterialSpec spec;
        spec.id = i;
        spec.name = QStringLiteral("m%1.jpg").arg(i, 2, 10, QLatin1Char('0')).toStdString();
        // Counting starts at 1, so the first material is shot at firstTime + 60, not at firstTime.
        spec.shootTime = firstTime + 60 * i;
        addMaterial(spec);
        ids.push_back(i);
    }
    return ids;
}

} // namespace ListFixtures
