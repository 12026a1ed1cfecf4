// The results record is built from what the results window shows, and the pupil's name
// is typed freely: whatever the four texts, the record has its three fields in order,
// nothing is escaped, and after the substitution and framing the Pelvoro program gets
// the record back by undoing them.

#include "FuzzSupport.h"

#include "results/EasyUDPSocket.h"
#include "results/Handoff.h"

#include <QtEndian>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::MakeApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QStringList fields = fuzz::FieldsFromBytes(data, size, 4);
    const QString& name = fields[0];
    const QString& level = fields[1];
    const QString& score = fields[2];
    const QString& time = fields[3];
    const QString shown = fields.join(QLatin1Char('|'));

    const QString record = BuildResultsRecord(name, level, score, time);
    const QString first = name.isEmpty() ? QStringLiteral("NoName") : name;
    const QString summary =
        score.isEmpty() ? level + QLatin1Char(' ') + time : level + QLatin1Char(' ') + score + QLatin1Char(' ') + time;
    fuzz::Require(record == first + QStringLiteral(",Tovanu 4.7,") + summary,
                  "name (or NoName), product and version, then the summary, joined by commas", shown);

    // What goes on the wire, and what the Pelvoro program reads back from it.
    const QString substituted = mGlobals::mEncodeWordReverse(record);
    const QByteArray frame = EasyUDPSocket::CreatePacket(kResultsMessageNumber, substituted);
    fuzz::Require(frame.size() >= 8, "a frame has its 8-byte head", shown);
    fuzz::Require(qFromBigEndian<qint32>(frame.constData()) == frame.size(), "the length field is the frame's size",
                  shown);
    fuzz::Require(qFromBigEndian<qint32>(frame.constData() + 4) == kResultsMessageNumber,
                  "the frame carries the results message number", shown);
    const QString received = mGlobals::mEncodeWordReverse(QString::fromUtf8(frame.mid(8)));
    fuzz::Require(received == record, "the receiver undoes the frame and the substitution", shown);
    return 0;
}
