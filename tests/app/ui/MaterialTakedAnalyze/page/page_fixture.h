// The picture page over the real registry, working sets, setting manager, material model and
// analysis control, with generated pictures: the page in its tab window, a watch of one
// command's hand-over, and the strip with groups of offline pictures in the working set.
#pragma once

#include "tests/app/control/analysis/control/control_fixtures.h"
#include "tests/app/control/analysis/control/picture_file.h"
#include "tests/app/ui/MaterialTakedAnalyze/analysis_widgets_fixture.h"
#include "tests/app/ui/MaterialTakedAnalyze/page/page_managers_fixture.h"

#include "app/control/analysis/control/AisrSignalSender.h"
#include "app/control/analysis/control/BatchImgAnalyzer.h"
#include "app/control/library/collection/collectionmanager.h"
#include "app/control/material/materialtakedmanager.h"
#include "app/model/material/maintakedmaterialmodel.h"
#include "app/model/materialgroup.h"
#include "app/model/paramsettingmodel.h"
#include "app/ui/MaterialTakedAnalyze/DockWidget/AnalysisResult/analysisresultdock.h"
#include "app/ui/MaterialTakedAnalyze/DockWidget/PictureInfo/pictureinfodock.h"
#include "app/ui/MaterialTakedAnalyze/ThumbnailWidget/filelistitem.h"
#include "app/ui/MaterialTakedAnalyze/ThumbnailWidget/filelistscene.h"
#include "app/ui/MaterialTakedAnalyze/dialogs/advancededitdialog.h"
#include "app/ui/publicWidget/ProgressWidget/progresswidget.h"
#include "core/tags/colortags.h"
#include "app/ui/MaterialTakedAnalyze/matetakedanlyzwidgetmag.h"
#include "app/ui/MaterialTakedAnalyze/picanalyzetabwindow.h"
#include "app/ui/MaterialTakedAnalyze/toolbar.h"
#include "app/ui/MaterialTakedAnalyze/widgets/PseudoColorBarWidget.h"
#include "app/ui/MaterialTakedAnalyze/workareawidget.h"
#include "app/ui/MaterialTakedAnalyze/workwidget.h"
#include "app/ui/settings/measurementunitsettingitem.h"
#include "app/ui/settings/settingmanager.h"
#include "app/ui/mainframe/editormainframe.h"
#include "tests/support/gui/module_tab_double.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixmessages.h"
#include "platform/brixcontrol/brixtesting.h"

#include <QBuffer>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTranslator>
#include <QTest>

#include <functional>
#include <memory>

namespace pagecommandstest {

using namespace Tarvik;

class PageCommandsTest : public PageManagersTest
{
protected:
    void SetUp() override
    {
        PageManagersTest::SetUp();
        if (HasFatalFailure())
            return;
        m_window = std::make_unique<PicAnalyzeTabWindow>();
        m_page = new MateTakedAnlyzWidgetMag(m_window.get());
        m_page->initPageWidgets(m_window.get());
        m_page->installIntoTabWindow(m_window.get());
    }
    void TearDown() override
    {
        m_window.reset();
        PageManagersTest::TearDown();
    }

    uint32_t add(std::unique_ptr<TakedMaterial> material)
    {
        material->setMaterialId(0);
        takeid id = 0;
        EXPECT_TRUE(m_registry->insertTakedMaterial(id, material.release()));
        return id;
    }
    uint32_t addOffline() { return add(std::make_unique<controltest::OfflineFixture>()); }
    uint32_t addHot() { return add(controltest::hotFixture()); }

    // The picture becomes current; its background super-resolution stays off, so that only
    // the commands under test hand copies over.
    void makeCurrent(uint32_t id, uint32_t previous = 0)
    {
        m_page->switchCurrentMaterial(previous, id);
        ASSERT_NE(m_page->analyzControl(), nullptr);
        m_page->analyzControl()->stopAisrTimer();
    }

    // The note over the work area: {state, text}; {-1, ""} when none was shown. Taken away,
    // so the next command starts without one.
    std::pair<int, QString> takeNote() const
    {
        auto* note = m_page->workArea()->findChild<BrixControl::CNomalMessage*>(QStringLiteral("workAreaMessage"));
        if (!note)
            return {-1, QString()};
        const std::pair<int, QString> shown{note->state(), note->msgText()};
        note->setMsgText(QString());
        return shown;
    }
    TakedMaterial* registered(uint32_t id) const { return m_registry->getTakedMaterial(id); }
    IRTakedMaterial* registeredIr(uint32_t id) const { return dynamic_cast<IRTakedMaterial*>(registered(id)); }
    GlobalTempParam globalOf(uint32_t id) const
    {
        GlobalTempParam g;
        registeredIr(id)->getGlobalTempParam(g);
        return g;
    }

    std::unique_ptr<PicAnalyzeTabWindow> m_window;
    MateTakedAnlyzWidgetMag* m_page = nullptr;
};

// Watches one command: the registry's object under the id and the model's announcements.
// A hand-over puts a new object under the id. An address alone does not tell a new object:
// the old one is deleted once replaced, and the allocator may hand its address to the next
// copy. So the object under the id is compared at each announcement with the one that stood
// there at the announcement before (or when the watch began): a copy is made while the
// object it replaces still stands under the id, so the two never share an address.
class HandOverWatch
{
public:
    HandOverWatch(MateTakedAnlyzWidgetMag& page, MaterialTakedManager& registry, uint32_t id)
        : m_page(page), m_registry(registry), m_id(id), m_before(registry.getTakedMaterial(id)), m_standing(m_before),
          m_spy(page.materialModel(), SIGNAL(signalModelDataChanged(const QObject*)))
    {
        m_announcements = QObject::connect(
            page.materialModel(), qOverload<const QObject*>(&MainTakedMaterialModel::signalModelDataChanged),
            [this](const QObject*) {
                TakedMaterial* now = m_registry.getTakedMaterial(m_id);
                if (now != m_standing)
                    ++m_renewals;
                m_standing = now;
            });
    }
    ~HandOverWatch() { QObject::disconnect(m_announcements); }
    HandOverWatch(const HandOverWatch&) = delete;
    HandOverWatch& operator=(const HandOverWatch&) = delete;

