#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace resgen {

struct NamedFile {
    QString name;     // the file name in the resources folder, exactly as the program asks for it
    QByteArray data;  // the whole file
};

}  // namespace resgen
