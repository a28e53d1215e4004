// The panels of the note cells. The note panel edits a remark table: its size, title, font and
// alignment (settings mode) or, after a press on the note's text cell, the text itself (text
// mode, at most 1000 characters, written when the editor loses the focus). The electric-power
// note panel edits size, font and alignment and the list of picture cells the note relates to;
// it is a subject its note observes, and the note takes the chosen pictures whenever the user
// changes a row. GUI thread only.
#pragma once

#include "app/ui/ExportReport/reportCell/configui.h"
#include "app/ui/ExportReport/reportCell/isubject.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

namespace Tarvik {

class RadiometricCellItem;
class Ui_ElectricNoteItemConfigUI;
class Ui_NoteItemConfigUI;
enum class FontChangeType : int;

class NoteItemConfigUI : public ConfigUIForTable
{
    Q_OBJECT
public:
    explicit NoteItemConfigUI(ReportCellItem* cell);
    ~NoteItemConfigUI() override;

    // Nothing for a null container.
    void setupUi(QWidget* container) override;
    void clearUi(QWidget* container) override;
    // The text mode: only the text editor, showing the pressed cell's text.
    void onTableCellSelected(int row, int column) override;
    // The settings mode, filled from the cell.
    void refreshUi() override;

public slots:
    void onAlignmentChanged(int iAlignment);
    // The note's only text cell (row 0, column 0) takes the text.
    void onCellContentEditFinished(QString strText);
    void onTitleEditFinished(QString qstr);
    void onFontChanged(Tarvik::FontChangeType enumFontChangedType, QVariant var);

protected:
    int editedCellType() const override;

private:
    void initConnections();

    std::unique_ptr<Ui_NoteItemConfigUI> ui;
};

class ElectricNoteItemConfigUI : public ConfigUI, public ISubject<ElectricNoteItemConfigUI>
{
    Q_OBJECT
public:
    explicit ElectricNoteItemConfigUI(ReportCellItem* cell);
    ~ElectricNoteItemConfigUI() override;

    void setupUi(QWidget* container) override;
    void clearUi(QWidget* container) override;

    // The pictures chosen in the selector's rows, in row order, rows without a picture left
    // out; empty while the panel is not shown.
    QList<RadiometricCellItem*> selectedPictures() const;
    // One selector row per picture (the note's related pictures); nothing while not shown.
    void setPictures(const QList<RadiometricCellItem*>& pictures);

public slots:
    void onAlignmentChanged(int iAlignment);
    // The user changed the related pictures: the observers hear of it.
    void onPicItemLinkChanged();
    void onFontChanged(Tarvik::FontChangeType enumFontChangedType, QVariant var);

private:
    void initFromCell();
    void initConnections();

    std::unique_ptr<Ui_ElectricNoteItemConfigUI> ui;
};

} // namespace Tarvik
