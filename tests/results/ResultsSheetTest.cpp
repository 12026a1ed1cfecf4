// The printed results sheet, printed through the real print path into a PDF and read
// back from it.

#include "PrintedPage.h"
#include "QtPrinting.h"
#include "ResultsRun.h"

#include "Settings.h"
#include "results/ResultsSheet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

#include <csignal>
#include <functional>

#include <sys/resource.h>

namespace {

using resultstest::PdfWord;
using resultstest::PrintedPage;
using resultstest::ResultsRun;
using resultstest::Round;

// Keys for plain letters; anything else arrives as an input method or a paste gives it.
void TypeName(tovanu::wEndGame* w, const QString& name)
{
    bool plain = true;
    for (QChar c : name)
        plain = plain && c.unicode() >= 0x20 && c.unicode() < 0x7F;
    if (plain)
        QTest::keyClicks(w->EditField1->Widget(), name);
    else
        w->EditField1->Line()->insert(name);
}

// --- Pressing "Print" ---------------------------------------------------------------

TEST_F(ResultsRun, PrintAsksForANameFirst)
{
    tovanu::wEndGame* w = OpenResults(Round{});
    QTest::mouseClick(w->cmdOK->Widget(), Qt::LeftButton);
    EXPECT_EQ(rec.messages, QStringList{QStringLiteral("Enter your name.")});
    EXPECT_EQ(rec.printDialogs, 0);
    EXPECT_TRUE(w->cmdOK->Enabled());

    TypeName(w, QStringLiteral("Ann"));
    QTest::mouseClick(w->cmdOK->Widget(), Qt::LeftButton);
    EXPECT_EQ(rec.printDialogs, 1);
    EXPECT_EQ(rec.messages.size(), 1);
}

TEST_F(ResultsRun, NameOfBlanksPrints)
{
    tovanu::wEndGame* w = OpenResults(Round{});
    TypeName(w, QStringLiteral(" "));
    w->cmdOK->Push();
    EXPECT_TRUE(rec.messages.isEmpty());
    EXPECT_EQ(rec.printedPdfs.size(), 1);
}

// Print is the default button: Return in the name field prints.
TEST_F(ResultsRun, ReturnInTheNameFieldPrints)
{
    tovanu::wEndGame* w = OpenResults(Round{});
    TypeName(w, QStringLiteral("Ann"));
    QTest::keyClick(w->EditField1->Widget(), Qt::Key_Return);
    EXPECT_EQ(rec.printDialogs, 1);
}

TEST_F(ResultsRun, CancelledDialogPrintsNothingAndDisablesPrint)
{
    rec.cancelPrint = true;
    tovanu::wEndGame* w = OpenResults(Round{});
    TypeName(w, QStringLiteral("Ann"));
    w->cmdOK->Push();
    EXPECT_EQ(rec.printDialogs, 1);
    EXPECT_TRUE(rec.printedPdfs.isEmpty());
    EXPECT_TRUE(rec.messages.isEmpty());
    EXPECT_FALSE(w->cmdOK->Enabled());
}

TEST_F(ResultsRun, PrintsOncePerWindow)
{
    tovanu::wEndGame* w = OpenResults(Round{});
    TypeName(w, QStringLiteral("Ann"));
    w->cmdOK->Push();
    EXPECT_FALSE(w->cmdOK->Enabled());
    w->cmdOK->Push();
    QTest::keyClick(w->EditField1->Widget(), Qt::Key_Return);
    EXPECT_EQ(rec.printDialogs, 1);
    EXPECT_EQ(rec.printedPdfs.size(), 1);
    // The name field stays open for the hand-off's name.
    EXPECT_TRUE(w->EditField1->Enabled());
}

// A printer or file that cannot take the page: the pupil is told, and the rest is as after
// any print.
struct PrintFault {
    const char* name;
    // Makes the fault; what it returns undoes it.
    std::function<std::function<void()>(fw::testing::RecordingOutside&)> make;
};
void PrintTo(const PrintFault& c, std::ostream* os)
{
    *os << c.name;
}

const PrintFault kPrintFaults[] = {
    {"folder_gone",
     [](fw::testing::RecordingOutside& rec) {
         rec.printFolder = QDir(rec.Root()).filePath(QStringLiteral("gone"));
         return std::function<void()>([] {});
     }},
    // A full disk, as the process sees it: files cannot grow past a few hundred bytes.
    {"disk_full",
     [](fw::testing::RecordingOutside&) {
         rlimit previous{};
         getrlimit(RLIMIT_FSIZE, &previous);
         rlimit small = previous;
         small.rlim_cur = 300;
         setrlimit(RLIMIT_FSIZE, &small);
         const auto previousAction = std::signal(SIGXFSZ, SIG_IGN);
         return std::function<void()>([previous, previousAction] {
             setrlimit(RLIMIT_FSIZE, &previous);
             std::signal(SIGXFSZ, previousAction);
         });
     }},
    // A paper printer out of paper or jammed: the page was drawn, and the print module
    // reports the error once it has been sent.
    {"paper_printer_error",
     [](fw::testing::RecordingOutside& rec) {
         rec.paperPrinter = true;
         rec.paperPrinterFails = true;
         return std::function<void()>([] {});
     }},
};

class PrintFails : public ResultsRun, public testing::WithParamInterface<PrintFault> {};

TEST_P(PrintFails, SaysTheSheetWasNotPrinted)
{
    tovanu::wEndGame* w = OpenResults(Round{});
    TypeName(w, QStringLiteral("Ann"));
    const std::function<void()> undo = GetParam().make(rec);
    w->cmdOK->Push();
    undo();
    EXPECT_EQ(rec.printDialogs, 1);
    EXPECT_EQ(rec.messages, QStringList{QStringLiteral("The results sheet was not printed.")});
    EXPECT_TRUE(rec.printedPdfs.isEmpty());
    EXPECT_FALSE(w->cmdOK->Enabled());
    // Neither an empty nor a cut-off file is left where the page should have gone.
    EXPECT_FALSE(QFileInfo::exists(QDir(rec.printFolder).filePath(QStringLiteral("page-1.pdf"))));
    EXPECT_EQ(QDir(rec.printFolder).entryList({QStringLiteral("page-1*")}, QDir::Files | QDir::Hidden), QStringList{});
}

INSTANTIATE_TEST_SUITE_P(Faults, PrintFails, testing::ValuesIn(kPrintFaults),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultsRun, APrintThatWentOutSaysNothing)
{
    tovanu::wEndGame* w = OpenResults(Round{});
    TypeName(w, QStringLiteral("Ann"));
    w->cmdOK->Push();
    EXPECT_TRUE(rec.messages.isEmpty());
    ASSERT_EQ(rec.printedPdfs.size(), 1);
    QFile pdf(rec.printedPdfs.front());
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));
}

