// The picture page's re-diagnosis of offline pictures over the real page, registry and
// working set (stored formulas written byte by byte), the group label of the strip, the
// colour tag, the import progress with its notes and the tool-mode re-diagnosis as free-time
// tasks, the strip entry of a parsed group and the batch-save state.
#include "tests/app/ui/MaterialTakedAnalyze/page/page_fixture.h"
#include "tests/app/control/diagnosis/formula_builder.h"

#include "app/control/material/offlinepictakedmaterial.h"
#include "app/ui/ExportReport/editor/exportreportwidget.h"
#include "core/cache/imagecaches.h"
#include "core/app/appcontext.h"
#include "core/app/tserver.h"
#include "core/posting/posting.h"
#include "core/settings/basesetting.h"
#include "core/units/units.h"
#include "platform/brixcontrol/brixtesting.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QFileDevice>

#include <cstring>

using namespace Tarvik;
namespace T = BrixControl::Testing;
using namespace pagecommandstest;
using namespace FormulaBuilder;
using C = TakedMaterialAnalyzControl;

namespace {

// The condition "MaxT of the rule > bound" (3 tokens).
Stored maxAbove(int16_t rule, double bound)
{
    return Stored::of({variable(1, rule, 1), op(2, Gt), number(3, bound)});
}

Stored empty()
{
    return Stored();
}

void storeFormulas(IRTakedMaterial& picture, const Stored (&formulas)[3], int deviceLevel)
{
    OfflineExtraData data = picture.getOfflineData();
    for (int i = 0; i < 3; ++i)
        std::memcpy(data.conditions(i), formulas[i].record.data(), DiagnosisFormula::kSize);
    data.storedDiagnosisLevel = deviceLevel;
    picture.setOfflineData(data);
}

int storedLevel(TakedMaterial* material)
{
    auto* ir = dynamic_cast<IRTakedMaterial*>(material);
    return ir ? ir->getOfflineData().diagnosisLevel : -1;
}

void setToolMode(bool on)
{
    auto* server = qobject_cast<TServer*>(QCoreApplication::instance());
    if (server && server->context())
        server->context()->mode = on ? 1 : 0;
}

} // namespace

