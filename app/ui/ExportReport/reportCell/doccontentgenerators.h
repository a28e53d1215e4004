// The four content generators of report cells: free texts, pictures (pictures, logos, charts,
// palette bars), radiometric pictures with their palette bar, and tables (custom tables, the
// text areas of notes and annotations, every other table). Each fills one writer content
// with its format: sizes in centimetres from the cell's rectangle (tenths of a millimetre),
// the default report font's family at 9 points unless a text size says otherwise.
#pragma once

#include "app/ui/ExportReport/reportCell/doccontentgenerator.h"

namespace Tarvik {

// Text units on a page: their text, colour, size, boldness and alignment.
class TextContentGenerator : public DocContentGenerator
{
public:
    bool generate(ReportWriter* writer, ReportCellItem* cell) override;
};

// The cell's picture registered as a resource; a picture cell's caption.
class PictureContentGenerator : public DocContentGenerator
{
public:
    bool generate(ReportWriter* writer, ReportCellItem* cell) override;
};

// The radiometric picture with its palette bar (the width grows by a visible bar) and the
// picture's name as caption.
class RadioPictureContentGenerator : public DocContentGenerator
{
public:
    bool generate(ReportWriter* writer, ReportCellItem* cell) override;
};

// Tables: entry 0 of the colour, point-size, bold and alignment lists is the title's (1, an
// invalid colour, 9 points and not bold without a shown title), entry i the i-th cell's.
class TableContentGenerator : public DocContentGenerator
{
public:
    bool generate(ReportWriter* writer, ReportCellItem* cell) override;
};

} // namespace Tarvik
