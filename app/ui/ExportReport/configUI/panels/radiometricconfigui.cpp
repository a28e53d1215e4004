#include "app/ui/ExportReport/configUI/panels/radiometricconfigui.h"

#include "app/control/library/collection/takedcollection.h"
#include "app/control/material/materialtakedmanager.h"
#include "app/control/material/takedmaterial.h"
#include "app/model/materialgroup.h"
#include "app/ui/ExportReport/configUI/configuicontentwidget.h"
#include "app/ui/ExportReport/configUI/panels/mediapanelform.h"
#include "app/ui/ExportReport/configUI/rows/choosepicturewgt.h"
#include "app/ui/ExportReport/configUI/rows/formparts.h"
#include "app/ui/ExportReport/configUI/rows/widthandheightsettingwidget.h"
#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/reportCell/radiometriccellitem.h"
#include "platform/brixcontrol/brixcontrols.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <memory>
#include <string>
#include <vector>

namespace Tarvik {

class Ui_RadioMetricConfigUI
{
public:
    QVBoxLayout* verticalLayout_3 = nullptr;
    QWidget* widget = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    BrixControl::CLabel* pTitleLabel = nullptr;
    WidthAndHeightSettingWidget* pWidthHeightSettingWidget = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    BrixControl::CLabel* label_3 = nullptr;
    BrixControl::CComboBox* pHotPicTypeComboBox = nullptr;
    ChoosePictureWgtWithLabel* pChoosePicWidget = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    BrixControl::CLabel* label_2 = nullptr;
    BrixControl::CCheckBox* pSetPsudoColorBarCheckBox = nullptr;
    BrixControl::CCheckBox* pictureNameCheckBox = nullptr;

    void setupUi(QWidget* form)
    {
        FormParts::startForm(form, "RadioMetricConfigUI", QSize(521, 554));
        form->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
        verticalLayout_3 = new QVBoxLayout(form);
        verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
        verticalLayout_3->setSpacing(8);
        verticalLayout_3->setContentsMargins(8, 20, 8, 9);
        MediaPanelForm::addTitleRow(form, verticalLayout_3, widget, horizontalLayout, pTitleLabel);
        pWidthHeightSettingWidget = FormParts::child<WidthAndHeightSettingWidget>(form, "pWidthHeightSettingWidget");
        verticalLayout_3->addWidget(pWidthHeightSettingWidget);
        verticalLayout_2 = new QVBoxLayout();
        verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
        verticalLayout_2->setSpacing(8);
        label_3 = FormParts::child<BrixControl::CLabel>(form, "label_3");
        verticalLayout_2->addWidget(label_3);
        pHotPicTypeComboBox = FormParts::child<BrixControl::CComboBox>(form, "pHotPicTypeComboBox");
        pHotPicTypeComboBox->setFixedHeight(32);
        verticalLayout_2->addWidget(pHotPicTypeComboBox);
        verticalLayout_3->addLayout(verticalLayout_2);
        pChoosePicWidget = FormParts::child<ChoosePictureWgtWithLabel>(form, "pChoosePicWidget");
        pChoosePicWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
        verticalLayout_3->addWidget(pChoosePicWidget);
        verticalLayout = new QVBoxLayout();
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
        verticalLayout->setSpacing(8);
        label_2 = FormParts::child<BrixControl::CLabel>(form, "label_2");
        verticalLayout->addWidget(label_2);
        pSetPsudoColorBarCheckBox = FormParts::child<BrixControl::CCheckBox>(form, "pSetPsudoColorBarCheckBox");
        verticalLayout->addWidget(pSetPsudoColorBarCheckBox);
        pictureNameCheckBox = FormParts::child<BrixControl::CCheckBox>(form, "pictureNameCheckBox");
        verticalLayout->addWidget(pictureNameCheckBox);
        verticalLayout_3->addLayout(verticalLayout);
        verticalLayout_3->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
        verticalLayout_3->setStretch(verticalLayout_3->count() - 1, 1);
        retranslateUi(form);
    }