TEST_F(StripTest, ReDiagnosisTakesTheFirstFormulaThatHolds)
{
    struct Row
    {
        const char* name;
        Stored formulas[3]; // emergency, serious, general
        int deviceLevel;
        int level;
        const char* logged;    // a line prefix that must be logged (null: none)
        const char* notLogged; // one that must not
    };
    const Row rows[] = {
        {"emergency and general hold", {maxAbove(3, -1000), empty(), maxAbove(3, -1000)}, 0, 2,
         "Emerge Result Formal : ", "General Result Formal : "},
        {"serious holds", {maxAbove(3, 1e6), maxAbove(3, -1000), empty()}, 0, 5, "Server Result Formal : ",
         "General Result Formal : "},
        {"only general holds", {empty(), empty(), maxAbove(3, -1000)}, 3, 4, "General Result Formal : ", nullptr},
        {"three empty formulas keep the device level", {empty(), empty(), empty()}, 3, 3, nullptr, "Result Formal"},
        {"a 2-token formula is not evaluated", {maxAbove(3, -1000).header(2), empty(), empty()}, 3, 1, nullptr,
         "Result Formal"},
        {"a rule the picture lacks gives no value", {maxAbove(99, -1000), empty(), empty()}, 3, 1, nullptr,
         "Result Formal"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_scene.clearItems();
        const auto ids = setGroups({2});
        auto* first = registeredIr(ids[0][0]);
        storeFormulas(*first, row.formulas, row.deviceLevel);
        const auto hot = addHot();
        TakedMaterial* hotBefore = registered(hot);
        analysislog::MessageLog log;
        m_page->reDiagnoseMaterials({unsigned(ids[0][1]), unsigned(ids[0][0]), unsigned(hot)});
        for (uint32_t id : ids[0]) {
            EXPECT_EQ(storedLevel(registered(id)), row.level);
            // The first import's re-diagnosis leaves the pictures unmodified.
            EXPECT_FALSE(registered(id)->isModified());
        }
        EXPECT_EQ(registered(hot), hotBefore);
        if (row.logged) {
            EXPECT_EQ(log.count(QLatin1String(row.logged)), 1);
        }
        if (row.notLogged) {
            EXPECT_EQ(log.count(QLatin1String(row.notLogged)), 0);
        }
    }
}

TEST_F(StripTest, ReDiagnosisOfTheCurrentGroupOnlyBeforeTheFirstImportEnded)
{
    const auto ids = setGroups({2});
    const Stored serious[3] = {empty(), maxAbove(3, -1000), empty()};
    storeFormulas(*registeredIr(ids[0][0]), serious, 0);
    item(1)->setSelected(true);
    ASSERT_NE(m_scene.currentItem(), nullptr);
    makeCurrent(ids[0][0]);
    ASSERT_TRUE(m_page->initialDiagnosisPending());
    QMetaObject::invokeMethod(m_page, "slotReSetDiagnos", Qt::DirectConnection);
    EXPECT_EQ(storedLevel(registered(ids[0][1])), 5);
    EXPECT_EQ(m_page->materialModel()->getTakedMaterial(), registered(ids[0][0]));
    EXPECT_EQ(m_page->materialModel()->getChangeType(), 1u);

    // After an import ended the flag is clear: nothing happens.
    m_page->showParseProgress(-1, 0, false);
    emit workingSet()->signalMaterialsBatchParseBegin(1);
    emit workingSet()->signalMaterialParseStart(0);
    setToolMode(true);
    emit workingSet()->signalMaterialsBatchParseEnd(0);
    setToolMode(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_page->initialDiagnosisPending(); }, 30000));
    const Stored general[3] = {empty(), empty(), maxAbove(3, -1000)};
    storeFormulas(*registeredIr(ids[0][0]), general, 0);
    QMetaObject::invokeMethod(m_page, "slotReSetDiagnos", Qt::DirectConnection);
    EXPECT_EQ(storedLevel(registered(ids[0][1])), 5);
}

// The diagnosis summary in a picture's remark follows a change of the temperature unit: its
// unit line and the condition's temperature (stored in degrees Celsius) in the new unit, shown
// in the picture information; the user's own words and the picture's unmodified state stay.
TEST_F(StripTest, TheSummaryFollowsAChangeOfTheTemperatureUnit)
{
    InternationalSetting().setTempUnit(InternationalSetting::Celsius);
    const auto ids = setGroups({1});
    const uint32_t id = ids[0][0];
    const Stored emergency[3] = {maxAbove(3, 80), empty(), empty()};
    storeFormulas(*registeredIr(id), emergency, 0);
    m_page->reDiagnoseMaterials({id});
    const auto remark = [&] { return QString::fromStdString(registered(id)->getTextRemark().strText); };
    ASSERT_TRUE(remark().contains(QStringLiteral("MaxT>80"))) << remark().toStdString();
    // The user's words before the summary.
    TextRemarkInfo words = registered(id)->getTextRemark();
    words.strText = "Drive-end bearing\n" + words.strText;
    registered(id)->setTextRemark(words);
    ASSERT_TRUE(remark().contains(C::tr("Unit:Name") + QLatin1Char(' ') + temperatureUnitSymbol(0) + QLatin1Char(';')));
    registered(id)->setModified(false, false);
    makeCurrent(id);

    InternationalSetting().setTempUnit(InternationalSetting::Fahrenheit);
    emit m_page->signalTempUnitChanged(InternationalSetting::Celsius, InternationalSetting::Fahrenheit);
    EXPECT_TRUE(remark().contains(C::tr("Unit:Name") + QLatin1Char(' ') + temperatureUnitSymbol(2) + QLatin1Char(';')))
        << remark().toStdString();
    EXPECT_TRUE(remark().contains(QStringLiteral("MaxT>176"))) << remark().toStdString();
    EXPECT_FALSE(remark().contains(temperatureUnitSymbol(0) + QLatin1Char(';'))) << remark().toStdString();
    EXPECT_EQ(remark().count(C::tr("Unit:Name")), 1) << remark().toStdString();
    EXPECT_TRUE(remark().startsWith(QStringLiteral("Drive-end bearing\n"))) << remark().toStdString();
    EXPECT_FALSE(registered(id)->isModified());
    QLabel* shown = m_page->pictureInfoDock()->valueLabel(PictureInfoDock::RemarkRow);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown->text().contains(QStringLiteral("176")); }))
        << "the picture information shows \"" << shown->text().toStdString() << "\"";
    InternationalSetting().setTempUnit(InternationalSetting::Celsius);
}

