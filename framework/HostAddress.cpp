/*
 * Formats the stored IPv4 number as dotted decimal, high byte first.
 */
#include "HostAddress.h"

namespace fw {

QString HostAddress::ToString() const
{
    if (m_null)
        return QString();
    // 0xC0A80001 gives 192.168.0.1.
    return QStringLiteral("%1.%2.%3.%4")
        .arg(m_ipv4 >> 24)
        .arg((m_ipv4 >> 16) & 0xFF)
        .arg((m_ipv4 >> 8) & 0xFF)
        .arg(m_ipv4 & 0xFF);
}

}  // namespace fw