TEST_F(ResultsRun, APaperPrinterWithoutErrorSaysNothing)
{
    rec.paperPrinter = true;
    tovanu::wEndGame* w = OpenResults(Round{});
    TypeName(w, QStringLiteral("Ann"));
    w->cmdOK->Push();
    EXPECT_TRUE(rec.messages.isEmpty());
    EXPECT_EQ(rec.printedLogs.size(), 1);
}

// --- The page -----------------------------------------------------------------------

struct Sheet {
    const char* name;
    Round round;
    const char* pupil;
    const char* scoreLine;
    const char* timeLine;
    bool star;
};
void PrintTo(const Sheet& c, std::ostream* os)
{
    *os << c.name;
}

// clang-format off
const Sheet kSheets[] = {
    {"perfect_round", {10, 10, 45, true, 1, true}, "Ann", "You scored 10 out of 10 questions",
     "Your time was 45 seconds.", true},
    {"widest_lines", {100, 100, 32000, true, 3, false}, "Ann", "You scored 100 out of 100 questions",
     "Your time was 533:20.", true},
    {"lower_round", {7, 10, 125, true, 2, false}, "Bob", "You scored 7 out of 10 questions", "Your time was 2:05.",
     false},
    {"clock_off", {5, 5, 80, false, 3, true}, "Cy", "You scored 5 out of 5 questions", "Your time was __ seconds.",
     true},
};
// clang-format on

class PrintedSheet : public ResultsRun, public testing::WithParamInterface<Sheet> {
protected:
    // Prints the sheet and reads it back; fails the test when no PDF came.
    QString Print(tovanu::wEndGame* w, const QString& name)
    {
        TypeName(w, name);
        w->cmdOK->Push();
        if (rec.printedPdfs.size() != 1) {
            ADD_FAILURE() << "expected one printed page, got " << rec.printedPdfs.size();
            return QString();
        }
        return rec.printedPdfs.front();
    }
};