    // A new object stands under the id, the model shows it and announced it.
    bool handedOver() const
    {
        TakedMaterial* now = m_registry.getTakedMaterial(m_id);
        return m_renewals >= 1 && m_page.materialModel()->getTakedMaterial() == now && m_spy.count() >= 1;
    }
    bool untouched() const
    {
        return m_registry.getTakedMaterial(m_id) == m_before && m_renewals == 0 && m_spy.isEmpty();
    }
    uint32_t kind() const { return m_page.materialModel()->getChangeType(); }

private:
    MateTakedAnlyzWidgetMag& m_page;
    MaterialTakedManager& m_registry;
    uint32_t m_id;
    TakedMaterial* m_before;
    // The object under the id at the last announcement, and how many announcements found a
    // new one there.
    TakedMaterial* m_standing;
    int m_renewals = 0;
    QSignalSpy m_spy;
    QMetaObject::Connection m_announcements;
};

// ---- the strip ----

// A w x h JPEG as a thermal picture record.
inline PictureInfo jpegRecord(int w, int h, QRgb colour)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    PictureInfo record;
    record.iPictureType = 3;
    record.wWidth = uint16_t(w);
    record.wHeight = uint16_t(h);
    record.vecData.assign(bytes.constBegin(), bytes.constEnd());
    return record;
}

class StripTest : public PageCommandsTest
{
protected:
    void SetUp() override
    {
        PageCommandsTest::SetUp();
        m_page->setFileListScene(&m_scene);
    }
    void TearDown() override
    {
        m_window.reset();
        PageCommandsTest::TearDown();
    }
    TakedCollection* workingSet() const { return m_collections->getWorkCollection(); }

    // Offline pictures named "<stem>1.jpg" ... with thermal JPEGs, held by the working set
    // as one group per entry of groups (sizes), each with a strip entry under keys 1..n.
    std::vector<std::vector<uint32_t>> setGroups(const std::vector<int>& sizes)
    {
        std::vector<std::vector<uint32_t>> ids;
        std::vector<MaterialGroup*> groups;
        std::vector<int> all;
        int number = 0;
        for (std::size_t g = 0; g < sizes.size(); ++g) {
            std::vector<unsigned> groupIds;
            std::vector<std::string> paths;
            for (int i = 0; i < sizes[g]; ++i) {
                auto picture = std::make_unique<controltest::OfflineFixture>();
                const std::string name = "pic" + std::to_string(++number);
                picture->setFileName(name + ".jpg");
                picture->setThermalJpegData(jpegRecord(32, 24, qRgb(20 * number, 40, 90)));
                picture->setModified(false, false);
                if (number == 1)
                    picture->setColorTagByName("Red");
                const uint32_t id = add(std::move(picture));
                groupIds.push_back(id);
                paths.push_back(name + ".jpg");
                all.push_back(int(id));
            }
            ids.emplace_back(groupIds.begin(), groupIds.end());
            groups.push_back(new MaterialGroup(groupIds, paths, 1));
        }
        EXPECT_TRUE(workingSet()->setMaterialGroups(groups));
        EXPECT_TRUE(workingSet()->assignTakedIds(all));
        for (std::size_t g = 0; g < sizes.size(); ++g) {
            auto* item = new FileListItem;
            item->setGroupKey(int(g) + 1);
            m_scene.addFileListItem(item);
        }
        return ids;
    }
    FileListItem* item(int key) const
    {
        for (FileListItem* candidate : m_scene.fileListItems())
            if (candidate->groupKey() == key)
                return candidate;
        return nullptr;
    }

    // A saved offline picture in dir, opened and registered, for the commands that rewrite
    // the file.
    uint32_t addSavedOffline(const QString& path)
    {
        EXPECT_TRUE(controltest::writeBytes(path, MaterialFixtures::savedPicture(*MaterialFixtures::v1Picture(false))));
        std::unique_ptr<TakedMaterial> picture = controltest::openFile(path);
        EXPECT_TRUE(picture && picture->getFileType() == MaterialKind_OfflinePicture);
        return picture ? add(std::move(picture)) : 0;
    }
    // One group under key 1 with the ids, its strip entry current.
    FileListItem* makeCurrentGroup(const std::vector<uint32_t>& ids)
    {
        std::vector<unsigned> members(ids.begin(), ids.end());
        std::vector<std::string> paths;
        std::vector<int> held;
        for (uint32_t id : ids) {
            paths.push_back(registered(id)->getFilePath());
            held.push_back(int(id));
        }
        EXPECT_TRUE(workingSet()->setMaterialGroups({new MaterialGroup(members, paths, 1)}));
        EXPECT_TRUE(workingSet()->assignTakedIds(held));
        m_scene.clearItems();
        auto* entry = new FileListItem;
        entry->setGroupKey(1);
        m_scene.addFileListItem(entry);
        entry->setSelected(true);
        EXPECT_EQ(m_scene.currentItem(), entry);
        return entry;
    }

    FileListScene m_scene;
};

} // namespace pagecommandstest
