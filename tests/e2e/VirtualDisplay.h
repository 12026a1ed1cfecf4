#pragma once

// For the tests that start the built program on a real X server.

#include <QProcess>
#include <QString>

// A virtual display of the test's own, on a number that Xvfb finds free itself.
class VirtualDisplay {
public:
    VirtualDisplay()
    {
        // Two X servers starting at once can pick the same free number, and one of them
        // then gives up: it is tried again.
        for (int tries = 0; tries < 3 && m_name.isEmpty(); ++tries)
            Start();
    }
    ~VirtualDisplay() { Kill(); }

    // Empty when the display did not come up.
    const QString& Name() const { return m_name; }
    // The X server dies at once, as at the end of a thin client's session.
    void Kill()
    {
        if (m_server.state() != QProcess::NotRunning) {
            m_server.kill();
            m_server.waitForFinished(10000);
        }
    }

private:
    void Start()
    {
        // Xvfb writes its display number to the descriptor given once it takes connections.
        m_server.start(QStringLiteral("Xvfb"),
                       {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                        QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                        QStringLiteral("tcp"), QStringLiteral("-noreset")});
        if (!m_server.waitForStarted(10000))
            return;
        QByteArray said;
        while (!said.contains('\n') && m_server.waitForReadyRead(20000))
            said += m_server.readAllStandardOutput();
        if (said.contains('\n'))
            m_name = QStringLiteral(":") + QString::fromLatin1(said.trimmed());
        else
            Kill();
    }

    QProcess m_server;
    QString m_name;
};
