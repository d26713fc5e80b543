// Graphics: the font's glyphs, laying out text and drawing it.
#include <algorithm>
#include <iostream>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "Core/Engine/DataError.h"
#include "Core/Graphics/FontRaster.h"
#include "Core/Graphics/GLHeaders.h"
#include "Core/Graphics/Graphics.h"
#include "Core/Graphics/MyGLSL.h"
#include "Core/Graphics/QuadBatch.h"
#include "Core/Graphics/Text.h"
#include "Core/Objects/GameObject.h"
#include "Core/Objects/Transform.h"

namespace KiteFramework
{
    namespace
    {
        // A value-initialised record handed back for codes past the table, so GetGlyph can return
        // a reference in every case.
        const Character noGlyph{};
    }

    // Loads the shared camera projection into the text program and points its sampler at texture
    // unit 0; it does nothing until a context and the program exist.
    void Graphics::FontSetUp()
    {
        if (!glReady || !textProgram)
            return;
        textProgram->Start();
        // Text positions are world units, like sprites; the text shader
        // places them with the same camera. Glyph quads go through the
        // frame's quad stream.
        glUniformMatrix4fv(textUniforms.projection, 1, GL_FALSE, glm::value_ptr(projection));
        glUniform1i(textUniforms.text, 0);
        textProgram->End();
    }

    void Graphics::LoadFont(const std::string& path)
    {
        // The rasteriser is asked for as many glyphs as the table holds, so index c of its output
        // is character code c here.
        UploadFont(FontRaster::Rasterise(path, glyphs.size()));
    }

    // Reports the raster's notes, then turns each drawn glyph's coverage into a single-channel
    // texture and stores it through SetGlyph, which frees the texture it replaces and marks the
    // layered copy stale.
    void Graphics::UploadFont(const FontRaster& font)
    {
        for (const FontRaster::Note& note : font.Notes())
        {
            // Data errors go to the error report; other notes only to the console.
            if (note.dataError)
                ReportDataError(note.text, note.problem);
            else
                std::cout << note.text << std::endl;
        }
        // An empty face means nothing was rasterised: every glyph keeps its old record.
        if (font.Face().empty())
            return;
        GLint alignment = 4;
        if (glReady)
        {
            glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
            // Coverage rows are tightly packed bytes: a glyph 13 pixels wide has 13-byte rows,
            // which the default alignment of 4 would read as 16. The old alignment is restored
            // after the loop.
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        }
        const std::vector<FontRaster::Glyph>& drawn = font.Glyphs();
        // Only codes that both the table and the raster hold are set.
        for (std::size_t c = 0; c < glyphs.size() && c < drawn.size(); ++c)
        {
            const FontRaster::Glyph& g = drawn[c];
            if (!g.drawn)
                continue;
            Character glyph;
            glyph.size[0] = g.width;
            glyph.size[1] = g.rows;
            glyph.bearing[0] = g.left;
            glyph.bearing[1] = g.top;
            glyph.advance = g.advance;
            // A glyph with no coverage, such as a blank, still gets its metrics, so layout
            // advances the pen by it.
            if (glReady && !g.coverage.empty())
            {
                glGenTextures(1, &glyph.textureID);
                glBindTexture(GL_TEXTURE_2D, glyph.textureID);
                glTexImage2D(GL_TEXTURE_2D, 0, GL_RED, g.width, g.rows, 0, GL_RED, GL_UNSIGNED_BYTE,
                             g.coverage.data());
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            }
            // The cast cannot lose a code: c stays below glyphs.size(), which GetGlyph and
            // SetGlyph index with an unsigned char.
            SetGlyph(static_cast<unsigned char>(c), glyph);
        }
        if (glReady)
        {
            glBindTexture(GL_TEXTURE_2D, 0);
            glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
        }
    }

    const Character& Graphics::GetGlyph(unsigned char c) const
    {
        return c < glyphs.size() ? glyphs[c] : noGlyph;
    }

