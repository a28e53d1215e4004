// What the template lists carry: the item roles shared by the template manager's models, the
// template choosers and the tiles, and the report's single-kind record.
#pragma once

#include <Qt>

namespace Tarvik {

// The template's own name (the key of the manager's templates); empty for a row without
// template and for the import tile.
constexpr int TemplateNameRole = Qt::UserRole + 1000;
// The template kind: 1, 2, 3 for pages with one, two, three heat maps; 5 for the cover.
constexpr int TemplateTypeRole = Qt::UserRole + 1001;
constexpr int TemplateKindRole = TemplateTypeRole;
// The translated kind label of the chooser's content tiles.
constexpr int TemplateKindLabelRole = Qt::UserRole + 1002;

// True on the tile of a template whose page cannot be read.
constexpr int TemplateUnreadableRole = Qt::UserRole + 1003;

static_assert(TemplateNameRole == 1256 && TemplateTypeRole == 1257 && TemplateKindLabelRole == 1258,
              "stored and shared role numbers");

// Whether every material group of the report holds the same number of pictures (mode 1), and
// that number (the template kind).
struct SingleTemplateInfo
{
    qint32 singleTemplateMode = 1;
    qint32 singleTemplateKind = 1;
};

} // namespace Tarvik
