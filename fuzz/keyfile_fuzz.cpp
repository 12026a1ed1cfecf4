// The Pelvoro key file is written by another program and may hold anything. The check
// at start-up reads it through the framework's text stream: line 2 is the group name,
// and more than 4 characters make the link active. Whatever the bytes, the check ends,
// leaves the file as it was, and gives the line 2 that the bytes hold.

#include "FuzzSupport.h"

#include "app/App.h"
#include "common/mGlobals.h"
#include "framework/Outside.h"
#include "framework/testing/RecordingOutside.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

namespace {

// One run of the program for the whole fuzzing session: the recording outside world,
// whose temporary folder stands in for where the program lies, and the application.
struct Run {
    fw::testing::RecordingOutside outside;
    fw::OutsideScope scope{outside};
    tovanu::App app;
    QString keyFile = QDir(outside.defaultFolder).filePath(QStringLiteral("PelvoroKeyFile"));
};
Run* g_run = nullptr;

// A UTF-16 or UTF-32 byte order mark makes the stream switch to that encoding.
bool StartsWithWideByteOrderMark(const QByteArray& bytes)
{
    return bytes.startsWith("\xFE\xFF") || bytes.startsWith("\xFF\xFE")
           || bytes.startsWith(QByteArray("\0\0\xFE\xFF", 4));
}

// Line 2 of the bytes as UTF-8 text, lines ending at LF, CR LF or a lone CR; empty when
// there is no line 2. Decoded as a stream is: a UTF-8 byte order mark is skipped, bytes
// that are no UTF-8 read as replacement characters, and a sequence cut off by the end of
// the file is dropped. Only the first kKeyFileReadLimit bytes count: in a longer file, a
// line 2 that has not ended within them is no group name.
QString ReferenceLineTwo(QByteArray bytes)
{
    const bool cut = bytes.size() > tovanu::kKeyFileReadLimit;
    bytes.truncate(tovanu::kKeyFileReadLimit);
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(bytes);
    int line = 1;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            continue;
        if (line == 2)
            return text.mid(start, i - start);
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
            ++i;
        ++line;
        start = i + 1;
    }
    return line == 2 && !cut ? text.mid(start) : QString();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::MakeApplication();
    static Run run;
    g_run = &run;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    {
        QFile file(g_run->keyFile);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            std::abort();  // the fuzzer's own set-up failed, not the program
    }
    const QString shown = QString::fromUtf8(bytes.left(200));

    mGlobals::bPelvoroActive = true;
    mGlobals::sPelvoroProgID = QStringLiteral("left over from before");
    g_run->app.mCheckForPelvoro();

    const QString& group = mGlobals::sPelvoroProgID;
    // Characters are code points: an emoji is one, not the two UTF-16 units it takes.
    fuzz::Require(mGlobals::bPelvoroActive == (group.toUcs4().size() > 4),
                  "active exactly when line 2 has more than 4 characters", shown);
    fuzz::Require(!group.contains(QLatin1Char('\n')) && !group.contains(QLatin1Char('\r')),
                  "the group name holds no line end", shown);
    if (!StartsWithWideByteOrderMark(bytes))
        fuzz::Require(group == ReferenceLineTwo(bytes), "the group name is line 2 of the file, whole", shown);

    QFile file(g_run->keyFile);
    fuzz::Require(file.open(QIODevice::ReadOnly) && file.readAll() == bytes, "the key file is only ever read", shown);
    return 0;
}
