// The group name comes from the key file, so it may be any text. A dotted class-D
// address is used as it stands; any other name is hashed to an address whose first
// number is from 224 to 239. Both rules are wire format (the README):
// the Pelvoro program must reach the same address from the same name.

#include "FuzzSupport.h"

#include "results/EasyUDPSocket.h"

#include <QStringList>

#include <cstdint>

namespace {

// The socket's hash bins are protected; this opens them to the check below.
class Socket : public EasyUDPSocket {
public:
    qint32 Bins() const { return mHashBins; }
};

// Dotted class-D as the wire-format page words it: only digits and points, exactly
// three points, decimal numbers (an empty one reads 0), the first from 224 to 239 and
// the others from 0 to 255, however many leading zeros.
bool ReferenceIsClassD(const QString& text)
{
    for (const QChar c : text) {
        if (c != QLatin1Char('.') && (c < QLatin1Char('0') || c > QLatin1Char('9')))
            return false;
    }
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return false;
    for (int k = 0; k < 4; ++k) {
        QString digits = parts[k];
        while (digits.startsWith(QLatin1Char('0')))
            digits.remove(0, 1);
        if (digits.size() > 3)
            return false;
        const int value = digits.isEmpty() ? 0 : digits.toInt();
        if (k == 0 ? (value < 224 || value > 239) : value > 255)
            return false;
    }
    return true;
}

// The hash as the wire-format page gives it: h = h * 31 + c over the UTF-16 code units
// of the lower-cased name, wrapping in 32 bits, then the remainder with h's sign.
qint32 ReferenceHash(const QString& group, qint32 bins)
{
    std::uint32_t h = 0;
    for (const QChar c : group.toLower())
        h = h * 31u + c.unicode();
    const auto signedH = static_cast<std::int64_t>(static_cast<std::int32_t>(h));
    return static_cast<qint32>(signedH % bins);
}

// Four decimal numbers 0-255 joined by points, with no leading zeros; -1 otherwise.
int FirstNumberOfPlainAddress(const QString& address)
{
    const QStringList parts = address.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return -1;
    for (const QString& part : parts) {
        bool ok = false;
        const int value = part.toInt(&ok);
        if (!ok || value < 0 || value > 255 || QString::number(value) != part)
            return -1;
    }
    return parts[0].toInt();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::MakeApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString group = fuzz::TextFromBytes(data, size);
    const Socket socket;

    const bool classD = EasyUDPSocket::IsClassDAddress(group);
    fuzz::Require(classD == ReferenceIsClassD(group), "a class-D name is four decimal numbers in range", group);

    const QString address = socket.HashGroupNameToIP(group);
    const fw::HostAddress socketAddress = EasyUDPSocket::SocketAddress(address);
    fuzz::Require(socketAddress.IsMulticast(), "the group's address is an IPv4 multicast address", group);
    const quint32 first = socketAddress.ToIPv4Address() >> 24;
    fuzz::Require(first >= 224 && first <= 239, "the first number is from 224 to 239", group);

    if (classD) {
        fuzz::Require(address == group, "a class-D name is its own address", group);
    } else {
        fuzz::Require(address == EasyUDPSocket::AddressFromHash(ReferenceHash(group, socket.Bins())),
                      "any other name is hashed as the wire format says", group);
        const int plainFirst = FirstNumberOfPlainAddress(address);
        fuzz::Require(plainFirst >= 224 && plainFirst <= 239, "a hashed address is plain dotted decimal", group);
        // Capitals and small letters lead to the same group (checked where lower-casing
        // the upper case gives the lower case back: plain ASCII).
        bool ascii = true;
        for (const QChar c : group)
            ascii = ascii && c.unicode() < 128;
        if (ascii)
            fuzz::Require(socket.HashGroupNameToIP(group.toUpper()) == address,
                          "capitals and small letters give the same address", group);
    }
    return 0;
}