TEST_P(PrintedSheet, HoldsTheResultsOnOnePage)
{
    const Sheet& c = GetParam();
    tovanu::wEndGame* w = OpenResults(c.round);
    const QString pdf = Print(w, QString::fromLatin1(c.pupil));
    ASSERT_FALSE(pdf.isEmpty());
    PrintedPage page(pdf);

    const auto pages = page.Pages();
    ASSERT_TRUE(pages) << page.Error().toStdString();
    EXPECT_EQ(*pages, 1);

    const auto lines = page.Lines();
    ASSERT_TRUE(lines) << page.Error().toStdString();
    const QStringList expected = {QStringLiteral("Results for ") + QString::fromLatin1(c.pupil),
                                  w->StaticText2->Text(),
                                  QString(),
                                  QString::fromLatin1(c.scoreLine),
                                  QString::fromLatin1(c.timeLine),
                                  w->StaticText5->Text()};
    // The lines of the block follow one another; only blank lines stand between the block
    // and the address at the foot.
    QStringList texts = *lines;
    const int start = static_cast<int>(texts.indexOf(expected.front()));
    ASSERT_GE(start, 0) << texts.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(texts.mid(start, expected.size()), expected);
    for (const QString& between : texts.mid(start + expected.size(), texts.size() - start - expected.size() - 1))
        EXPECT_TRUE(between.isEmpty()) << between.toStdString();
    EXPECT_EQ(texts.back(), MakerWebAddress);

    // Page positions are points from the top-left corner; a text's position is the base
    // line of its first line.
    const auto results = page.Word(QStringLiteral("Results"));
    ASSERT_TRUE(results) << page.Error().toStdString();
    EXPECT_NEAR(results->box.left(), 50, 2);
    EXPECT_NEAR(results->box.bottom(), 200, 6);
    EXPECT_NEAR(results->box.height(), 18 * 1.2, 4) << "18-point text";
    const QString addressStart = MakerWebAddress.section(QLatin1Char(' '), 0, 0);
    const auto address = page.Word(addressStart);
    ASSERT_TRUE(address);
    EXPECT_NEAR(address->box.left(), 50, 2);
    EXPECT_NEAR(address->box.bottom(), 715, 4);
    EXPECT_NEAR(address->box.height(), 10 * 1.2, 3) << "10-point text";

    // The banner always; the star only for a perfect round.
    const auto pictures = page.Pictures();
    ASSERT_TRUE(pictures) << page.Error().toStdString();
    ASSERT_EQ(pictures->size(), c.star ? 2 : 1);
    EXPECT_EQ(pictures->at(0).width, pResultsBanner().get()->Width());
    if (c.star) {
        EXPECT_EQ(pictures->at(1).width, pAwardStarPrint().get()->Width());
    }

    // Where each thing went and how, as the page recorded it.
    ASSERT_EQ(rec.printedLogs.size(), 1);

    const fw::Picture* banner = pResultsBanner().get();
    const fw::Picture* star = pAwardStarPrint().get();
    QStringList wanted = {
        QStringLiteral("picture 50,100 pResultsBanner.pict %1x%2").arg(banner->Width()).arg(banner->Height()),
        QStringLiteral("string 50,200 Geneva 18 #000000 ")
            + tovanu::ResultsBlock(QString::fromLatin1(c.pupil), w->StaticText2->Text(), w->StaticText1->Text(),
                                   w->StaticText3->Text(), w->StaticText5->Text())};
    if (c.star)
        wanted << QStringLiteral("picture 50,400 pAwardStarPrint.pict %1x%2").arg(star->Width()).arg(star->Height());
    wanted << QStringLiteral("string 50,715 Geneva 10 #000000 ") + MakerWebAddress;
    EXPECT_EQ(rec.printedLogs.front(), wanted);
}

