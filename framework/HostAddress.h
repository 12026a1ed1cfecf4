#pragma once

#include <QString>
#include <QtGlobal>

namespace fw {

// An IPv4 address, or none. The program speaks only IPv4, and holding the address as a
// plain number keeps the network library out of everything that merely computes one.
class HostAddress {
public:
    HostAddress() = default;
    explicit HostAddress(quint32 ipv4) : m_ipv4(ipv4), m_null(false) {}

    bool IsNull() const { return m_null; }
    // 224.0.0.0 to 239.255.255.255.
    bool IsMulticast() const { return !m_null && (m_ipv4 >> 28) == 0xE; }
    quint32 ToIPv4Address() const { return m_ipv4; }
    // Dotted decimal; empty for none.
    QString ToString() const;

    bool operator==(const HostAddress& other) const { return m_null == other.m_null && m_ipv4 == other.m_ipv4; }
    bool operator!=(const HostAddress& other) const { return !(*this == other); }

private:
    quint32 m_ipv4 = 0;
    bool m_null = true;
};

}  // namespace fw
