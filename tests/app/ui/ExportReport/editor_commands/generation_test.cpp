// The report editor's generation over the shipped templates: pages made from material groups
// of generated pictures, the page counts and limits, where pages go, the template choice and
// its warnings, the generator's events, and a cancelled generation. Questions are answered
// through the widget library's test hook.
#include "app/control/library/collection/takedcollection.h"
#include "app/control/material/materialtakedmanager.h"
#include "app/control/material/takedmaterial.h"
#include "app/ui/ExportReport/editor/exportreportwidget.h"
#include "app/ui/ExportReport/templateMgr/reporttemplatemgr.h"
#include "platform/brixcontrol/brixtesting.h"
#include "tests/fixtures/posted_waits.h"
#include "tests/support/report/reporttemplatefixture.h"

#include <QFile>

#include <memory>
#include <vector>

#include <gtest/gtest.h>

using namespace Tarvik;
using ReportEditorTest::ReportGenerationFixture;
namespace Testing = BrixControl::Testing;

namespace {

class ReportGeneration : public ReportGenerationFixture
{
};

} // namespace

// The stage itself: the shipped templates are loaded, and the written pictures open as a
// radiometric picture (no two alike) and a plain one.
TEST_F(ReportGeneration, TheStageHoldsTheShippedTemplatesAndReadablePictures)
{
    ReportTemplateMgr* manager = editor()->templateMgr();
    for (int kind : {1, 2, 3})
        EXPECT_NE(manager->findTemplate(ReportEditorTest::shippedTemplateName(kind), kind), nullptr) << kind;
    const auto radiometric = makeGroups(2);
    const auto plain = makeGroups(1, 1, false);
    ASSERT_EQ(radiometric.size(), 2);
    MaterialTakedManager* registry = findTakedManager();
    ASSERT_NE(registry, nullptr);
    std::vector<TakedMaterial*> made = registry->createTakedMaterialsParallel(
        {radiometric[0][0].getFilePath().toStdString(), radiometric[1][0].getFilePath().toStdString(),
         plain[0][0].getFilePath().toStdString()});
    ASSERT_EQ(made.size(), 3u);
    std::vector<std::unique_ptr<TakedMaterial>> owned(made.begin(), made.end());
    ASSERT_TRUE(owned[0] && owned[1] && owned[2]);
    EXPECT_EQ(owned[0]->getFileType(), MaterialKind_StandardPicture);
    EXPECT_EQ(owned[1]->getFileType(), MaterialKind_StandardPicture);
    EXPECT_EQ(owned[2]->getFileType(), MaterialKind_PlainPicture);
    QFile first(radiometric[0][0].getFilePath()), second(radiometric[1][0].getFilePath());
    ASSERT_TRUE(first.open(QIODevice::ReadOnly) && second.open(QIODevice::ReadOnly));
    EXPECT_NE(first.readAll(), second.readAll());
}
