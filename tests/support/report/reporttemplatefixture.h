// Templates and material groups for the report editor's generation tests.
//
// The shipped templates are the ones the build writes with our own tool beside the test
// programs ("DefaultReportTemplate/<edition>{,_2,_3}/*.art"): the editor's template manager
// installs them into the data root's template folders when it is made, and loads them in the
// background. ReportGenerationFixture points the program folder at them before the editor is
// made, waits until they are loaded and starts from a known template choice.
//
// Pictures are written into a temporary folder of the test: radiometric pictures in the
// standard format (a temperature matrix seeded per picture, never uniform) or plain JPEGs.
// Groups come in the material basket's form (one vector of references per group), which
// ExportReportWidget::generateFromMaterialGroups takes.
#pragma once

#include "tests/support/report/reporteditorfixture.h"

#include "app/model/materialgroup.h"
#include "core/settings/reporttemplateinfo.h"

#include <QString>
#include <QTemporaryDir>
#include <QVector>

#include <memory>

namespace Tarvik {
class ClientReportGenerator;
class ProgressWidget;
class ReportTemplateMgr;
} // namespace Tarvik

namespace ReportEditorTest {

// The shipped radiometric template of each kind: 1 "LargeRadiometric", 2 "DoubleRadiometric",
// 3 "Electricity" (kind 1 also ships "LargeCommon", the template for plain pictures).
QString shippedTemplateName(int kind);
// The folder that holds "DefaultReportTemplate/" for the test program (its own folder).
QString shippedTemplatesProgramDir();
// Waits until the manager holds the shipped template of every kind and "LargeCommon".
bool waitForShippedTemplates(Tarvik::ReportTemplateMgr* manager);
// A choice of the shipped content templates of kinds 1 to 3; cover "None" or "Default" (as
// the chooser shows them, translated).
ReportTemplateInfo shippedChoice(bool withCover, bool withSummary, bool withAppendix);

// A radiometric picture (standard format, 32 x 24 matrix seeded by seed) or a plain JPEG.
bool writeRadiometricPicture(const QString& path, int seed);
bool writePlainPicture(const QString& path, int seed);

// The editor's page generator and progress overlay (null while it has none).
Tarvik::ClientReportGenerator* generatorOf(Tarvik::ExportReportWidget* editor);
Tarvik::ProgressWidget* progressOf(Tarvik::ExportReportWidget* editor);

class ReportGenerationFixture : public ReportEditorFixture
{
protected:
    // The program folder on the shipped templates, the editor made, its templates loaded and
    // shippedChoice(false, true, true) current. TearDown forgets the stored template choice.
    void SetUp() override;
    void TearDown() override;

    // count groups of perGroup pictures each ("g<i>-<j>-<seed>.jpg", every picture seeded apart),
    // written into pictureFolder().
    QVector<QVector<ReportMaterialUrl>> makeGroups(int count, int perGroup = 1, bool radiometric = true);
    QString pictureFolder() const { return m_pictures ? m_pictures->path() : QString(); }
    // Processes events until the editor's generator has ended its run and every posted
    // follow-up (summary fill, selection) has run.
    bool waitForGeneration(int timeoutMs = 60000);

private:
    std::unique_ptr<QTemporaryDir> m_pictures;
    int m_nextSeed = 1;
};

} // namespace ReportEditorTest
