/*
 * Tests the picture accessors against a private copy of the staged resources. SetUp copies every
 * file of the stage's Resources folder into a temporary application folder, points the program
 * there and clears the accessors' cache. Each test can then remove or rename files and see whether
 * an accessor reads its file again or returns what it already holds.
 */
#include "program_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// A copy of the generated resources that a test may take files away from.
class PictureResourcesTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        ASSERT_TRUE(QDir().mkpath(resources()));
        for (const QString& name : QDir(QStringLiteral(CORVANE_STAGE_DIR "/Resources")).entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(QStringLiteral(CORVANE_STAGE_DIR "/Resources/") + name, resources() + "/" + name));
        // The folder must change before the cache is cleared, so that the next accessor call reads
        // from the copy and not from a picture already loaded from the stage folder.
        fw::setApplicationFolderForTesting(m_appFolder.path().toStdString());
        resetPictureResourcesForTesting();
    }

    QString resources() const { return m_appFolder.path() + "/Resources"; }

    QTemporaryDir m_appFolder;
};

TEST_F(PictureResourcesTest, ALoadedPictureIsSharedAndNeverReadAgain)
{
    const fw::PicturePtr first = Black();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(QFile::remove(resources() + "/Black.pct"));
    // Black.pct is gone by now, so an equal pointer can only come from the picture kept after the
    // first call.
    EXPECT_EQ(Black(), first);
}

TEST_F(PictureResourcesTest, AFailedLoadIsTriedAgainOnTheNextCall)
{
    ASSERT_TRUE(QFile::rename(resources() + "/NoPreview.pct", resources() + "/away.pct"));
    EXPECT_EQ(NoPreview(), nullptr);
    // The second nil shows that a failure is not kept as an answer, and renaming the file back
    // then lets the third call succeed.
    EXPECT_EQ(NoPreview(), nullptr);
    ASSERT_TRUE(QFile::rename(resources() + "/away.pct", resources() + "/NoPreview.pct"));
    const fw::PicturePtr loaded = NoPreview();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(NoPreview(), loaded);
}

TEST_F(PictureResourcesTest, EachAccessorReadsOnlyItsOwnFile)
{
    ASSERT_TRUE(QFile::remove(resources() + "/Corvane Pad Mask.pct"));
    EXPECT_EQ(CorvanePadMask(), nullptr);
    ASSERT_NE(CorvanePadFill(), nullptr);
    EXPECT_EQ(CorvanePadFill()->Width(), 184);
}

TEST_F(PictureResourcesTest, NoResourcesFolderGivesNil)
{
    // Under this folder there is no Resources folder, since the copy sits one level up.
    fw::setApplicationFolderForTesting(m_appFolder.path().toStdString() + "/Resources");
    resetPictureResourcesForTesting();
    EXPECT_EQ(Black(), nullptr);
}

}  // namespace
