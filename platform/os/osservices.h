// Operating-system services used by the program, on Linux.
#pragma once

#include <QSize>
#include <QString>

#include <optional>
#include <vector>

namespace Os {

// Size of the default screen of the X display, asked before any application object exists.
// No display (offscreen, pure Wayland, DISPLAY unset): unknown.
std::optional<QSize> screenSizeBeforeApplication();
// A display large enough for high-DPI scaling: at least 1280 by 768.
bool isLargeDisplaySize(int width, int height);
// isLargeDisplaySize of screenSizeBeforeApplication; false when the size is unknown.
bool isLargeDisplay();

qint64 processId();

// Debugger output: the UTF-8 text and a newline on the standard error stream, only while the
// environment variable CALIDREX_DEBUG_OUTPUT is set. Nothing ever goes to standard output.
void debugOutput(const QString& text);

// The running executable (/proc/self/exe) and its folder without a trailing separator.
// Both work before any QCoreApplication exists; empty when the link cannot be read.
QString executablePath();
QString executableDir();

// Bytes available to this user on the volume holding path (which must exist); nullopt when
// the volume cannot be queried.
std::optional<quint64> freeBytes(const QString& path);

// Shows a file (selected) or a folder in the desktop's file manager through D-Bus
// (org.freedesktop.FileManager1 ShowItems / ShowFolders); without a session bus or such a
// service the folder is opened with the desktop's default handler.
void revealInFileManager(const QString& path);

// The root that stands for the public users folder: the XDG data location, then the
// organisation, with a trailing "/". Root + application name + "/" is the application's
// AppDataLocation. Works before the application object exists; empty when the system gives
// no data location.
QString defaultPublicRoot(const QString& organisation);

// True while a process with that id exists (including one of another user). Ids <= 0 are
// never alive (they would address process groups).
bool isProcessAlive(qint64 pid);

// Maps the font families the settings name (Windows fonts) onto fonts installed on Debian:
// "Segoe UI" -> "DejaVu Sans"; "Microsoft YaHei" -> "Noto Sans CJK SC", then "DejaVu Sans".
void registerFontSubstitutes();

namespace TestControl {
// Screen size answer: std::nullopt for "no display". clearScreenSize() asks X again.
void setScreenSize(std::optional<QSize> size);
void clearScreenSize();

// freeBytes answers this value (std::nullopt: fails) until clearFreeBytes().
void setFreeBytes(std::optional<quint64> bytes);
// freeBytes of exactly that path (cleaned) answers this value, before any setFreeBytes
// value, until clearFreeBytes().
void setFreeBytesOf(const QString& path, std::optional<quint64> bytes);
void clearFreeBytes();

struct RevealCall
{
    QString method; // "ShowItems", "ShowFolders" or "openUrl" (no file manager service)
    QString url;
};
// While recording, revealInFileManager logs the call it would make instead of making it.
// noFileManager makes it take the fallback path (as without a session bus).
void recordReveals(bool record, bool noFileManager = false);
std::vector<RevealCall> revealLog();
void clearRevealLog();
} // namespace TestControl

} // namespace Os
