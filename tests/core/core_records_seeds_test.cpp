// The committed seeds of fuzz/core_records equal what the fixture makes today, and they
// reach the readers' accepting paths. Run with CALIDREX_WRITE_SEEDS=1 to rewrite them.
#include "core/settings/reportdocumentheaderinfo.h"
#include "core/settings/reporttemplateinfo.h"
#include "tests/fixtures/core_record_seeds.h"
#include "tests/fixtures/core_seed_files.h"

#include <gtest/gtest.h>


namespace {

// The first byte of a seed selects the stream version, 1 for Qt 4.0 and any other value for Qt
// 5.15; the rest is the record. The seed must not be empty, since substr(1) would throw. The
// record is returned even when reading failed, so callers look at the status.
template <class Record>
Record readSeed(const std::string& bytes, QDataStream::Status* status)
{
    const QByteArray payload = QByteArray::fromStdString(bytes.substr(1));
    QDataStream in(payload);
    in.setVersion(bytes[0] == '\1' ? QDataStream::Qt_4_0 : QDataStream::Qt_5_15);
    Record record;
    in >> record;
    *status = in.status();
    return record;
}

} // namespace

TEST(CoreRecordSeeds, SeedsMatchTheFixtureAndReachTheReaders)
{
    const auto seeds = CoreFixtures::coreRecordSeeds();
    EXPECT_TRUE(CoreFixtures::seedMismatches(CALIDREX_SOURCE_DIR "/fuzz/core_records/seeds", seeds).empty());
    QDataStream::Status status;
    // Seeds are picked by position, so a change of order in the fixture must be followed here: 0
    // and 1 are read as templates, 3 and 4 as headers.
    const ReportTemplateInfo info = readSeed<ReportTemplateInfo>(seeds[0].second, &status);
    EXPECT_EQ(status, QDataStream::Ok);
    EXPECT_EQ(info.coverName, QStringLiteral("Default"));
    EXPECT_EQ(info.contentTemplates.value(1), QStringLiteral("DoubleRadioAndCommon"));
    EXPECT_EQ(readSeed<ReportTemplateInfo>(seeds[1].second, &status).contentTemplates.size(), 3);
    const ReportDocumentHeaderInfo header = readSeed<ReportDocumentHeaderInfo>(seeds[3].second, &status);
    EXPECT_EQ(status, QDataStream::Ok);
    EXPECT_EQ(header.right.text, QStringLiteral("Line one\nLine two"));
    EXPECT_TRUE(header.right.usePicture);
    // A cut stream leaves an empty record.
    EXPECT_EQ(readSeed<ReportDocumentHeaderInfo>(seeds[4].second, &status), ReportDocumentHeaderInfo());
    // An empty record alone could also come from a valid stream; the status shows that reading
    // failed.
    EXPECT_NE(status, QDataStream::Ok);
}
