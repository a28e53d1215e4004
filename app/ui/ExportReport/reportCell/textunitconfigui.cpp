// Minimal stand-in until the full implementation lands
#include "app/ui/ExportReport/reportCell/textunitconfigui.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

namespace Tarvik {

namespace {

// Appends to the layout the container already has, so a second call on the same container adds a
// second title. A null container is left alone, yet the calling setupUi() still sets shown.
void addPanelTitle(QWidget* container, const QString& title, const char* objectName)
{
    if (!container)
        return;
    // The QVBoxLayout constructor installs the layout on the container, which then owns both
    // layout and label, so nothing is deleted here.
    auto* layout = container->layout() ? container->layout() : new QVBoxLayout(container);
    auto* label = new QLabel(title, container);
    label->setObjectName(QString::fromLatin1(objectName));
    layout->addWidget(label);
}

} // namespace

TextUnitConfigUI::TextUnitConfigUI(ReportCellItem* cell) : ConfigUI(cell) {}

void TextUnitConfigUI::setupUi(QWidget* container)
{
    addPanelTitle(container, tr("TextUnitPanelTitle"), "TextUnitConfigTitle");
    shown = true;
}

TextAnnotationConfigUI::TextAnnotationConfigUI(ReportCellItem* cell) : ConfigUIForTable(cell) {}

void TextAnnotationConfigUI::setupUi(QWidget* container)
{
    addPanelTitle(container, tr("TextAnnotationPanelTitle"), "TextAnnotationConfigTitle");
    shown = true;
}

} // namespace Tarvik
