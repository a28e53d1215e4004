// Kinds of the volume a folder is the root of, in the codes the program's folder views test:
// 0 unknown, 1 not the root of a volume, 2 removable, 3 fixed, 4 remote, 5 optical disc or
// image, 6 RAM disk.
#pragma once

#include <QString>

namespace Os {

enum DriveType : int {
    DriveUnknown = 0,
    DriveNoRootDir = 1,
    DriveRemovable = 2,
    DriveFixed = 3,
    DriveRemote = 4,
    DriveCdRom = 5,
    DriveRamDisk = 6,
};

// The kind of the volume whose root the path is: an invalid or not ready volume is unknown; a
// path that is not the root of its volume answers 1; then by file system (iso9660, udf:
// optical; nfs, cifs, smb3, fuse.sshfs: remote; tmpfs, ramfs: RAM disk), by the disk's
// removable flag in /sys/block or a mount under /media or /run/media (removable), else fixed.
int driveType(const QString& path);

namespace TestControl {
// driveType answers the code for exactly this path (cleaned) until clearDriveTypes().
void setDriveType(const QString& path, int code);
void clearDriveTypes();
} // namespace TestControl

} // namespace Os
