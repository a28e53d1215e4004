// The import tile of the template lists (an entry with empty text at row 0, offered while a
// kind holds at most 15 templates) and the import it starts; the questions and buttons the
// template dialogs share.
#pragma once

#include <QString>

class QHBoxLayout;
class QStandardItemModel;
class QWidget;

namespace BrixControl {
class CPushButton;
}

namespace Tarvik {

class ReportTemplateMgr;

constexpr int kMaxTemplatesPerKind = 16;

// Removes up to `count` entries with empty text, the first ones first.
void removeImportTile(QStandardItemModel* model, int count = 1);
// Leaves exactly one tile (tool tip `toolTip`) at row 0 while the model holds at most 15
// templates, and none otherwise. A model already in that state is not touched, so the views
// sharing it (each fixing the tile when rows arrive) settle at once; they are told of every
// change (the manager adds no action for an entry without text).
void placeImportTile(QStandardItemModel* model, const QString& toolTip);

// The texts of an import, in the caller's language.
struct ImportTexts
{
    QString caption;     // "ImportTheTemplate"
    QString newFilter;   // "NewVersionTemplatesUcuxBkkuy" with "%1" for the pattern
    QString oldFilter;   // "OldVersionTemplatesyCreyjHEz"; empty: ".art" files only
    QString failure;     // "ImportFailure"
    QString duplicate;   // "DuplicateTemplateNamMsg"
    QString unreadable;  // "TemplateUnreadableMsg": the file's page cannot be read
};

// Asks for a template file and imports it into the kind: the chosen path is remembered for the
// next chooser; a name the kind already shows (the file name up to its first dot) or carries
// is refused with the duplicate reason, any other failure with an empty reason, in the failure
// tip. True when imported.
bool importTemplateFile(QWidget* parent, ReportTemplateMgr* manager, int nPicNumType, const ImportTexts& texts);

// A question with confirm and cancel (information icon; dialog size 1 standard, 0 compact);
// true when confirmed.
bool askConfirmation(QWidget* parent, const QString& text, int size = 1);
// A stretch, then the confirm and cancel buttons (96 x 32) of the template dialogs.
void addConfirmCancel(QWidget* parent, QHBoxLayout* row, BrixControl::CPushButton** confirm,
                      BrixControl::CPushButton** cancel);

} // namespace Tarvik
