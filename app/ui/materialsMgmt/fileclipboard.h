// File lists on the system clipboard, in the forms the desktop file managers and the Windows
// shell exchange: the URL list, the drop-effect integer ("Preferred DropEffect", 4 bytes,
// little-endian), GNOME's "x-special/gnome-copied-files" and KDE's cut marker. Pure functions
// over a QMimeData, so they can be tested and fuzzed without a clipboard.
#pragma once

#include <QStringList>

#include <memory>

class QMimeData;

namespace Tarvik {

// What the program that put files on the clipboard meant by them.
enum class ClipboardIntent { None, Copy, Cut };

// The MIME data for the paths (local files, in list order) as a copy or as a cut; null for an
// empty list.
std::unique_ptr<QMimeData> makeFileMimeData(const QStringList& paths, bool copy);
// The local-file paths of the URL list, else of the GNOME entry, in clipboard order; URLs of
// other schemes are left out. Empty without data.
QStringList clipboardFilePaths(const QMimeData* data);
// The drop-effect integer: -1 without data, 0 when the entry is missing or shorter than 4 bytes.
int clipboardDropEffect(const QMimeData* data);
// A cut only when the data says so (GNOME's first line, KDE's marker, or a drop effect with
// the move bit and without the copy bit); any other file list is a copy; None without paths.
ClipboardIntent clipboardIntent(const QMimeData* data);

} // namespace Tarvik
