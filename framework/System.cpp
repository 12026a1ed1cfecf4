#include "System.h"

#include <QLocale>

namespace fw {

void MsgBox(const QString& text)
{
    outside().MsgBox(text);
}

void ShowURL(const QString& address)
{
    outside().ShowURL(address);
}

double Rnd()
{
    return outside().Rnd();
}

Date::Date() : m_value(outside().Now()) {}

QString Date::ShortDate() const
{
    return QLocale::system().toString(m_value.date(), QLocale::ShortFormat);
}

QString Date::ShortTime() const
{
    return QLocale::system().toString(m_value.time(), QLocale::ShortFormat);
}

namespace System {
bool Gestalt(const QString& selector, qint32& result)
{
    const auto answer = outside().Gestalt(selector);
    if (!answer)
        return false;
    result = *answer;
    return true;
}
}  // namespace System

namespace Keyboard {
bool AsyncKeyDown(int keyCode)
{
    return outside().AsyncKeyDown(keyCode);
}
}  // namespace Keyboard

}  // namespace fw
