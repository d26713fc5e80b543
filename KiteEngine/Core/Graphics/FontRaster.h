// FontRaster: a font's glyphs drawn into memory by FreeType, with what went
// wrong on the way. It is all that loading a font takes but the drawing
// context, so it can be done on another thread while the context is made;
// Graphics then gives each glyph its texture and says what was recorded.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace KiteFramework
{
    class FontRaster
    {
    public:
        struct Glyph
        {
            // False when FreeType could not draw it: the glyph stays as it was.
            bool drawn = false;
            int width = 0;
            int rows = 0;
            int left = 0;
            int top = 0;
            unsigned int advance = 0; // 1/64 pixel
            // One byte of coverage a pixel, rows from the top, width bytes each.
            std::vector<unsigned char> coverage;
        };

        // A line for the standard output, or a data error (what, problem),
        // in the order they came.
        struct Note
        {
            bool dataError = false;
            std::string text;
            std::string problem;
        };

        // Draws codes 0 to codes - 1 of the face at path, 128 pixels high.
        // When the face cannot be used the first system font that can is
        // used instead (Face() names it); with none, no glyph is drawn.
        static FontRaster Rasterise(const std::string& path, std::size_t codes);

        const std::string& Face() const { return face; }
        const std::vector<Glyph>& Glyphs() const { return glyphs; }
        const std::vector<Note>& Notes() const { return notes; }

    private:
        void Say(const std::string& line);
        void Report(const std::string& what, const std::string& problem);

        std::string face;
        std::vector<Glyph> glyphs;
        std::vector<Note> notes;
    };
}