    void Graphics::SetGlyph(unsigned char c, const Character& glyph)
    {
        if (c >= glyphs.size())
            return;
        // The old texture is freed only when the new record names a different one, so storing a
        // record with its own texture again keeps it alive.
        if (glReady && glyphs[c].textureID && glyphs[c].textureID != glyph.textureID)
            glDeleteTextures(1, &glyphs[c].textureID);
        glyphs[c] = glyph;
        // The next draw rebuilds the layered copy before using it.
        glyphLayersStale = true;
        ++fontGeneration;
    }

    // Splits the text into lines and gives each visible glyph a rectangle in world units; the
    // first line's baseline is y and each later line sits lineHeight lower.
    void Graphics::LayoutText(const std::string& text, float x, float y, float scale, Vector2D offset,
                              bool centralise, std::vector<GlyphQuad>& out) const
    {
        out.clear();
        charactersLaidOut += text.size();
        const Character& backslash = GetGlyph('\\');
        // Example: 'A' 20 rows tall and a backslash top bearing of 22 give (20 + 22 / 2) * scale,
        // that is 31 * scale; the halving is integer division before the conversion.
        const float lineHeight = static_cast<float>(GetGlyph('A').size[1] + backslash.bearing[1] / 2) * scale;
        const std::size_t n = text.size();
        std::size_t lineStart = 0;
        // "<=" lets empty text, or text ending in a break, still run one (empty) line.
        while (lineStart <= n)
        {
            // A line ends at a written "\n" (backslash, n) or a real line break.
            std::size_t end = lineStart;
            // n + 1 marks "no break found": this is the last line.
            std::size_t next = n + 1;
            while (end < n)
            {
                if (text[end] == '\n')
                {
                    next = end + 1;
                    break;
                }
                // A backslash not followed by 'n' is drawn as itself. Example: in "ab\n c" the
                // break is at 2, next becomes 4, and the blank at 4 moves it to 5, so the second
                // line is "c".
                if (text[end] == '\\' && end + 1 < n && text[end + 1] == 'n')
                {
                    next = end + 2;
                    // The blank customarily written after a line break is not drawn.
                    if (next < n && text[next] == ' ')
                        ++next;
                    break;
                }
                ++end;
            }

            // Each line is centred on x by the distance its pen travels.
            float half = 0.0f;
            if (centralise)
            {
                float widthOfLine = 0.0f;
                // The shift divides the advance by 64 and drops the fraction: an advance of 640 at
                // scale 2 adds 20.
                for (std::size_t i = lineStart; i < end; ++i)
                    widthOfLine += static_cast<float>(GetGlyph(static_cast<unsigned char>(text[i])).advance >> 6) *
                                   scale;
                half = widthOfLine / 2.0f;
            }
            float penX = x;
            for (std::size_t i = lineStart; i < end; ++i)
            {
                const Character& g = GetGlyph(static_cast<unsigned char>(text[i]));
                GlyphQuad q;
                q.character = text[i];
                q.left = penX + static_cast<float>(g.bearing[0]) * scale - half + offset.x;
                q.right = q.left + static_cast<float>(g.size[0]) * scale;
                // Glyphs stand on the line's baseline; descenders reach below it.
                q.top = y + static_cast<float>(g.bearing[1]) * scale + offset.y;
                // World y grows upward, so the bottom edge is the top minus the scaled height.
                q.bottom = q.top - static_cast<float>(g.size[1]) * scale;
                // Zero-sized glyphs make no quad but still move the pen below.
                if (g.size[0] > 0 && g.size[1] > 0)
                    out.push_back(q);
                penX += static_cast<float>(g.advance >> 6) * scale;
            }
            if (next > n)
                break;
            lineStart = next;
            // Lines stack downward because world y grows upward.
            y -= lineHeight;
        }
    }

    void Graphics::RenderText(Text* text)
    {
        // Hidden text is skipped here; DrawText checks the owner and transform.
        if (!text || !text->GetRenderBool())
            return;
        DrawText(text);
    }

