// The built resources folder holds every file the program asks for, under its exact
// name, in a form the program can open.

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QStringDecoder>

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>

namespace {

enum class Kind { Sound, Picture, Text };

struct Resource {
    const char* file;
    Kind kind;
    QSize size;  // pictures only: the size of the place the picture is made for
};

void PrintTo(const Resource& r, std::ostream* os)
{
    *os << r.file;
}

const Resource kResources[] = {
    {"chime", Kind::Sound, {}},
    {"Clunk", Kind::Sound, {}},
    {"correct", Kind::Sound, {}},
    {"sndPerfectScore1", Kind::Sound, {}},
    {"sndContinue", Kind::Sound, {}},
    {"pAwardStarPrint.pict", Kind::Picture, {150, 144}},
    {"pAwardStarOnScreen.pict", Kind::Picture, {128, 122}},  // the results window's picture area
    {"KVZCompNamPict", Kind::Picture, {392, 58}},            // the About window's picture area
    {"DrillParamScrNew.pict", Kind::Picture, {44, 403}},     // the set-up window's strip
    {"exclsmall.pict", Kind::Picture, {128, 122}},           // the results window's picture area
    {"pResultsBanner.pict", Kind::Picture, {500, 80}},
    {"ReadMeFirst0.txt", Kind::Text, {}},
    {"ReadMeFirstMac1.txt", Kind::Text, {}},
    {"ReadMeFirstMac2.txt", Kind::Text, {}},
    {"ReadMeFirstMac3.txt", Kind::Text, {}},
    {"ReadMeFirstMac4.txt", Kind::Text, {}},
    {"ReadMeFirstMac6.txt", Kind::Text, {}},
    {"ReadMeFirst7.txt", Kind::Text, {}},
    {"ReadMeFirstMac8.txt", Kind::Text, {}},
};

// Byte by byte: a memcpy-based read here makes GCC's -Warray-bounds misfire in the
// sanitizer build, where it cannot see that the data is long enough.
quint16 U16(const QByteArray& b, int at)
{
    return quint16(uchar(b[at]) | uchar(b[at + 1]) << 8);
}
quint32 U32(const QByteArray& b, int at)
{
    return U16(b, at) | quint32(U16(b, at + 2)) << 16;
}

// Walks the RIFF chunks, so a header that lies about the data length is caught.
void ExpectPlayableWav(const QByteArray& wav)
{
    ASSERT_GE(wav.size(), 44);
    EXPECT_EQ(wav.left(4), "RIFF");
    EXPECT_EQ(U32(wav, 4), quint32(wav.size() - 8));
    ASSERT_EQ(wav.mid(8, 4), "WAVE");

    int at = 12;
    int channels = 0, rate = 0, bits = 0;
    while (at + 8 <= wav.size()) {
        const QByteArray id = wav.mid(at, 4);
        const quint32 length = U32(wav, at + 4);
        ASSERT_LE(qint64(at) + 8 + length, wav.size()) << id.constData() << " chunk runs past the end";
        if (id == "fmt ") {
            ASSERT_GE(length, 16u);
            EXPECT_EQ(U16(wav, at + 8), 1) << "not PCM";
            channels = U16(wav, at + 10);
            rate = int(U32(wav, at + 12));
            bits = U16(wav, at + 22);
            EXPECT_EQ(U32(wav, at + 16), quint32(rate * channels * bits / 8)) << "byte rate";
            EXPECT_EQ(U16(wav, at + 20), channels * bits / 8) << "block align";
            EXPECT_EQ(channels, 1);
            EXPECT_EQ(rate, 44100);
            EXPECT_EQ(bits, 16);
        } else if (id == "data") {
            ASSERT_GT(rate * channels * bits, 0) << "the format chunk must come first";
            EXPECT_EQ(qint64(at) + 8 + length, wav.size()) << "data length does not match the file";
            const double seconds = double(length) / (rate * channels * bits / 8);
            EXPECT_GE(seconds, 0.1);
            EXPECT_LE(seconds, 2.0);
            return;
        }
        at += 8 + int(length) + int(length % 2);
    }
    ADD_FAILURE() << "no data chunk";
}

class ResourceFile : public testing::TestWithParam<Resource> {};

TEST_P(ResourceFile, IsThereAndOpens)
{
    const Resource& r = GetParam();
    const QString path = QDir(TOVANU_RESOURCES_DIR).filePath(r.file);
    // An exact-name listing: a case-insensitive file system would hide "clunk" for "Clunk".
    ASSERT_TRUE(QDir(TOVANU_RESOURCES_DIR).entryList(QDir::Files).contains(r.file)) << qPrintable(path);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();

    switch (r.kind) {
    case Kind::Sound: ExpectPlayableWav(bytes); break;
    case Kind::Picture: {
        // The names end in ".pict" or nothing, so the reader must go by the content.
        QImageReader reader(path);
        reader.setDecideFormatFromContent(true);
        const QImage image = reader.read();
        ASSERT_FALSE(image.isNull()) << qPrintable(reader.errorString());
        EXPECT_EQ(image.size(), r.size) << "is " << image.width() << "x" << image.height();
        break;
    }
    case Kind::Text: {
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString text = utf8.decode(bytes);
        EXPECT_FALSE(utf8.hasError()) << "not valid UTF-8";
        EXPECT_FALSE(text.trimmed().isEmpty());
        break;
    }
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, ResourceFile, testing::ValuesIn(kResources),
                         [](const testing::TestParamInfo<Resource>& info) {
                             std::string name = info.param.file;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

}  // namespace
