// WaveHeader: checks a RIFF WAVE file's chunk sizes against the file, so a
// header that claims more sound than the file holds is named.
#pragma once

#include <string>

namespace KiteFramework
{
    class WaveHeader
    {
    public:
        // "" when the file is no WAVE file, or its sound data fits it;
        // otherwise what is wrong, e.g. "the WAVE header claims 4000 bytes of sound,
        // the file holds 120".
        static std::string Problem(const std::string& path);
    };
}