    void Graphics::DrawText(Text* text)
    {
        if (!text || !glReady || !textProgram)
            return;
        GameObject* owner = text->GetOwner();
        Transform* t = text->GetTransform();
        // Text without an active owner or a transform is not drawn.
        if (!owner || !owner->isActive() || !t)
            return;
        const Vector2D at = t->GetTransVec();
        // The transform's position is added to every laid-out quad in DrawGlyphQuads.
        DrawGlyphQuads(text->Layout(*this), at.x, at.y, text->Colour3());
    }

    void Graphics::RenderText(const std::string& text, float x, float y, float scale, std::array<float, 3> colour,
                              Vector2D offset, bool centralise)
    {
        if (!glReady || !textProgram || text.empty())
            return;
        // The scratch vector keeps its capacity across calls; LayoutText clears it first.
        LayoutText(text, x, y, scale, offset, centralise, glyphScratch);
        // These quads already hold x and y, so no further shift is added.
        DrawGlyphQuads(glyphScratch, 0.0f, 0.0f, colour);
    }

    void Graphics::DrawGlyphQuads(const std::vector<GlyphQuad>& quads, float x, float y,
                                  const std::array<float, 3>& colour)
    {
        if (quads.empty())
            return;
        // While the first scene is not shown yet its text is drawn from the
        // glyphs' own textures (see CallDraw).
        if (glyphLayersStale && !startingUp)
            BuildGlyphLayers();
        // The layered path needs shortcuts on and a built array texture; otherwise each glyph is
        // drawn from its own texture.
        const bool layers = shortcuts && glyphLayers != 0;
        for (const GlyphQuad& placed : quads)
        {
            const auto c = static_cast<unsigned char>(placed.character);
            const Character& g = GetGlyph(c);
            // Records with no texture, such as metric-only blanks or the shared empty record, are
            // skipped.
            if (g.textureID == 0)
                continue;
            const float left = placed.left + x, right = placed.right + x;
            const float top = placed.top + y, bottom = placed.bottom + y;
            // Left-top, left-bottom, right-bottom, right-top; the bitmap's
            // first row is the glyph's top.
            const float corners[4][4] = {{left, top, 0.0f, 0.0f},
                                         {left, bottom, 0.0f, 1.0f},
                                         {right, bottom, 1.0f, 1.0f},
                                         {right, top, 1.0f, 0.0f}};
            // Checked per glyph: a glyph left out of the array falls back to its own texture, so
            // one string can switch the batch's state.
            const bool layered = layers && c < glyphLayered.size() && glyphLayered[c];
            QuadVertex* v = batch->Append(layered ? QuadState{layeredTextQuads.get(), glyphLayers, 0, false, true}
                                                  : QuadState{textQuads.get(), g.textureID, 0, false, false});
            // The layered program finds the glyph by its size and layer.
            const float glyph[4] = {static_cast<float>(g.size[0]), static_cast<float>(g.size[1]),
                                    static_cast<float>(c), 0.0f};
            for (const auto& corner : corners)
            {
                WriteCorner(v++, QuadVertex{{corner[0], corner[1]},
                                            {corner[2], corner[3]},
                                            {glyph[0], glyph[1], glyph[2], glyph[3]},
                                            {},
                                            {colour[0], colour[1], colour[2], 1.0f}});
            }
        }
    }

    // Afterwards no glyph counts as layered, so drawing falls back to per-glyph textures until the
    // next rebuild.
    void Graphics::DeleteGlyphLayers()
    {
        if (glyphLayers != 0)
            glDeleteTextures(1, &glyphLayers);
        glyphLayers = 0;
        glyphLayerSize = 0;
        glyphLayered.fill(false);
    }