TEST_F(StripTest, TheGroupLabelShowsTheLevelOfItsFirstPicture)
{
    const auto ids = setGroups({1, 1});
    OfflineExtraData data = registeredIr(ids[0][0])->getOfflineData();
    data.word0 = 1;
    data.storedDiagnosisLevel = 2;
    data.diagnosisLevel = 1;
    registeredIr(ids[0][0])->setOfflineData(data);
    data = registeredIr(ids[1][0])->getOfflineData();
    data.word0 = 0;
    data.diagnosisLevel = 9;
    registeredIr(ids[1][0])->setOfflineData(data);
    m_page->setGroupDiagnosisLabel(1);
    m_page->setGroupDiagnosisLabel(2);
    EXPECT_EQ(item(1)->diagnosisLabel(), QStringLiteral("Emergency defect"));
    EXPECT_EQ(item(1)->diagnosisLabelColour(), QColor(Qt::red));
    EXPECT_TRUE(item(2)->diagnosisLabel().isEmpty());
}

TEST_F(StripTest, AColourTagNeedsAWritableFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Row
    {
        const char* name;
        bool writable;
    };
    uint32_t previous = 0;
    for (const Row row : {Row{"file that cannot be written", false}, Row{"writable file", true}}) {
        SCOPED_TRACE(row.name);
        const QString path = dir.filePath(QString::fromLatin1(row.name) + QStringLiteral(".jpg"));
        const uint32_t id = addSavedOffline(path);
        if (!row.writable) {
            // A file that cannot be written (the permission bits do not stop the super-user).
            TakedMaterialFileInfo info = registered(id)->getFileInfo();
            info.strFilePath = dir.filePath(QStringLiteral("gone/picture.jpg")).toStdString();
            registered(id)->setFileInfo(info);
        }
        makeCurrentGroup({id});
        makeCurrent(id, previous);
        previous = id;
        takeNote();
        QSignalSpy changed(workingSet(), &TakedCollection::signalMaterialGroupchanged);
        HandOverWatch watch(*m_page, *m_registry, id);
        emit m_page->toolBar()->signalColorTagSelected(ColorTag_Red);
        if (!row.writable) {
            EXPECT_EQ(takeNote(), std::make_pair(2, QStringLiteral("Labelling failed: the file cannot be written.")));
            EXPECT_TRUE(watch.untouched());
            EXPECT_TRUE(changed.isEmpty());
            continue;
        }
        ASSERT_TRUE(watch.handedOver());
        EXPECT_EQ(watch.kind(), 9u);
        EXPECT_EQ(registered(id)->getColorTagName(), "Red");
        EXPECT_EQ(item(1)->data(FileListItem::ColorTagKey).toString(), colorTagIconPath(int(ColorTag_Red)));
        ASSERT_EQ(changed.count(), 1);
        EXPECT_EQ(changed.at(0).at(0).value<QVector<int>>(), QVector<int>{1});
    }
}

