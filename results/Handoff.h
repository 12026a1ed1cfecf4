#pragma once

#include <QString>
#include <QtGlobal>

// Handing a pupil's results on to the Pelvoro program: one line of text, passed through
// a fixed letter-and-digit substitution, sent as one multicast datagram. Everything here
// is wire format that the Pelvoro program reads; the README writes it
// down for whoever runs that program.

// The substitution: the alphabet of each kind mirrored (A<->Z, a<->z, 0<->9). Each
// character goes to another of its own kind and back again, so the Pelvoro program undoes
// it by applying it once more. The Pelvoro program holds the same table: never change it.
struct SubstitutionTable {
    const char* plain;
    const char* substituted;
};
inline constexpr SubstitutionTable kPelvoroSubstitution = {
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
    "ZYXWVUTSRQPONMLKJIHGFEDCBAzyxwvutsrqponmlkjihgfedcba9876543210",
};

// The port the Pelvoro program listens on and the number its results messages carry.
inline constexpr qint32 kPelvoroPort = 5563;
inline constexpr qint32 kResultsMessageNumber = 510;

namespace mGlobals {

// Replaces each of A-Z, a-z and 0-9 by its partner in kPelvoroSubstitution; every
// other character, accented letters and characters outside the BMP included, passes
// as it is.
QString mEncodeWordReverse(const QString& text);

}  // namespace mGlobals

// The results record: "name," (or "NoName," for an empty name), "Tovanu 4.7," and the
// level, score and time lines joined by single blanks; an empty score line is left out
// with its blank. Nothing is escaped.
QString BuildResultsRecord(const QString& name, const QString& levelLine, const QString& scoreLine,
                           const QString& timeLine);

// Sends the substituted record to the Pelvoro program's group when the link is active;
// otherwise does nothing. Shows nothing and keeps nothing, whatever happens.
void HandOffResults(const QString& substitutedRecord);
