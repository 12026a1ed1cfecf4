#pragma once

// What every fuzz target shares: turning the fuzzer's bytes into the texts the program
// meets, and failing loudly (abort, so libFuzzer keeps the input) when a rule breaks.

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzz {

// A broken rule: say which one and on what text, then abort so the input is kept.
[[noreturn]] inline void Fail(const char* rule, const QString& text)
{
    std::fprintf(stderr, "RULE BROKEN: %s\n  text (UTF-8, first 200 code units): \"%s\"\n", rule,
                 text.left(200).toUtf8().constData());
    std::abort();
}

inline void Require(bool holds, const char* rule, const QString& text)
{
    if (!holds)
        Fail(rule, text);
}

// The first byte chooses how the rest becomes text: as UTF-8 (what files and the
// keyboard give, invalid sequences included) or as raw UTF-16 code units (which reaches
// lone surrogates and every code unit that UTF-8 decoding cannot produce).
inline QString TextFromBytes(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return QString();
    const char* rest = reinterpret_cast<const char*>(data + 1);
    const auto restSize = static_cast<qsizetype>(size - 1);
    if (data[0] & 1)
        return QString(reinterpret_cast<const QChar*>(rest), restSize / 2);
    return QString::fromUtf8(rest, restSize);
}

// Splits the bytes at each 0x1F (unit separator) into up to `count` texts; missing ones
// are empty, and a surplus stays in the last.
inline QStringList FieldsFromBytes(const std::uint8_t* data, std::size_t size, int count)
{
    QStringList fields;
    QByteArray current;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0x1F && fields.size() + 1 < count) {
            fields << QString::fromUtf8(current);
            current.clear();
        } else {
            current.append(static_cast<char>(data[i]));
        }
    }
    fields << QString::fromUtf8(current);
    while (fields.size() < count)
        fields << QString();
    return fields;
}

// The program's long loops give the event loop a turn only when a QCoreApplication
// exists; make one, so that path runs under the fuzzer too.
inline void MakeApplication()
{
    static int argc = 1;
    static char name[] = "tovanu-fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = new QCoreApplication(argc, argv);
    (void)app;
}

}  // namespace fuzz