    void retranslateUi(QWidget* form)
    {
        form->setWindowTitle(QCoreApplication::translate("RadioMetricConfigUI", "RadioMetricConfigUI"));
        pTitleLabel->setText(QCoreApplication::translate("RadioMetricConfigUI", "HeatMapUnitConfigurajCkLAmSm"));
        label_3->setText(QCoreApplication::translate("RadioMetricConfigUI", "Type"));
        label_2->setText(QCoreApplication::translate("RadioMetricConfigUI", "AccordingToItemYQVaqjdvcZ"));
        pSetPsudoColorBarCheckBox->setText(QCoreApplication::translate("RadioMetricConfigUI", "PseudoColorBarPNcrBkzPFZ"));
        pictureNameCheckBox->setText(QCoreApplication::translate("RadioMetricConfigUI", "PictureName"));
    }
};

namespace {

RadiometricCellItem* radiometricCellOf(ReportCellItem* cell)
{
    return cell && cell->isTypeOf(RadiometricCellItem::Type) ? static_cast<RadiometricCellItem*>(cell) : nullptr;
}

} // namespace

RadioMetricConfigUI::RadioMetricConfigUI(ReportCellItem* cell) : ConfigUI(cell)
{
}

RadioMetricConfigUI::~RadioMetricConfigUI() = default;

QStringList RadioMetricConfigUI::pictureTypeTexts()
{
    return {tr("TheTargetHeatMapTtyBqZWkzA"), tr("BenchmarkHeatMapFkZWWkQdQh")};
}

void RadioMetricConfigUI::setupUi(QWidget* container)
{
    if (!container)
        return;
    ui = std::make_unique<Ui_RadioMetricConfigUI>();
    ui->setupUi(container);
    initFromCell(container);
    initConnections();
}

void RadioMetricConfigUI::clearUi(QWidget* container)
{
    ConfigUI::clearUi(container);
    ui.reset();
}

void RadioMetricConfigUI::initFromCell(QWidget* container)
{
    RadiometricCellItem* cell = radiometricCellOf(cellItem);
    if (!cell)
        return;
    ui->pWidthHeightSettingWidget->setReportCell(cell);
    ui->pWidthHeightSettingWidget->lockAspectRatio();
    const QStringList types = pictureTypeTexts();
    for (int type = 0; type < types.size(); ++type)
        ui->pHotPicTypeComboBox->addItem(types.at(type), type);
    ui->pHotPicTypeComboBox->setCurrentIndex(ui->pHotPicTypeComboBox->findData(cell->pictureType()));
    ChoosePictureWgt* chooser = ui->pChoosePicWidget->choosePictureWgt();
    chooser->setSourceMode(cell->pictureType());
    if (auto* host = qobject_cast<ConfigUiContentWidget*>(container)) {
        if (host->reportCollection())
            chooser->setCollection(host->reportCollection());
        if (cell->hasMaterialFlag() && !cell->materialPath().isEmpty()) {
            ui->pChoosePicWidget->setPicturePath(cell->materialPath());
            // The preview is read bounded and at the chooser's size; a file that cannot be read
            // leaves the empty placeholder, and the boxes below are filled all the same.
            chooser->loadPicture(cell->materialPath());
        } else if (!cell->hasMaterialFlag()) {
            auto* content = dynamic_cast<ContentPageItemObj*>(page);
            if (content && !content->picturePaths().isEmpty())
                ui->pChoosePicWidget->setPicturePath(content->picturePaths().first());
        }
    }
    ui->pSetPsudoColorBarCheckBox->setCheckState(cell->isPaletteVisible() ? Qt::Checked : Qt::Unchecked);
    ui->pictureNameCheckBox->setCheckState(cell->isCaptionVisible() ? Qt::Checked : Qt::Unchecked);
}

void RadioMetricConfigUI::initConnections()
{
    connect(ui->pHotPicTypeComboBox, QOverload<int>::of(&QComboBox::activated), this,
            &RadioMetricConfigUI::onHeatMapTypeActivated);
    connect(ui->pChoosePicWidget, QOverload<const QString&>::of(&ChoosePictureWgtWithLabel::signalPictureLoaded), this,
            QOverload<const QString&>::of(&RadioMetricConfigUI::onPictureLoaded));
    connect(ui->pChoosePicWidget, QOverload<int>::of(&ChoosePictureWgtWithLabel::signalPictureLoaded), this,
            QOverload<int>::of(&RadioMetricConfigUI::onPictureLoaded));
    connect(ui->pChoosePicWidget, &ChoosePictureWgtWithLabel::signalPictureDeleted, this,
            &RadioMetricConfigUI::onPictureDeleted);
    connect(ui->pSetPsudoColorBarCheckBox, &QCheckBox::stateChanged, this,
            &RadioMetricConfigUI::onPseudoColorBarStateChange);
    connect(ui->pictureNameCheckBox, &QCheckBox::stateChanged, this, &RadioMetricConfigUI::onPictureNameStateChange);
}

void RadioMetricConfigUI::onHeatMapTypeActivated(int index)
{
    RadiometricCellItem* cell = radiometricCellOf(cellItem);
    if (!cell || !ui)
        return;
    const int type = ui->pHotPicTypeComboBox->itemData(index).toInt();
    cell->setPictureType(type);
    ui->pChoosePicWidget->choosePictureWgt()->setSourceMode(type);
}

void RadioMetricConfigUI::onPictureLoaded(const QString& path)
{
    if (!ui)
        return;
    auto* host = qobject_cast<ConfigUiContentWidget*>(ui->pChoosePicWidget->parentWidget());
    if (!host)
        return;
    MaterialTakedManager* manager = findTakedManager();
    std::unique_ptr<MaterialTakedManager> ownManager;
    if (!manager) {
        ownManager = std::make_unique<MaterialTakedManager>();
        manager = ownManager.get();
    }
    TakedCollectionReport* collection = host->reportCollection();
    // Built while the GUI thread waits: a single file.
    std::vector<TakedMaterial*> materials = manager->createTakedMaterialsParallel({path.toStdString()});
    TakedMaterial* taken = nullptr;
    if (!materials.empty()) {
        if (collection)
            collection->addPathReference(path.toStdString());
        RadiometricCellItem* cell = radiometricCellOf(cellItem);
        if (materials.front() && cell) {
            taken = materials.front();
            if (collection) {
                const ReportMaterialUrl reference = collection->getReportMaterialUrl(path);
                if (!reference.getFilePath().isEmpty()) {
                    TakedMaterialFileInfo info = taken->getFileInfo();
                    info.iLibraryId = reference.getLibraryId();
                    info.strFileName = reference.fileName().toStdString();
                    taken->setFileInfo(info);
                    taken->setModified();
                }
            }
            cell->setTakedMaterial(taken);
        }
    }
    // Nobody else takes the materials the cell did not.
    for (TakedMaterial* material : materials) {
        if (material != taken)
            delete material;
    }
}

void RadioMetricConfigUI::onPictureLoaded(int id)
{
    if (!ui)
        return;
    auto* host = qobject_cast<ConfigUiContentWidget*>(ui->pChoosePicWidget->parentWidget());
    if (!host || !host->reportCollection())
        return;
    TakedMaterial* material = host->reportCollection()->getTakedMaterial(id);
    RadiometricCellItem* cell = radiometricCellOf(cellItem);
    if (material && cell)
        cell->setTakedMaterial(material);
}

void RadioMetricConfigUI::onPictureDeleted()
{
    if (RadiometricCellItem* cell = radiometricCellOf(cellItem))
        cell->setTakedMaterial(nullptr);
}

void RadioMetricConfigUI::onPseudoColorBarStateChange(int state)
{
    if (RadiometricCellItem* cell = radiometricCellOf(cellItem))
        cell->setPaletteVisible(state != Qt::Unchecked);
}

void RadioMetricConfigUI::onPictureNameStateChange(int state)
{
    if (RadiometricCellItem* cell = radiometricCellOf(cellItem))
        cell->setCaptionVisible(state != Qt::Unchecked);
}

} // namespace Tarvik
