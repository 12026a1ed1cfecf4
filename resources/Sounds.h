#pragma once

#include "NamedFile.h"

namespace resgen {

// The five sounds, each a complete WAV file (RIFF, PCM 16-bit, mono, 44100 Hz).
std::vector<NamedFile> MakeSounds();

}  // namespace resgen
