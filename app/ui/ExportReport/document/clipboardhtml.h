// The HTML form of copied report cells, for office text programs: one borderless layout table
// per copied row with the cells' tables, signatures, texts and pictures in its columns, and a
// caption row under named pictures. The pictures of a copy are written as PNG files into a
// folder of that copy, which the next copy (or the end of the program) removes.
// GUI thread only.
#pragma once

#include <QList>
#include <QPixmap>
#include <QString>

#include <libxml/tree.h>

namespace Tarvik {

class ReportCellItem;

// A copied cell's picture: its name (a caption when the cell shows it) and the picture.
struct ClipboardPicture
{
    QString name;
    QPixmap pixmap;
};
using ClipboardPictures = QList<ClipboardPicture>;

// The picture entry of a copied cell of the kind (3, 7, 8, 9, 13 and 25 have one): its file
// name or caption and its output picture, or a grey stand-in of the cell's size.
// Whether a cell of the kind carries a picture onto the clipboard (one picture per such cell,
// in cell order).
bool isClipboardPictureKind(int kind);
// Whether a cell of the kind is a table of data fields (the custom table, kind 38, is not: its
// cells are free texts).
bool isDataTableCellKind(int kind);
ClipboardPicture cellPictureForClipboard(int kind, ReportCellItem* cell);

// The HTML text of the clipboard's cell document ("<!DOCTYPE html>", then the html element).
// The pictures are used in order, one per picture cell; they are written into a new folder
// under the process's temporary folder, and the folder of the previous copy is removed.
QString clipboardHtml(xmlDocPtr cells, const ClipboardPictures& pictures);

// The folder holding the pictures of the last rendering; empty before the first.
QString clipboardPictureFolder();

} // namespace Tarvik
