// The picture page's picture export: the shown picture as an ordinary JPEG with its rules and
// overlay painted, and its visible picture, into a folder the user chooses. The export works
// on a copy; the material stays as it is.
#include "app/ui/MaterialTakedAnalyze/matetakedanlyzwidgetmag.h"

#include "app/control/material/materialparsefactory.h"
#include "app/control/material/takedmaterial.h"
#include "app/model/material/maintakedmaterialmodel.h"
#include "app/ui/MaterialTakedAnalyze/dialogs/exportpicdialog.h"
#include "app/ui/MaterialTakedAnalyze/materialimagepainter.h"
#include "app/ui/MaterialTakedAnalyze/pagelookups.h"
#include "app/ui/MaterialTakedAnalyze/savedfolderlink.h"
#include "core/files/atomicfile.h"
#include "core/paths/locationssetting.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageWriter>

#include <memory>

namespace Tarvik {

namespace {

// The picture encoded in memory (format by the suffix, default quality), then written
// through a temporary file, so a failure leaves an existing file as it was. Nothing is
// written outside the folder.
bool writePicture(const QImage& picture, const QString& path, const QString& folder)
{
    if (picture.isNull() || QDir::cleanPath(QFileInfo(path).absolutePath()) != QDir::cleanPath(QDir(folder).absolutePath()))
        return false;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, QFileInfo(path).suffix().toLatin1());
    if (!writer.write(picture))
        return false;
    AtomicFile file(path);
    return file.open() && file.write(bytes) && file.commit();
}

} // namespace

void MateTakedAnlyzWidgetMag::onExportPic()
{
    if (!m_materialModel || !m_materialModel->getInterface())
        return;
    ExportPicDialog dialog;
    const MaterialCapability capability = m_materialModel->getCapability();
    if (capability.byRadiometric && capability.byRadiometric2) {
        QString name = m_materialModel->getFileName();
        const int dot = name.lastIndexOf(QLatin1Char('.'));
        if (dot >= 0)
            name.truncate(dot);
        dialog.setName(name);
        dialog.setHasVisible(capability.byVisible != 0);
    }
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString folder = dialog.folder();
    LocationsSetting().setExportPicPath(folder);

    MaterialTakedManager* manager = pageRegistry();
    TakedMaterial* shown = manager ? manager->getTakedMaterial(m_currentMaterialId) : nullptr;
    std::unique_ptr<TakedMaterial> copy(shown ? createMaterialCopy(shown) : nullptr);
    if (!copy) {
        showMessage(2, tr("ExportFailure"));
        return;
    }
    MaterialImagePainter painter;
    painter.setTakedMaterial(copy.get());
    auto report = [this](bool written, const QString& path) {
        if (written)
            showMessage(0, tr("ExportSuccessful") + QLatin1Char(' ') + savedFolderLink(path));
        else
            showMessage(2, tr("ExportFailure"));
    };
    if (dialog.isThermalIncluded()) {
        painter.setFusionAnalysis(true);
        const bool rendered = painter.renderSuperposedImage();
        const QString path = dialog.thermalPath();
        report(rendered && writePicture(painter.superposedImage(), path, folder), path);
    }
    if (dialog.isVisibleIncluded()) {
        const QString path = dialog.visiblePath();
        report(writePicture(painter.visiblePicture(), path, folder), path);
    }
}

} // namespace Tarvik