INSTANTIATE_TEST_SUITE_P(Rounds, PrintedSheet, testing::ValuesIn(kSheets),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Names that must not break the page ---------------------------------------------

struct Pupil {
    const char* name;
    std::function<QString()> typed;
    // How the first line of the page reads (from its start: a very long one runs off the
    // paper), bidirectional marks left out.
    std::function<QString()> firstLine;
};
void PrintTo(const Pupil& c, std::ostream* os)
{
    *os << c.name;
}

QString LongName()
{
    QString name;
    for (int i = 1; i <= 60; ++i)
        name += QStringLiteral("Name%1 ").arg(i);
    return name.trimmed();
}

QString WithoutBidiMarks(QString text)
{
    static const QRegularExpression marks(QStringLiteral("[\\x{200E}\\x{200F}\\x{202A}-\\x{202E}\\x{2066}-\\x{2069}]"));
    return text.remove(marks);
}

// clang-format off
const Pupil kPupils[] = {
    {"very_long", LongName, [] { return QStringLiteral("Results for Name1 Name2 Name3"); }},
    {"unbroken_very_long", [] { return QString(400, QLatin1Char('W')); },
     [] { return QStringLiteral("Results for WWWWWW"); }},
    {"commas", [] { return QStringLiteral("Lee, Ann, 4b,"); },
     [] { return QStringLiteral("Results for Lee, Ann, 4b,"); }},
    {"accents", [] { return QStringLiteral("Zoë Ångström-Çelik"); },
     [] { return QStringLiteral("Results for Zoë Ångström-Çelik"); }},
    {"right_to_left", [] { return QStringLiteral("שרה לוי"); },
     [] { return QStringLiteral("Results for שרה לוי"); }},
    // The override reverses what follows it on its own line only.
    {"right_to_left_override", [] { return QStringLiteral("\u202EAnn"); },
     [] { return QStringLiteral("Results for nnA"); }},
};
// clang-format on

class NameOnTheSheet : public ResultsRun, public testing::WithParamInterface<Pupil> {};

TEST_P(NameOnTheSheet, LeavesTheOtherLinesWhereTheyBelong)
{
    tovanu::wEndGame* w = OpenResults(Round{7, 10, 125, true, 2, false});
    TypeName(w, GetParam().typed());
    w->cmdOK->Push();
    ASSERT_EQ(rec.printedPdfs.size(), 1);
    PrintedPage page(rec.printedPdfs.front());

    const auto pages = page.Pages();
    ASSERT_TRUE(pages) << page.Error().toStdString();
    EXPECT_EQ(*pages, 1);

    const auto lines = page.Lines();
    ASSERT_TRUE(lines) << page.Error().toStdString();
    const QStringList& texts = *lines;
    const QStringList rest = {QStringLiteral("Double Digit Subtraction"), QString(),
                              QStringLiteral("You scored 7 out of 10 questions"), QStringLiteral("Your time was 2:05."),
                              w->StaticText5->Text()};
    const int level = static_cast<int>(texts.indexOf(rest.front()));
    ASSERT_GE(level, 1) << texts.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(WithoutBidiMarks(texts[level - 1]).startsWith(GetParam().firstLine()))
        << texts[level - 1].toStdString();
    EXPECT_EQ(texts.mid(level, rest.size()), rest) << texts.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(texts.back(), MakerWebAddress);

    // The block is still drawn as one text at its place, with the name on its first line.
    ASSERT_EQ(rec.printedLogs.size(), 1);
    const QString block =
        QStringLiteral("string 50,200 Geneva 18 #000000 Results for ") + GetParam().typed() + QLatin1Char('\n');
    EXPECT_TRUE(rec.printedLogs.front().at(1).startsWith(block));
}

INSTANTIATE_TEST_SUITE_P(Names, NameOnTheSheet, testing::ValuesIn(kPupils),
                         [](const auto& info) { return std::string(info.param.name); });

// A name pasted with a line end in it is printed on one line.
TEST_F(ResultsRun, PastedLineEndStaysOnTheNameLine)
{
    tovanu::wEndGame* w = OpenResults(Round{7, 10, 125, true, 2, false});
    w->EditField1->SetText(QStringLiteral("Ann\nBee"));
    w->cmdOK->Push();
    ASSERT_EQ(rec.printedPdfs.size(), 1);
    PrintedPage page(rec.printedPdfs.front());
    const auto lines = page.Lines();
    ASSERT_TRUE(lines) << page.Error().toStdString();
    const int first = static_cast<int>(lines->indexOf(QStringLiteral("Results for Ann Bee")));
    ASSERT_GE(first, 0) << lines->join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(lines->at(first + 1), QStringLiteral("Double Digit Subtraction"));
}

}  // namespace