TEST_F(StripTest, AnImportEndsWithANoteAndAClosedOverlay)
{
    EditorMainFrame frame;
    for (const char* key : {"MATERIAL_MGMT", "FILE_ANALYSIS"})
        frame.addModuleTab(new ModuleTabDouble(QLatin1String(key)), QLatin1String(key), QIcon());
    struct Row
    {
        const char* name;
        int announced;
        int started;
        int succeeded;
        const char* module;
        int state;        // -1: no note
        const char* note; // with %1 filled
    };
    const Row rows[] = {
        {"one of five failed", 5, 5, 4, "FILE_ANALYSIS", 2, "1 file could not be added."},
        {"five of five", 5, 5, 5, "FILE_ANALYSIS", 0, "5 files were added."},
        {"another module is current", 5, 5, 5, "MATERIAL_MGMT", -1, ""},
        {"not every start reported", 5, 3, 3, "FILE_ANALYSIS", -1, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        frame.switchToTab(QLatin1String(row.module));
        takeNote();
        emit workingSet()->signalMaterialsBatchParseBegin(muint32(row.announced));
        ASSERT_NE(m_page->progressOverlay(), nullptr);
        EXPECT_FALSE(m_page->progressOverlay()->isHidden());
        EXPECT_EQ(m_page->progressOverlay()->total(), row.announced);
        for (int i = 0; i < row.started; ++i)
            emit workingSet()->signalMaterialParseStart(muint32(i));
        emit workingSet()->signalMaterialsBatchParseEnd(muint32(row.succeeded));
        const auto note = takeNote();
        EXPECT_EQ(note.second, QLatin1String(row.note));
        if (row.state >= 0) {
            EXPECT_EQ(note.first, row.state);
        }
        EXPECT_TRUE(m_page->progressOverlay()->isHidden());
    }
}

TEST_F(StripTest, ToolModeReDiagnosesTheNewGroupsInFreeTime)
{
    const auto ids = setGroups({1, 1, 1});
    for (const auto& group : ids) {
        const Stored general[3] = {empty(), empty(), maxAbove(3, -1000)};
        storeFormulas(*registeredIr(group[0]), general, 0);
    }
    emit workingSet()->signalMaterialsBatchParseBegin(3);
    for (int i = 0; i < 3; ++i)
        emit workingSet()->signalMaterialParseStart(muint32(i));
    setToolMode(true);
    emit workingSet()->signalMaterialsBatchParseEnd(3);
    setToolMode(false);
    // The first entry became current; the tasks run later, one per free-time slot.
    EXPECT_EQ(m_scene.currentItem(), item(1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_page->initialDiagnosisPending(); }, 30000));
    for (const auto& group : ids)
        EXPECT_EQ(storedLevel(registered(group[0])), 4);
    EXPECT_TRUE(m_page->progressOverlay()->isHidden());
}

TEST_F(StripTest, ThePageCanGoWhileItsTasksWait)
{
    setGroups({1, 1});
    emit workingSet()->signalMaterialsBatchParseBegin(2);
    emit workingSet()->signalMaterialParseStart(0);
    emit workingSet()->signalMaterialParseStart(1);
    setToolMode(true);
    emit workingSet()->signalMaterialsBatchParseEnd(2);
    setToolMode(false);
    m_window.reset();
    // A task posted after the page's ones runs only after them.
    bool ran = false;
    postFreeTimeTask([&ran] { ran = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return ran; }, 30000));
}

