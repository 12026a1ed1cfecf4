#include "Resources.h"

#include "framework/FolderItem.h"

namespace {

struct SoundSlot {
    const char* file;
    bool loaded = false;
    fw::SoundRef permaSound{};
};

struct PictureSlot {
    const char* file;
    fw::PictureRef pic{};
};

struct TextSlot {
    const char* file;
    bool loaded = false;
    QString permaText{};
};

// In the order they are released.
// clang-format off
SoundSlot g_sounds[] = {{"chime"}, {"Clunk"}, {"correct"}, {"sndPerfectScore1"}, {"sndContinue"}};
PictureSlot g_pictures[] = {{"pAwardStarPrint.pict"}, {"pAwardStarOnScreen.pict"}, {"KVZCompNamPict"},
                            {"DrillParamScrNew.pict"}, {"exclsmall.pict"},         {"pResultsBanner.pict"}};
TextSlot g_texts[] = {{"ReadMeFirst0.txt"},    {"ReadMeFirst7.txt"},    {"ReadMeFirstMac1.txt"},
                      {"ReadMeFirstMac2.txt"}, {"ReadMeFirstMac3.txt"}, {"ReadMeFirstMac4.txt"},
                      {"ReadMeFirstMac6.txt"}, {"ReadMeFirstMac8.txt"}};
// clang-format on

fw::SoundRef sound(SoundSlot& slot)
{
    if (!slot.loaded) {
        // Marked first: a sound that failed stays missing for the run.
        slot.loaded = true;
        const fw::FolderItem folder = fw::ResourcesFolder();
        if (!folder.IsNull())
            slot.permaSound = folder.Child(QString::fromLatin1(slot.file)).OpenAsSound();
    }
    return slot.permaSound;
}

fw::PictureRef picture(PictureSlot& slot)
{
    if (!slot.pic) {
        const fw::FolderItem folder = fw::ResourcesFolder();
        if (!folder.IsNull())
            slot.pic = folder.Child(QString::fromLatin1(slot.file)).OpenAsPicture();
    }
    return slot.pic;
}

QString text(TextSlot& slot)
{
    if (!slot.loaded) {
        slot.loaded = true;
        // The texts are found from the executable: its folder's parent holds "Resources".
        const fw::FolderItem resources = fw::ExecutableFile().Parent().Parent().Child(QStringLiteral("Resources"));
        if (!resources.IsNull()) {
            if (auto stream = resources.Child(QString::fromLatin1(slot.file)).OpenAsTextFile()) {
                slot.permaText = stream->ReadAll();
                stream->Close();
            }
        }
    }
    return slot.permaText;
}

}  // namespace

// One line an accessor, like the slots above.
// clang-format off
fw::SoundRef chime() { return sound(g_sounds[0]); }
fw::SoundRef Clunk() { return sound(g_sounds[1]); }
fw::SoundRef correct() { return sound(g_sounds[2]); }
fw::SoundRef sndPerfectScore1() { return sound(g_sounds[3]); }
fw::SoundRef sndContinue() { return sound(g_sounds[4]); }

fw::PictureRef pAwardStarPrint() { return picture(g_pictures[0]); }
fw::PictureRef pAwardStarOnScreen() { return picture(g_pictures[1]); }
fw::PictureRef KVZCompNamPict() { return picture(g_pictures[2]); }
fw::PictureRef DrillParamScrNew() { return picture(g_pictures[3]); }
fw::PictureRef exclsmall() { return picture(g_pictures[4]); }
fw::PictureRef pResultsBanner() { return picture(g_pictures[5]); }

QString ReadMeFirst0() { return text(g_texts[0]); }
QString ReadMeFirst7() { return text(g_texts[1]); }
QString ReadMeFirstMac1() { return text(g_texts[2]); }
QString ReadMeFirstMac2() { return text(g_texts[3]); }
QString ReadMeFirstMac3() { return text(g_texts[4]); }
QString ReadMeFirstMac4() { return text(g_texts[5]); }
QString ReadMeFirstMac6() { return text(g_texts[6]); }
QString ReadMeFirstMac8() { return text(g_texts[7]); }
// clang-format on

void ReleaseResources()
{
    for (SoundSlot& slot : g_sounds)
        slot.permaSound = fw::SoundRef();
    for (TextSlot& slot : g_texts)
        slot.permaText.clear();
}

void ForgetResourcesForNewRun()
{
    for (SoundSlot& slot : g_sounds)
        slot = SoundSlot{slot.file};
    for (PictureSlot& slot : g_pictures)
        slot = PictureSlot{slot.file};
    for (TextSlot& slot : g_texts)
        slot = TextSlot{slot.file};
}
