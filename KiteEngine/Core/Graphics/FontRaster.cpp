// FontRaster: a font's glyphs drawn into memory.
#include "Core/Graphics/FontRaster.h"

#include <algorithm>
#include <cstddef>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "Core/Engine/Assets.h"

namespace KiteFramework
{
    namespace
    {
        // Faces the system has, tried in turn when the game's font cannot be
        // used.
        const std::vector<const char*>& SystemFonts()
        {
            // Tried in this order after the game's own face fails; paths that do not exist are
            // simply passed over.
            static const std::vector<const char*> fonts = {
                "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf",
                "/usr/share/fonts/truetype/freefont/FreeSansBold.ttf"};
            return fonts;
        }

        // FreeType's own text for an error code (the library is built
        // without its error strings).
        const char* FreeTypeErrorText(FT_Error error)
        {
#undef FTERRORS_H_
// Including FT_ERRORS_H with these three macros turns FreeType's error list into a switch with one
// case per code; undefining its guard first lets the header be expanded again here.
#define FT_ERROR_START_LIST switch (error) {
#define FT_ERRORDEF(e, v, s) \
    case v:                  \
        return s;
#define FT_ERROR_END_LIST }
#include FT_ERRORS_H
            // Codes the list does not contain end here.
            return "unknown FreeType error";
        }

        // The glyph FreeType has just drawn, copied out of its slot.
        FontRaster::Glyph Copied(const FT_GlyphSlot slot)
        {
            FontRaster::Glyph glyph;
            glyph.drawn = true;
            glyph.width = static_cast<int>(slot->bitmap.width);
            glyph.rows = static_cast<int>(slot->bitmap.rows);
            glyph.left = slot->bitmap_left;
            glyph.top = slot->bitmap_top;
            // FreeType gives the advance in 1/64 pixel and it is kept in that unit: 64 units make
            // one pixel.
            glyph.advance = static_cast<unsigned int>(slot->advance.x);
            // A glyph with no pixels, such as a space, counts as drawn and keeps its metrics, with
            // empty coverage.
            if (!slot->bitmap.buffer || glyph.width <= 0 || glyph.rows <= 0)
                return glyph;
            const auto width = static_cast<std::size_t>(glyph.width);
            glyph.coverage.resize(width * static_cast<std::size_t>(glyph.rows));
            // A negative pitch lists the rows from the bottom.
            const int pitch = slot->bitmap.pitch;
            // With rows 3 and pitch -8, first is buffer + 16 and the rows are copied from +16, +8
            // and +0, so coverage always runs from the top.
            const unsigned char* first = pitch >= 0 ? slot->bitmap.buffer
                                                    : slot->bitmap.buffer - static_cast<std::ptrdiff_t>(pitch) * (glyph.rows - 1);
            for (int row = 0; row < glyph.rows; ++row)
            {
                const unsigned char* from = first + static_cast<std::ptrdiff_t>(pitch) * row;
                // Only width bytes are taken from each row; any padding that makes the pitch
                // larger is left behind.
                std::copy(from, from + width, glyph.coverage.begin() + static_cast<std::ptrdiff_t>(width * row));
            }
            return glyph;
        }
    }

    void FontRaster::Say(const std::string& line)
    {
        // A line meant only for the standard output, not a data error.
        notes.push_back(Note{false, line, ""});
    }

    void FontRaster::Report(const std::string& what, const std::string& problem)
    {
        notes.push_back(Note{true, what, problem});
    }

    FontRaster FontRaster::Rasterise(const std::string& path, std::size_t codes)
    {
        FontRaster font;
        // Sized before anything can fail, so Glyphs() always has codes entries; glyphs that are
        // not drawn keep their defaults.
        font.glyphs.resize(codes);
        FT_Library library = nullptr;
        if (FT_Init_FreeType(&library))
        {
            font.Say("ERROR::FREETYPE: Could not init FreeType Library");
            font.Report("Font \"" + path + "\"", "FreeType cannot be started; text is not shown");
            return font;
        }
        FT_Face face = nullptr;
        const FT_Error error = FT_New_Face(library, path.c_str(), 0, &face);
        if (!error)
            font.face = path;
        else
        {
            font.Say("ERROR::FREETYPE: Failed to load font");
            const std::string unreadable = Assets::Unreadable(path);
            // The asset layer's reason why the file cannot be read is preferred to FreeType's code
            // text when there is one.
            const std::string problem = unreadable.empty() ? FreeTypeErrorText(error) : unreadable;
            // Text in another face is better than no text at all.
            for (const char* candidate : SystemFonts())
                if (candidate != path && FT_New_Face(library, candidate, 0, &face) == 0)
                {
                    font.face = candidate;
                    break;
                }
            font.Report("Font \"" + path + "\"", problem + (font.face.empty()
                                                                ? "; no system font either, text is not shown"
                                                                : "; using \"" + font.face + "\" instead"));
            if (font.face.empty())
            {
                // With no face at all, FreeType is shut down and every glyph is left undrawn.
                FT_Done_FreeType(library);
                return font;
            }
        }
        // A width of 0 makes the width follow the 128-pixel height.
        FT_Set_Pixel_Sizes(face, 0, 128);
        // The codes whose glyphs fail, for one report after the loop.
        std::string missing;
        for (std::size_t c = 0; c < codes; ++c)
        {
            // Each code is loaded as a character code and rendered at once; a code that fails
            // keeps its undrawn default.
            if (FT_Load_Char(face, c, FT_LOAD_RENDER))
            {
                font.Say("ERROR::FREETYTPE: Failed to load Glyph");
                missing += missing.empty() ? std::to_string(c) : ", " + std::to_string(c);
                continue;
            }
            font.glyphs[c] = Copied(face->glyph);
        }
        // The face is released before the library that made it.
        FT_Done_Face(face);
        FT_Done_FreeType(library);
        if (!missing.empty())
            font.Report("Font \"" + font.face + "\"", "no glyph for the codes " + missing + "; they are not shown");
        return font;
    }
}
