#pragma once

#include "NamedFile.h"

namespace resgen {

// The six pictures, each as PNG data under the file name the program asks for.
// Needs a QGuiApplication (text is drawn with the machine's fonts).
std::vector<NamedFile> MakePictures();

}  // namespace resgen
