// A font's glyphs drawn into memory, with no drawing context: each glyph's
// coverage with its rows from the top, and what went wrong said in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Core/Graphics/FontRaster.h"

using KiteFramework::FontRaster;

namespace
{
    const std::string GameFont()
    {
        return std::string(KITE_ASSET_ROOT) + "/Fonts/SHOWG.ttf";
    }

    // Pixels of a row of g well inked.
    int InkIn(const FontRaster::Glyph& g, int row)
    {
        const auto begin = g.coverage.begin() + static_cast<std::ptrdiff_t>(row) * g.width;
        return static_cast<int>(std::count_if(begin, begin + g.width, [](unsigned char c) { return c > 128; }));
    }

    // Rows of g with any ink, the first and last.
    std::pair<int, int> InkedRows(const FontRaster::Glyph& g)
    {
        int first = -1;
        int last = -1;
        for (int row = 0; row < g.rows; ++row)
        {
            const auto begin = g.coverage.begin() + static_cast<std::ptrdiff_t>(row) * g.width;
            if (std::any_of(begin, begin + g.width, [](unsigned char c) { return c > 128; }))
            {
                first = first < 0 ? row : first;
                last = row;
            }
        }
        return {first, last};
    }
}

TEST(FontRaster, GlyphsAreDrawnWithTheirRowsFromTheTop)
{
    const FontRaster font = FontRaster::Rasterise(GameFont(), 128);
    EXPECT_EQ(font.Face(), GameFont());
    EXPECT_TRUE(font.Notes().empty());
    ASSERT_EQ(font.Glyphs().size(), 128u);

    const FontRaster::Glyph& a = font.Glyphs()['A'];
    ASSERT_TRUE(a.drawn);
    ASSERT_GT(a.width, 0);
    ASSERT_GT(a.rows, 0);
    ASSERT_EQ(a.coverage.size(), static_cast<std::size_t>(a.width) * static_cast<std::size_t>(a.rows));
    // A capital stands on the line: its box is its ink, top to bottom.
    EXPECT_EQ(a.top, a.rows);
    const auto [first, last] = InkedRows(a);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, a.rows - 1);
    // A "T" has its bar in its first row and only its stem in its last.
    const FontRaster::Glyph& t = font.Glyphs()['T'];
    ASSERT_TRUE(t.drawn);
    EXPECT_GT(InkIn(t, 0), 2 * InkIn(t, t.rows - 1));
    // A "g" hangs below the line: its ink reaches rows under the line,
    // which are the last rows of a bitmap kept from the top.
    const FontRaster::Glyph& g = font.Glyphs()['g'];
    ASSERT_TRUE(g.drawn);
    EXPECT_LT(g.top, g.rows);
    EXPECT_EQ(InkedRows(g).second, g.rows - 1);

    // A space is drawn, with no ink, and moves the pen on.
    const FontRaster::Glyph& space = font.Glyphs()[' '];
    EXPECT_TRUE(space.drawn);
    EXPECT_TRUE(space.coverage.empty());
    EXPECT_GT(space.advance, 0u);
}

TEST(FontRaster, AFontThatCannotBeUsedIsSaidOnceAndAnotherFaceDrawn)
{
    const std::string missing = "/nonexistent/font.ttf";
    const FontRaster font = FontRaster::Rasterise(missing, 128);
    ASSERT_EQ(font.Notes().size(), 2u);
    // The line for the standard output first, then the data error.
    EXPECT_FALSE(font.Notes()[0].dataError);
    EXPECT_EQ(font.Notes()[0].text, "ERROR::FREETYPE: Failed to load font");
    EXPECT_TRUE(font.Notes()[1].dataError);
    EXPECT_EQ(font.Notes()[1].text, "Font \"" + missing + "\"");
    if (font.Face().empty())
    {
        EXPECT_NE(font.Notes()[1].problem.find("no system font either"), std::string::npos);
        EXPECT_FALSE(font.Glyphs()['A'].drawn);
    }
    else
    {
        EXPECT_NE(font.Notes()[1].problem.find("using \"" + font.Face() + "\" instead"), std::string::npos);
        EXPECT_TRUE(font.Glyphs()['A'].drawn);
    }
}
