// Minimal stand-in until the full implementation lands
// The configuration panels of the note cells. The electric note's panel is a subject the note
// observes: it offers the page's related pictures and tells the note which the user chose.
#pragma once

#include "app/ui/ExportReport/reportCell/configui.h"
#include "app/ui/ExportReport/reportCell/isubject.h"

#include <QList>

namespace Tarvik {

class RadiometricCellItem;

class NoteItemConfigUI : public ConfigUIForTable
{
    Q_OBJECT
public:
    explicit NoteItemConfigUI(ReportCellItem* cell);
    void setupUi(QWidget* container) override;
};

class ElectricNoteItemConfigUI : public ConfigUIForTable, public ISubject<ElectricNoteItemConfigUI>
{
    Q_OBJECT
public:
    explicit ElectricNoteItemConfigUI(ReportCellItem* cell);
    void setupUi(QWidget* container) override;

    // The picture cells chosen in the related-pictures selector.
    QList<RadiometricCellItem*> selectedPictures() const;
    // The user's choice: stored, then the observers hear of it.
    void choosePictures(const QList<RadiometricCellItem*>& pictures);
    // Fills the related-pictures selector.
    void setPictures(const QList<RadiometricCellItem*>& pictures);
    QList<RadiometricCellItem*> pictures() const;

private:
    QList<RadiometricCellItem*> m_selected;
    QList<RadiometricCellItem*> m_pictures;
};

} // namespace Tarvik