    // Copies each usable glyph texture into the layer of a square array texture numbered by its
    // code, sized to the smallest power of two that holds the largest glyph.
    void Graphics::BuildGlyphLayers()
    {
        // Cleared before any early return, so a failed or skipped build leaves every glyph on its
        // own texture until the table changes again.
        glyphLayersStale = false;
        glyphLayered.fill(false);
        BuildVariants();
        if (!glReady || !layeredTextReady)
            return;
        // Quads already queued read the layers as they are.
        FlushQuads();
        // A glyph counts when its texture is what its record says: the
        // records can be set from outside.
        std::array<bool, 128> usable{};
        int largest = 0;
        for (std::size_t c = 0; c < glyphs.size(); ++c)
        {
            const Character& g = glyphs[c];
            // glIsTexture rejects records naming textures that no longer exist.
            if (g.textureID == 0 || g.size[0] <= 0 || g.size[1] <= 0 || !glIsTexture(g.textureID))
                continue;
            GLint w = 0, h = 0;
            glBindTexture(GL_TEXTURE_2D, g.textureID);
            glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
            glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
            // Example: a record claiming 12 x 16 whose texture is 16 x 16 is not copied and keeps
            // drawing from its own texture.
            usable[c] = w == g.size[0] && h == g.size[1];
            if (usable[c])
                largest = std::max({largest, g.size[0], g.size[1]});
        }
        glBindTexture(GL_TEXTURE_2D, 0);
        // With nothing usable the array is freed rather than kept.
        if (largest == 0)
        {
            DeleteGlyphLayers();
            return;
        }
        // A power of two: dividing by it and multiplying back in the sampler
        // are exact, so a glyph samples as from its own texture.
        int size = 1;
        // Example: a largest side of 20 gives 32.
        while (size < largest)
            size *= 2;
        GLint packAlignment = 4, unpackAlignment = 4;
        glGetIntegerv(GL_PACK_ALIGNMENT, &packAlignment);
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpackAlignment);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        // Pack alignment 1 lets glGetTexImage write rows of any width into a buffer of exactly
        // width * height bytes; both settings are restored below.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // An array of the same side is reused; layers of glyphs no longer usable keep old pixels,
        // but glyphLayered stays false for them.
        if (size != glyphLayerSize)
        {
            DeleteGlyphLayers();
            glGenTextures(1, &glyphLayers);
            glBindTexture(GL_TEXTURE_2D_ARRAY, glyphLayers);
            // Zero-filled so each layer's area outside its glyph reads as no coverage; there is
            // one layer per table entry.
            const std::vector<unsigned char> empty(static_cast<std::size_t>(size) * size * glyphs.size(), 0);
            glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_R8, size, size, static_cast<GLsizei>(glyphs.size()), 0, GL_RED,
                         GL_UNSIGNED_BYTE, empty.data());
            glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glyphLayerSize = size;
        }
        glBindTexture(GL_TEXTURE_2D_ARRAY, glyphLayers);
        std::vector<unsigned char> pixels;
        for (std::size_t c = 0; c < glyphs.size(); ++c)
        {
            if (!usable[c])
                continue;
            const Character& g = glyphs[c];
            pixels.resize(static_cast<std::size_t>(g.size[0]) * static_cast<std::size_t>(g.size[1]));
            glBindTexture(GL_TEXTURE_2D, g.textureID);
            glGetTexImage(GL_TEXTURE_2D, 0, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
            // Each glyph goes to the top-left corner of its layer, so its size alone bounds the
            // part sampled.
            glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, static_cast<GLint>(c), g.size[0], g.size[1], 1, GL_RED,
                            GL_UNSIGNED_BYTE, pixels.data());
            glyphLayered[c] = true;
        }
        glBindTexture(GL_TEXTURE_2D, 0);
        glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, packAlignment);
        glPixelStorei(GL_UNPACK_ALIGNMENT, unpackAlignment);
        if (layeredTextProgram)
        {
            layeredTextProgram->Start();
            // The layer side is the divisor the layered program uses with each vertex's glyph
            // size.
            glUniform2f(layerSizeLocation, static_cast<float>(size), static_cast<float>(size));
            layeredTextProgram->End();
        }
    }
}
