// Pictures of every window, for looking at the layouts against their tables: the two
// drill windows in answer mode and in correction mode, the set-up window, the results
// window after a perfect and a lower round, Help and About. Offscreen, with the shipped
// resources.
//
//   window_shots [folder]      (default: the current folder)
// writes MainWindow-answer.png, MainWindow-correction.png and the same for MainWindow2,
// from a double-digit round, then the -widest pictures from a triple-digit round whose
// first problem is the widest there is, 999 + 999 = 1998 (998 + 999 in the second window).

#include "OffscreenRun.h"

#include "app/App.h"
#include "common/Resources.h"
#include "app/Windows.h"
#include "common/mGlobals.h"
#include "drill/DrillWindow.h"
#include "help/wAbout.h"
#include "help/wHelp.h"
#include "results/wEndGame.h"
#include "framework/Application.h"
#include "framework/Text.h"
#include "framework/testing/RecordingOutside.h"
#include "setup/wChooseLevel.h"

#include <QApplication>
#include <QDir>
#include <QMainWindow>
#include <QPixmap>
#include <QTest>

#include <cstdio>

namespace {

bool Save(fw::Window* window, const QDir& folder, const QString& name)
{
    const QString path = folder.filePath(name + QStringLiteral(".png"));
    const bool saved = window->TopLevel()->grab().save(path);
    std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
    return saved;
}

}  // namespace

int main(int argc, char** argv)
{
    tools::PrepareOffscreen();
    QApplication app(argc, argv);
    fw::InitialiseRuntime();
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());

    fw::testing::RecordingOutside rec;
    fw::OutsideScope scope(rec);
    tools::StartFreshRun(rec);

    bool ok = true;
    for (const bool widest : {false, true})
        for (const bool horizontal : {true, false}) {
            tovanu::wChooseLevel* setup = ::wChooseLevel();
            if (widest) {
                setup->rbTriple->SetValue(true);
                setup->rbTriple_Action();
                // Each operand: a number scaled by 100, then the one scaled by 1000 that counts.
                // The first operand never repeats the last one, so the second window gets 998.
                const double first = mGlobals::PrevPri == 999 ? 0.99875 : 0.99975;
                rec.randoms = {0.5, first, 0.5, 0.99975};
            } else {
                setup->rbDouble->SetValue(true);
                setup->rbDouble_Action();
            }
            (horizontal ? setup->rbHorizontal : setup->rbVertical)->SetValue(true);
            if (horizontal)
                setup->rbHorizontal_Action();
            else
                setup->rbVertical_Action();
            setup->pbBegin->Push();
            auto* w = dynamic_cast<tovanu::DrillWindow*>(fw::FrontWindow());
            if (!w)
                return 1;
            const QString name = w->ClassName() + (widest ? QStringLiteral("-widest") : QString());
            // A round under way: a few seconds gone, the answer half typed.
            for (int i = 0; i < 7; ++i)
                w->Timer1->Fire();
            QTest::keyClicks(w->EditField1->Widget(), fw::Str(mGlobals::Result).left(1));
            ok &= Save(w, folder, name + QStringLiteral("-answer"));

            w->EditField1->SetText(fw::Str(mGlobals::Result + 1));
            QTest::keyClick(w->EditField1->Widget(), Qt::Key_Return);
            QTest::keyClicks(w->EditField2->Widget(), fw::Str(mGlobals::PrimaryFactor));
            QTest::keyClicks(w->EditField3->Widget(), fw::Str(mGlobals::SecondaryFactor));
            QTest::keyClicks(w->EditField4->Widget(), fw::Str(mGlobals::Result));
            ok &= Save(w, folder, name + QStringLiteral("-correction"));

            tovanu::App* application = ::App();
            application->ChooseMenuItem(QStringLiteral("FileAbortThisDrill"));
        }
    ok &= Save(::wChooseLevel(), folder, QStringLiteral("wChooseLevel"));

    // Results: a perfect round of 100 with the widest score line, then a lower one with the
    // clock off.
    for (const bool perfect : {true, false}) {
        mGlobals::TotalQuestions = 100;
        mGlobals::Score = perfect ? 100 : 87;
        mGlobals::time = 754;
        mGlobals::isTimerOn = perfect;
        tovanu::wEndGame* results = ::wEndGame();
        results->Show();
        QTest::keyClicks(results->EditField1->Widget(), QStringLiteral("Ada Lovelace"));
        ok &= Save(results, folder, perfect ? QStringLiteral("wEndGame-perfect") : QStringLiteral("wEndGame-lower"));
        results->Close();
    }

    ::App()->ChooseMenuItem(QStringLiteral("HelpTovanuHelp"));
    ok &= Save(::wHelp(), folder, QStringLiteral("wHelp"));
    mGlobals::bPelvoroActive = true;  // only for the picture: the notice line shows
    ::App()->ChooseMenuItem(QStringLiteral("AppleAboutVelmora"));
    ok &= Save(::wAbout(), folder, QStringLiteral("wAbout"));
    mGlobals::bPelvoroActive = false;

    tovanu::EndRun();
    return ok ? 0 : 1;
}
