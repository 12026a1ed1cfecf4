// One frame per message: length (data bytes + 8) and number as big-endian 32-bit
// integers, then the data as UTF-8. Whatever the data, the length field equals the
// frame's size and the data comes back whole.

#include "FuzzSupport.h"

#include "results/EasyUDPSocket.h"

#include <QtEndian>

#include <cstring>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::MakeApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    qint32 number = 510;
    if (size >= 4) {
        std::memcpy(&number, data, 4);
        data += 4;
        size -= 4;
    }
    const QString text = fuzz::TextFromBytes(data, size);
    const QByteArray utf8 = text.toUtf8();

    const QByteArray frame = EasyUDPSocket::CreatePacket(number, text);
    fuzz::Require(frame.size() == utf8.size() + 8, "the frame is the data's UTF-8 bytes and an 8-byte head", text);
    fuzz::Require(qFromBigEndian<qint32>(frame.constData()) == frame.size(), "the length field is the frame's size",
                  text);
    fuzz::Require(qFromBigEndian<qint32>(frame.constData() + 4) == number, "the number goes as it was given", text);
    fuzz::Require(frame.mid(8) == utf8, "the data follows the head whole", text);
    return 0;
}
