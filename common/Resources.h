#pragma once

#include "framework/Media.h"

#include <QString>

// The shipped sounds, pictures and read-me texts, each loaded on first use and kept.
// A sound or text is tried once per run; a picture is tried again until it loads.
fw::SoundRef chime();
fw::SoundRef Clunk();
fw::SoundRef correct();
fw::SoundRef sndPerfectScore1();
fw::SoundRef sndContinue();

fw::PictureRef pAwardStarPrint();
fw::PictureRef pAwardStarOnScreen();
fw::PictureRef KVZCompNamPict();
fw::PictureRef DrillParamScrNew();
fw::PictureRef exclsmall();
fw::PictureRef pResultsBanner();

QString ReadMeFirst0();
QString ReadMeFirst7();
QString ReadMeFirstMac1();
QString ReadMeFirstMac2();
QString ReadMeFirstMac3();
QString ReadMeFirstMac4();
QString ReadMeFirstMac6();
QString ReadMeFirstMac8();

// At the end of a run: the sounds, then the texts, are let go. Pictures stay.
void ReleaseResources();
// Back to "never tried" for every resource, pictures included (a test's fresh run).
void ForgetResourcesForNewRun();
