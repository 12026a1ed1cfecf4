#pragma once

// A fresh run with the stand-in outside world, and the mouse gestures a pupil makes on a
// link: a click, moving onto it and off it again.

#include "app/App.h"
#include "common/Resources.h"
#include "common/mGlobals.h"
#include "framework/Controls.h"
#include "framework/Window.h"
#include "framework/testing/RecordingOutside.h"

#include <QCoreApplication>
#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QFontMetrics>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace helptest {

// The eight read-me files, each of which the tests fill with a text of its own.
inline const char* const kReadMeFiles[] = {"ReadMeFirst0.txt",    "ReadMeFirstMac1.txt", "ReadMeFirstMac2.txt",
                                           "ReadMeFirstMac3.txt", "ReadMeFirstMac4.txt", "ReadMeFirstMac6.txt",
                                           "ReadMeFirst7.txt",    "ReadMeFirstMac8.txt"};

// Two lines, so a pane that kept only the first line would be caught.
inline QString OwnText(const QString& file)
{
    return QStringLiteral("This is %1.\nIts second line.").arg(file);
}

class HelpRun : public testing::Test {
protected:
    void SetUp() override
    {
        mGlobals::ResetForNewRun();
        ForgetResourcesForNewRun();
        rec.InstallShippedResources();
        for (const char* file : kReadMeFiles)
            WriteReadMe(QString::fromLatin1(file), OwnText(QString::fromLatin1(file)));
        tovanu::StartRun();
    }

    void TearDown() override { tovanu::EndRun(); }

    void WriteReadMe(const QString& file, const QString& text)
    {
        QFile out(QDir(rec.resourcesFolder).filePath(file));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(text.toUtf8());
    }

    void RemoveReadMe(const QString& file) { ASSERT_TRUE(QDir(rec.resourcesFolder).remove(file)); }

    // Lets a closed window go, as the event loop would.
    static void LetClosedWindowsGo() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    fw::testing::RecordingOutside rec;
    fw::OutsideScope scope{rec};
};

inline QPoint Middle(QWidget* widget)
{
    return widget->rect().center();
}

inline void Click(fw::Control* link)
{
    QTest::mouseClick(link->Widget(), Qt::LeftButton, Qt::NoModifier, Middle(link->Widget()));
}

inline void PointerEnters(fw::Control* link)
{
    QWidget* widget = link->Widget();
    const QPoint at = Middle(widget);
    QEnterEvent enter(at, widget->mapTo(widget->window(), at), widget->mapToGlobal(at));
    QCoreApplication::sendEvent(widget, &enter);
}

inline void PointerLeaves(fw::Control* link)
{
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(link->Widget(), &leave);
}

// Every label's text fits its laid-out box in the face that stands in for Geneva: a size
// taken as points instead of pixels, or a wider face, cuts the captions off.
inline void ExpectEveryLabelFits(const fw::Window& window)
{
    for (fw::Control* control : window.Controls()) {
        auto* label = qobject_cast<fw::StaticText*>(control);
        if (!label)
            continue;
        SCOPED_TRACE(label->Name().toStdString() + ": " + label->Text().toStdString());
        const QFontMetrics metrics(label->Widget()->font());
        EXPECT_LE(metrics.horizontalAdvance(label->Text()), label->Width());
        EXPECT_LE(metrics.height(), label->Height());
    }
}

}  // namespace helptest
