// Minimal stand-in until the full implementation lands
#include "app/ui/ExportReport/reportCell/noteconfigui.h"

#include "app/ui/ExportReport/reportCell/chartconfigui.h"

namespace Tarvik {

NoteItemConfigUI::NoteItemConfigUI(ReportCellItem* cell) : ConfigUIForTable(cell) {}

void NoteItemConfigUI::setupUi(QWidget* container)
{
    addStandInPanelTitle(container, tr("NotePanelTitle"), "NoteConfigTitle");
    shown = true;
}

ElectricNoteItemConfigUI::ElectricNoteItemConfigUI(ReportCellItem* cell)
    : ConfigUIForTable(cell), ISubject<ElectricNoteItemConfigUI>(this)
{
}

void ElectricNoteItemConfigUI::setupUi(QWidget* container)
{
    addStandInPanelTitle(container, tr("ElectricNotePanelTitle"), "ElectricNoteConfigTitle");
    shown = true;
}

QList<RadiometricCellItem*> ElectricNoteItemConfigUI::selectedPictures() const
{
    return m_selected;
}

// The list has to be stored before notify(): the electric note's handler is given no pictures and
// reads them back through selectedPictures().
void ElectricNoteItemConfigUI::choosePictures(const QList<RadiometricCellItem*>& pictures)
{
    m_selected = pictures;
    notify();
}

// Sets what the selector offers and leaves m_selected alone. There is no notify() here, because
// the note calls this itself to fill the panel, and an offer must not change the note's related
// pictures before choosePictures() runs.
void ElectricNoteItemConfigUI::setPictures(const QList<RadiometricCellItem*>& pictures)
{
    m_pictures = pictures;
}

QList<RadiometricCellItem*> ElectricNoteItemConfigUI::pictures() const
{
    return m_pictures;
}

} // namespace Tarvik
