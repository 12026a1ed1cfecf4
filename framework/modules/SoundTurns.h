#pragma once

// How the sound module starts a sound played again, apart from the streams it stands on,
// so that the rule can be tried case by case. Each sound has two outputs taken in turns;
// each keeps its server stream from its first play on.

#include <QtGlobal>

namespace fw::sound {

enum class Start {
    OpenStream,  // the output has no stream (never played, or the server dropped it)
    PullAgain,   // its stream is there and silent: it only takes the sound from the start
    CutOver,     // the last play may still be heard: it ends where it stands, and the sound
                 // starts over at once on the other output
};

// hasStream: the output keeps a stream; msSinceStart: since its last play started, or
// negative when it has not played since it was cut; heardForMs: how long after its start
// a play may be heard (the sound's length, what the server holds ahead, some slack).
constexpr Start HowToStart(bool hasStream, qint64 msSinceStart, qint64 heardForMs)
{
    if (!hasStream)
        return Start::OpenStream;
    return msSinceStart >= 0 && msSinceStart < heardForMs ? Start::CutOver : Start::PullAgain;
}

}  // namespace fw::sound
