#include "support/NotRegularFiles.h"
#include "support/RunFixture.h"

#include <QFile>

#include <functional>

namespace {

// Resources are touched in a run of their own, without start-up: nothing is loaded until
// an accessor asks.
class ResourcesTest : public RunFixture {
protected:
    QString resource(const char* name) const { return QDir(rec.resourcesFolder).filePath(QString::fromLatin1(name)); }
    void remove(const char* name) { ASSERT_TRUE(QFile::remove(resource(name))); }
    void restore(const char* name)
    {
        QFile::remove(resource(name));
        ASSERT_TRUE(QFile::copy(QDir(fw::testing::ShippedResourcesFolder()).filePath(QString::fromLatin1(name)),
                                resource(name)));
    }
};

struct SoundCase {
    const char* file;
    fw::SoundRef (*accessor)();
};
void PrintTo(const SoundCase& c, std::ostream* os)
{
    *os << c.file;
}
const SoundCase kSounds[] = {{"chime", chime},
                             {"Clunk", Clunk},
                             {"correct", correct},
                             {"sndPerfectScore1", sndPerfectScore1},
                             {"sndContinue", sndContinue}};

class SoundAccessor : public ResourcesTest, public testing::WithParamInterface<SoundCase> {};

TEST_P(SoundAccessor, LoadsOnceAndKeepsItsFirstOutcome)
{
    const fw::SoundRef first = GetParam().accessor();
    ASSERT_TRUE(first);
    EXPECT_EQ(first.get()->Name(), QString::fromLatin1(GetParam().file));
    remove(GetParam().file);
    EXPECT_EQ(GetParam().accessor(), first);  // kept, not read again
    first->Play();
    EXPECT_EQ(rec.sounds, QStringList{QString::fromLatin1(GetParam().file)});
}

TEST_P(SoundAccessor, AMissingSoundStaysMissingForTheRun)
{
    remove(GetParam().file);
    EXPECT_FALSE(GetParam().accessor());
    restore(GetParam().file);
    EXPECT_FALSE(GetParam().accessor());
    GetParam().accessor()->Play();  // plays nothing, stops nothing
    EXPECT_TRUE(rec.sounds.isEmpty());
    ForgetResourcesForNewRun();  // the next run sees it
    EXPECT_TRUE(GetParam().accessor());
}

INSTANTIATE_TEST_SUITE_P(Sounds, SoundAccessor, testing::ValuesIn(kSounds),
                         [](const auto& info) { return std::string(info.param.file); });

struct PictureCase {
    const char* file;
    fw::PictureRef (*accessor)();
};
void PrintTo(const PictureCase& c, std::ostream* os)
{
    *os << c.file;
}
const PictureCase kPictures[] = {{"pAwardStarPrint.pict", pAwardStarPrint},
                                 {"pAwardStarOnScreen.pict", pAwardStarOnScreen},
                                 {"KVZCompNamPict", KVZCompNamPict},
                                 {"DrillParamScrNew.pict", DrillParamScrNew},
                                 {"exclsmall.pict", exclsmall},
                                 {"pResultsBanner.pict", pResultsBanner}};

class PictureAccessor : public ResourcesTest, public testing::WithParamInterface<PictureCase> {};

TEST_P(PictureAccessor, AMissingPictureIsTriedAgainUntilItLoads)
{
    remove(GetParam().file);
    EXPECT_FALSE(GetParam().accessor());
    // A file that is there but does not decode is no picture either.
    QFile junk(resource(GetParam().file));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a picture");
    junk.close();
    EXPECT_FALSE(GetParam().accessor());
    restore(GetParam().file);
    const fw::PictureRef loaded = GetParam().accessor();
    ASSERT_TRUE(loaded);
    remove(GetParam().file);
    EXPECT_EQ(GetParam().accessor(), loaded);  // kept once loaded
    ReleaseResources();
    EXPECT_EQ(GetParam().accessor(), loaded);  // pictures are not released
}

INSTANTIATE_TEST_SUITE_P(Pictures, PictureAccessor, testing::ValuesIn(kPictures), [](const auto& info) {
    return std::string(info.param.file).substr(0, std::string(info.param.file).find('.'));
});

struct TextCase {
    const char* file;
    QString (*accessor)();
};
void PrintTo(const TextCase& c, std::ostream* os)
{
    *os << c.file;
}
const TextCase kTexts[] = {{"ReadMeFirst0.txt", ReadMeFirst0},       {"ReadMeFirst7.txt", ReadMeFirst7},
                           {"ReadMeFirstMac1.txt", ReadMeFirstMac1}, {"ReadMeFirstMac2.txt", ReadMeFirstMac2},
                           {"ReadMeFirstMac3.txt", ReadMeFirstMac3}, {"ReadMeFirstMac4.txt", ReadMeFirstMac4},
                           {"ReadMeFirstMac6.txt", ReadMeFirstMac6}, {"ReadMeFirstMac8.txt", ReadMeFirstMac8}};

class TextAccessor : public ResourcesTest, public testing::WithParamInterface<TextCase> {};

TEST_P(TextAccessor, ReadsTheWholeFileOnceFromBesideTheExecutable)
{
    QFile file(resource(GetParam().file));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("Line one\nLine two, caf\xc3\xa9\n");
    file.close();
    EXPECT_EQ(GetParam().accessor(), QStringLiteral("Line one\nLine two, café\n"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("changed");
    file.close();
    EXPECT_EQ(GetParam().accessor(), QStringLiteral("Line one\nLine two, café\n"));  // read once
    ReleaseResources();
    EXPECT_EQ(GetParam().accessor(), QString());  // released at the end of the run
}

TEST_P(TextAccessor, AMissingTextIsEmptyForTheRun)
{
    remove(GetParam().file);
    EXPECT_EQ(GetParam().accessor(), QString());
    restore(GetParam().file);
    EXPECT_EQ(GetParam().accessor(), QString());
}

INSTANTIATE_TEST_SUITE_P(Texts, TextAccessor, testing::ValuesIn(kTexts), [](const auto& info) {
    return std::string(info.param.file).substr(0, std::string(info.param.file).find('.'));
});

TEST_F(ResourcesTest, NothingIsLoadedAtStart)
{
    // With every resource gone, start-up and the set-up window still come up; the strip
    // shows nothing.
    QDir(rec.resourcesFolder).removeRecursively();
    StartRun();
    EXPECT_EQ(OpenWindowClasses(), QStringList{QStringLiteral("wChooseLevel")});
    EXPECT_TRUE(rec.sounds.isEmpty());
}

// Every resource is a named pipe (or a socket): the start and every accessor come back at
// once, each resource counting as missing.
class ResourcesThatAreNoFiles : public ResourcesTest,
                                public testing::WithParamInterface<tovanu::testing::NotRegular> {};

TEST_P(ResourcesThatAreNoFiles, CountAsMissingAndHoldNothingUp)
{
    QStringList paths;
    for (const QString& name : QDir(rec.resourcesFolder).entryList(QDir::Files)) {
        paths << resource(name.toLatin1().constData());
        ASSERT_TRUE(QFile::remove(paths.back()));
        tovanu::testing::MakeNotRegular(GetParam(), paths.back());
    }
    ASSERT_EQ(paths.size(), std::size(kSounds) + std::size(kPictures) + std::size(kTexts));
    tovanu::testing::PipeGuard guard(paths);
    StartRun();
    EXPECT_EQ(OpenWindowClasses(), QStringList{QStringLiteral("wChooseLevel")});
    for (const SoundCase& c : kSounds)
        EXPECT_FALSE(c.accessor()) << c.file;
    for (const PictureCase& c : kPictures)
        EXPECT_FALSE(c.accessor()) << c.file;
    for (const TextCase& c : kTexts)
        EXPECT_EQ(c.accessor(), QString()) << c.file;
    EXPECT_FALSE(guard.Fired()) << "a resource was waited on";
}

INSTANTIATE_TEST_SUITE_P(Kinds, ResourcesThatAreNoFiles,
                         testing::Values(tovanu::testing::NotRegular::NamedPipe, tovanu::testing::NotRegular::Socket),
                         [](const auto& info) { return std::string(tovanu::testing::Name(info.param)); });

}  // namespace