TEST_F(StripTest, AParsedGroupGetsOneEntry)
{
    const auto ids = setGroups({2});
    m_scene.clearItems();
    emit workingSet()->signalMaterialGroupParseFinish(1);
    ASSERT_EQ(m_scene.fileListItems().size(), 1);
    FileListItem* entry = m_scene.fileListItems().first();
    EXPECT_EQ(entry->groupKey(), 1);
    EXPECT_EQ(entry->data(FileListItem::ColorTagKey).toString(), colorTagIconPath(int(colorTagFromName("Red"))));
    EXPECT_TRUE(QTest::qWaitFor([&] { return entry->thumbnails().size() == 2; }, 30000));

    // A group with an id the working set does not hold gets none.
    ASSERT_TRUE(workingSet()->assignTakedIds({int(ids[0][0])}));
    m_scene.clearItems();
    emit workingSet()->signalMaterialGroupParseFinish(1);
    EXPECT_TRUE(m_scene.fileListItems().isEmpty());
    emit workingSet()->signalMaterialGroupParseFinish(77);
    EXPECT_TRUE(m_scene.fileListItems().isEmpty());
}

TEST_F(StripTest, BatchSaveButtonsFollowTheWorkingSet)
{
    struct Row
    {
        const char* name;
        bool modifySecondOfSecondGroup;
        bool save;
        bool saveAs;
    };
    const Row rows[] = {
        {"a modified picture in the second group's second place", true, true, true},
        {"radiometric pictures, none modified", false, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_scene.clearItems();
        const auto ids = setGroups({1, 2});
        if (row.modifySecondOfSecondGroup)
            registered(ids[1][1])->setModified(true, false);
        QSignalSpy save(m_page, &MateTakedAnlyzWidgetMag::signalUpdateBatchSaveBtn);
        QSignalSpy saveAs(m_page, &MateTakedAnlyzWidgetMag::signalUpdateBatchSaveAsBtn);
        QMetaObject::invokeMethod(m_page, "onModelChanged", Qt::DirectConnection);
        ASSERT_EQ(save.count(), 1);
        ASSERT_EQ(saveAs.count(), 1);
        EXPECT_EQ(save.at(0).at(0).toBool(), row.save);
        EXPECT_EQ(saveAs.at(0).at(0).toBool(), row.saveAs);
    }
    // Only plain pictures.
    const uint32_t plain = add(controltest::plainFixture());
    std::vector<MaterialGroup*> groups{new MaterialGroup({plain}, {"plain.png"}, 1)};
    ASSERT_TRUE(workingSet()->setMaterialGroups(groups));
    QSignalSpy save(m_page, &MateTakedAnlyzWidgetMag::signalUpdateBatchSaveBtn);
    QSignalSpy saveAs(m_page, &MateTakedAnlyzWidgetMag::signalUpdateBatchSaveAsBtn);
    QMetaObject::invokeMethod(m_page, "onModelChanged", Qt::DirectConnection);
    ASSERT_EQ(save.count(), 1);
    EXPECT_FALSE(save.at(0).at(0).toBool());
    EXPECT_FALSE(saveAs.at(0).at(0).toBool());

    // The tool bar's save button follows the current picture.
    const auto ids = setGroups({1});
    makeCurrent(ids[0][0]);
    auto* saveButton = m_page->toolBar()->findChild<QAbstractButton*>(QStringLiteral("m_pSaveBtn"));
    ASSERT_NE(saveButton, nullptr);
    registered(ids[0][0])->setModified(true, false);
    QMetaObject::invokeMethod(m_page, "onModelChanged", Qt::DirectConnection);
    EXPECT_TRUE(saveButton->isEnabled());
    registered(ids[0][0])->setModified(false, false);
    QMetaObject::invokeMethod(m_page, "onModelChanged", Qt::DirectConnection);
    EXPECT_FALSE(saveButton->isEnabled());
}

TEST_F(StripTest, EmptyingTheWorkingSetEmptiesTheStripAndThePage)
{
    const auto ids = setGroups({1, 1});
    makeCurrent(ids[0][0]);
    ASSERT_TRUE(workingSet()->clearMaterials());
    EXPECT_TRUE(m_scene.fileListItems().isEmpty());
    EXPECT_EQ(m_page->currentMaterialId(), 0u);
    EXPECT_EQ(m_page->materialModel()->getTakedMaterial(), nullptr);
    EXPECT_EQ(m_page->materialModel()->getChangeType(), 2u);
}

TEST_F(StripTest, TheReportTakesTheEditedPicture)
{
    EditorMainFrame frame;
    auto* reportTab = new ModuleTabDouble(QStringLiteral("EXPORT_REPORT"));
    auto* editor = new ExportReportWidget;
    ASSERT_TRUE(reportTab->changeAreaWidget(editor, 0));
    frame.addModuleTab(reportTab, QStringLiteral("EXPORT_REPORT"), QIcon());
    struct Row
    {
        const char* name;
        bool accepts;
    };
    uint32_t previous = 0;
    for (const Row row : {Row{"an editor that refuses", false}, Row{"an editor that accepts", true}}) {
        SCOPED_TRACE(row.name);
        m_scene.clearItems();
        const auto ids = setGroups({1});
        const uint32_t id = ids[0][0];
        item(1)->setSelected(true);
        makeCurrent(id, previous);
        previous = id;
        registered(id)->setModified(true, false);
        const std::vector<uint8_t> jpegBefore = registered(id)->getThermalJpegData().vecData;
        const TakedMaterialFileInfo info = registered(id)->getFileInfo();
        const ImageCacheKey key(info.iLibraryId, info.strFilePath, uint32_t(registered(id)->getMaterialId()), 2);
        ASSERT_TRUE(TServer::pixmapCache()->insert(key, QPixmap(8, 8)));

        // The editor takes the materials once its template choice is accepted (the generation
        // that follows finds no template here and is declined).
        bool asked = false;
        {
            T::ScopedModalAnswerer answerer([&](QDialog*, const T::ModalCall& call) {
                const bool chooser = call.className.endsWith(QLatin1String("ChooseTemplateDialog"));
                const bool first = chooser && !asked;
                asked = asked || chooser;
                return first && row.accepts ? int(QDialog::Accepted) : int(QDialog::Rejected);
            });
            emit m_page->toolBar()->signalExportReport();
        }
        EXPECT_TRUE(asked);
        if (!row.accepts) {
            EXPECT_FALSE(AisrSignalSender::getInstance()->isSuspended());
            EXPECT_NE(m_page->analyzControl(), nullptr);
            EXPECT_TRUE(TServer::pixmapCache()->contains(key));
            EXPECT_EQ(registered(id)->getThermalJpegData().vecData, jpegBefore);
            TServer::pixmapCache()->remove(key);
            continue;
        }
        EXPECT_TRUE(AisrSignalSender::getInstance()->isSuspended());
        AisrSignalSender::getInstance()->setSuspended(false);
        TakedCollection* report = findCollectionManager() ? findCollectionManager()->getReportCollection() : nullptr;
        ASSERT_NE(report, nullptr);
        const std::vector<MaterialGroup*> taken = report->getPictureGroups();
        ASSERT_EQ(taken.size(), 1u);
        EXPECT_EQ(taken.front()->getFilePaths(), std::vector<std::string>{registered(id)->getFilePath()});
        const PictureInfo record = registered(id)->getThermalJpegData();
        EXPECT_EQ(record.wWidth, 32);
        EXPECT_EQ(record.wHeight, 24);
        EXPECT_NE(record.vecData, jpegBefore);
        QImage shown;
        EXPECT_TRUE(shown.loadFromData(record.vecData.data(), int(record.vecData.size()), "JPEG"));
        EXPECT_EQ(shown.size(), QSize(32, 24));
        EXPECT_FALSE(TServer::pixmapCache()->contains(key));
        EXPECT_EQ(m_page->analyzControl(), nullptr);
        // The page's commands wait for the next current picture.
        HandOverWatch watch(*m_page, *m_registry, id);
        emit m_page->analysisResultDock()->signalEmissivityChanged(0.5f);
        EXPECT_TRUE(watch.untouched());
    }
}
