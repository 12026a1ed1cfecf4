#pragma once

#include "Outside.h"
#include "Text.h"

#include <QDateTime>
#include <QString>

// The system services, in the vocabulary of the program's code.
namespace fw {

void MsgBox(const QString& text);
void ShowURL(const QString& address);
double Rnd();

// The date and time when it was made, with the system's short forms.
class Date {
public:
    Date();
    QString ShortDate() const;
    QString ShortTime() const;
    const QDateTime& Value() const { return m_value; }

private:
    QDateTime m_value;
};

namespace System {
// Fills result and returns true when the system answers the selector.
bool Gestalt(const QString& selector, qint32& result);
}  // namespace System

namespace Keyboard {
bool AsyncKeyDown(int keyCode);
}  // namespace Keyboard

}  // namespace fw
