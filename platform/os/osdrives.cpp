/*
 * Classifies a path by the volume mounted there. driveType looks for an override first, then
 * resolves the path, rejects plain folders with two stat calls, and only then queries the volume,
 * whose file system type is tested before the removable flag. The TestControl functions change the
 * overrides under the same mutex that driveType takes to read them.
 */
#include "platform/os/osdrives.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStorageInfo>

#include <mutex>

#include <sys/stat.h>

namespace Os {

namespace {

std::mutex g_overridesMutex;
QHash<QString, int> g_overrides;

// The disk of a block device: "/dev/sdb1" -> "sdb", "/dev/nvme0n1p2" -> "nvme0n1",
// "/dev/mmcblk0p1" -> "mmcblk0".
QString diskOfDevice(const QByteArray& device)
{
    QString name = QString::fromLocal8Bit(device);
    if (!name.startsWith(QLatin1String("/dev/")))
        return {};
    name = name.mid(5);
    static const QRegularExpression partitioned(QStringLiteral("^((?:nvme\\d+n\\d+)|(?:mmcblk\\d+)|(?:loop\\d+))p\\d+$"));
    const QRegularExpressionMatch match = partitioned.match(name);
    if (match.hasMatch())
        return match.captured(1);
    // A whole disk of these kinds ends in a digit that belongs to its name; the loop below would
    // cut "nvme0n1" down to "nvme0n".
    if (name.startsWith(QLatin1String("nvme")) || name.startsWith(QLatin1String("mmcblk")))
        return name;
    while (!name.isEmpty() && name.back().isDigit())
        name.chop(1);
    return name;
}

bool isRemovableDisk(const QByteArray& device)
{
    const QString disk = diskOfDevice(device);
    // A slash is left over from names such as "/dev/mapper/x", which do not name an entry directly
    // under /sys/block.
    if (disk.isEmpty() || disk.contains(QLatin1Char('/')))
        return false;
    QFile flag(QStringLiteral("/sys/block/%1/removable").arg(disk));
    return flag.open(QIODevice::ReadOnly) && flag.read(1) == "1";
}

// Whether the folder is a mount point: its device differs from its parent's (the root is one).
bool isMountPoint(const QString& canonical)
{
    if (canonical == QLatin1String("/"))
        return true;
    struct stat self {};
    struct stat parent {};
    const QByteArray path = QFile::encodeName(canonical);
    const QByteArray up = QFile::encodeName(QFileInfo(canonical).path());
    if (::stat(path.constData(), &self) != 0 || ::stat(up.constData(), &parent) != 0)
        return true; // let the volume query decide
    // Equal device and inode numbers mean the folder is its own parent, as a root is.
    return self.st_dev != parent.st_dev || self.st_ino == parent.st_ino;
}

} // namespace

int driveType(const QString& path)
{
    {
        // The inner scope releases the lock before the file system calls, which may be slow. The
        // key is cleaned but not resolved, so "/mnt/usb/" finds an override for "/mnt/usb", a
        // symbolic link to it does not, and the path need not exist.
        std::lock_guard<std::mutex> lock(g_overridesMutex);
        auto found = g_overrides.constFind(QDir::cleanPath(path));
        if (found != g_overrides.constEnd())
            return found.value();
    }
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (canonical.isEmpty())
        return DriveUnknown;
    if (!isMountPoint(canonical))
        return DriveNoRootDir;
    const QStorageInfo volume(canonical);
    if (!volume.isValid() || !volume.isReady())
        return DriveUnknown;
    // Settles the cases isMountPoint let through because stat failed: a folder inside a volume has
    // a different root path.
    if (volume.rootPath() != canonical)
        return DriveNoRootDir;
    const QByteArray type = volume.fileSystemType().toLower();
    if (type == "iso9660" || type == "udf")
        return DriveCdRom;
    if (type == "nfs" || type == "nfs4" || type == "cifs" || type == "smb3" || type == "smbfs" || type == "fuse.sshfs")
        return DriveRemote;
    if (type == "tmpfs" || type == "ramfs")
        return DriveRamDisk;
    // The mount folder is a second sign of removable media, for disks whose kernel flag reads 0.
    // Coming after the type tests, it leaves an iso9660 disc under /media/ as DriveCdRom.
    if (isRemovableDisk(volume.device()) || canonical.startsWith(QLatin1String("/media/")) ||
        canonical.startsWith(QLatin1String("/run/media/")))
        return DriveRemovable;
    return DriveFixed;
}

namespace TestControl {

void setDriveType(const QString& path, int code)
{
    std::lock_guard<std::mutex> lock(g_overridesMutex);
    g_overrides.insert(QDir::cleanPath(path), code);
}

void clearDriveTypes()
{
    std::lock_guard<std::mutex> lock(g_overridesMutex);
    g_overrides.clear();
}

} // namespace TestControl

} // namespace Os
