// WaveHeader: walks the RIFF chunks up to the sound data.
#include "Core/Audio/WaveHeader.h"

#include <cstdint>
#include <cstring>
#include <fstream>

namespace KiteFramework
{
    namespace
    {
        // Assembles four bytes least significant first: bytes 16, 0, 0, 0 give 16.
        std::uint32_t Little32(const unsigned char* bytes)
        {
            return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
                   static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
        }

        // A chunk header is a 4-byte id then a 4-byte size; false on a short read, which ends the
        // chunk walk at end of file.
        bool ReadChunkHeader(std::ifstream& in, char id[4], std::uint32_t& size)
        {
            unsigned char header[8];
            if (!in.read(reinterpret_cast<char*>(header), sizeof header))
                return false;
            std::memcpy(id, header, 4);
            size = Little32(header + 4);
            return true;
        }
    }

    std::string WaveHeader::Problem(const std::string& path)
    {
        // Opened at the end so tellg gives the file's size; a file that cannot be opened is left
        // for the loader to report.
        std::ifstream in(path, std::ios::binary | std::ios::ate);
        if (!in)
            return "";
        const std::uint64_t fileSize = static_cast<std::uint64_t>(in.tellg());
        in.seekg(0);
        char id[4];
        std::uint32_t riffSize = 0; // not trusted: writers get it wrong
        char wave[4];
        // Files that are not RIFF WAVE give "", so only WAVE files are judged.
        if (!ReadChunkHeader(in, id, riffSize) || std::memcmp(id, "RIFF", 4) != 0 || !in.read(wave, 4) ||
            std::memcmp(wave, "WAVE", 4) != 0)
            return "";
        std::uint32_t size = 0;
        while (ReadChunkHeader(in, id, size))
        {
            const std::uint64_t at = static_cast<std::uint64_t>(in.tellg());
            // Bytes after this chunk's header. A data chunk claiming 4000 bytes, read at offset 44
            // in a 164-byte file, leaves 120 and is named.
            const std::uint64_t left = fileSize - at;
            if (std::memcmp(id, "data", 4) == 0)
            {
                if (size > left)
                    return "the WAVE header claims " + std::to_string(size) + " bytes of sound, the file holds " +
                           std::to_string(left) + "; it plays cut short";
                return "";
            }
            // Chunks are padded to an even size. A file cut before its sound
            // cannot be decoded at all, which the loader says itself.
            const std::uint64_t skip = static_cast<std::uint64_t>(size) + (size & 1u);
            if (skip > left)
                return "";
            in.seekg(static_cast<std::streamoff>(skip), std::ios::cur);
        }
        // No data chunk found gives "".
        return "";
    }
}
