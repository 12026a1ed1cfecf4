#pragma once

// Lets GoogleTest print texts, and lists of them, as the texts they are.

#include <QString>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
