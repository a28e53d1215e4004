// The picture page's two picture-layout commands: the alignment of the visible picture over
// the thermal one (offline pictures) and the window of the picture-in-picture mode.
#include "app/ui/MaterialTakedAnalyze/matetakedanlyzwidgetmag.h"

#include "app/control/analysis/control/TakedMaterialAnalyzControl.h"
#include "app/control/material/irtakedmaterial.h"
#include "app/control/material/materialparsefactory.h"
#include "app/control/material/takedmaterial.h"
#include "app/model/paramsettingmodel.h"
#include "app/ui/MaterialTakedAnalyze/dialogs/pipdialog.h"
#include "app/ui/MaterialTakedAnalyze/fusion/dialog/adjustfusiondialog.h"
#include "app/ui/MaterialTakedAnalyze/statusbar.h"
#include "app/ui/MaterialTakedAnalyze/workareawidget.h"

#include <memory>

namespace Tarvik {

void MateTakedAnlyzWidgetMag::onFuseAlignOpend()
{
    TakedMaterial* material = currentRegisteredMaterial();
    if (!material)
        return;
    AdjustFusionDialog dialog(m_statusBar);
    dialog.setMaterial(material);
    if (dialog.exec() != QDialog::Accepted)
        return;
    resetAnalyzControl();
    if (!m_analyzControl)
        return;
    std::unique_ptr<TakedMaterial> clone(createMaterialCopy(material));
    // Only an offline picture carries an alignment of its own.
    if (!clone || clone->getFileType() != 3)
        return;
    clone->setImageMatchParam(dialog.getImageMatchParam());
    m_analyzControl->imgAnalyze(clone.get(), true);
    handOverCopy(clone.release(), 7);
}

void MateTakedAnlyzWidgetMag::onPipDlgShow()
{
    TakedMaterial* material = currentRegisteredMaterial();
    if (!material)
        return;
    if (material->getFileType() == 3) {
        // The matched visible picture, which the dialog shows under the window.
        TakedMaterialAnalyzControl matcher(m_analyzControl ? m_analyzControl->displayMode() : 2);
        matcher.imgMatchAnalyze(material);
    }
    PIPDialog dialog(material, m_workArea);
    if (dialog.exec() != QDialog::Accepted || !dialog.hasWindow())
        return;
    auto* radiometric = dynamic_cast<IRTakedMaterial*>(material);
    if (!radiometric)
        return;
    // The window's pixels times the dialog's scales, each truncated.
    radiometric->setFusionRect(PIPDialog::storedWordsOfRect(dialog.pipRect()));
    radiometric->setModified(true, true);
    if (!m_analyzControl)
        return;
    handOverCopy(m_analyzControl->setShowMode(m_paramModel ? m_paramModel->getShowMode() : m_analyzControl->displayMode(),
                                              material),
                 7);
}

} // namespace Tarvik
