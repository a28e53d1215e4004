// Drive types of volume roots.
#include "platform/os/osdrives.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

TEST(OsDrivesTest, RootsAndOtherFolders)
{
    // The type of the root varies with the machine, so just the two failure answers are ruled out.
    EXPECT_NE(Os::driveType(QStringLiteral("/")), Os::DriveNoRootDir);
    EXPECT_NE(Os::driveType(QStringLiteral("/")), Os::DriveUnknown);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("inner")));
    EXPECT_EQ(Os::driveType(dir.path() + QStringLiteral("/inner")), Os::DriveNoRootDir);
    EXPECT_EQ(Os::driveType(dir.path() + QStringLiteral("/missing")), Os::DriveUnknown);
    if (QDir(QStringLiteral("/proc")).exists())
        EXPECT_NE(Os::driveType(QStringLiteral("/proc")), Os::DriveNoRootDir);

    // The type is set under a path with a trailing slash and read back without it, so both
    // spellings must name one folder. Clearing brings the file system's answer back.
    Os::TestControl::setDriveType(dir.path() + QStringLiteral("/inner/"), Os::DriveCdRom);
    EXPECT_EQ(Os::driveType(dir.path() + QStringLiteral("/inner")), Os::DriveCdRom);
    Os::TestControl::clearDriveTypes();
    EXPECT_EQ(Os::driveType(dir.path() + QStringLiteral("/inner")), Os::DriveNoRootDir);
}
