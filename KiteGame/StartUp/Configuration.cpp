// Reading Configuration.txt.
#include "StartUp/Configuration.h"

#include <algorithm>
#include <string>

#include "Core/Engine/DataError.h"
#include "Core/Serialisation/TextSerializer.h"

namespace KiteFramework
{
    namespace
    {
        // Larger than any screen, and below what a window system or a GL
        // driver accepts.
        const int kMaxSide = 16384;
        // Limit on title length, checked against std::string::size, so it counts bytes: a UTF-8
        // character of several bytes uses up several of the 256.
        const std::size_t kMaxTitle = 256;

        // Why a title cannot be the window's, or null when it can.
        const char* TitleProblem(const std::string& title)
        {
            if (title.empty())
                return "empty title";
            if (title.size() > kMaxTitle)
                return "title longer than 256 characters";
            // The cast to unsigned char keeps bytes of 0x80 and above, such as UTF-8 bytes, from
            // reading as negative and being taken for control characters; tab and newline are
            // below 0x20 and are refused.
            for (char c : title)
                if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
                    return "title with control characters";
            return nullptr;
        }

        // A side as written: a whole number, however long (one past the
        // integer range is still a size, only too large); 0 when it is no
        // number at all.
        long long ParseSide(const std::string& text)
        {
            // A lone "+" or "-" has no digits after the sign, so it counts as no number and gives
            // 0.
            std::size_t i = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
            if (i == text.size())
                return 0;
            long long value = 0;
            for (; i < text.size(); ++i)
            {
                if (text[i] < '0' || text[i] > '9')
                    return 0;
                // Clamping at 2^40 after each digit keeps value * 10 from overflowing long long
                // however many digits follow: "99999999999999999999" ends at 1LL << 40, which
                // SizeProblem reports as too large instead of wrapping to some other size.
                value = std::min<long long>(value * 10 + (text[i] - '0'), 1LL << 40);
            }
            // "-5" gives -5, and SizeProblem refuses it as non-positive, just as it refuses the 0
            // from "abc".
            return text[0] == '-' ? -value : value;
        }

        const char* SizeProblem(long long width, long long height)
        {
            if (width <= 0 || height <= 0)
                return "missing or non-positive size";
            if (width > kMaxSide || height > kMaxSide)
                return "size beyond 16384";
            return nullptr;
        }
    }

    Configuration ReadConfiguration(const std::string& path)
    {
        const Configuration defaults;
        const std::string where = "Configuration \"" + path + "\"";
        std::string title;
        std::string widthText;
        std::string heightText;
        bool opened = false;
        {
            // The braces end the serializer's lifetime before any parsing or reporting, so nothing
            // below depends on it.
            TextSerializer serializer;
            opened = serializer.Open(path, ReadOrWrite::Read) && serializer.IsGood();
            if (opened)
            {
                serializer.ReadString(title);
                serializer.ReadString(widthText);
                serializer.ReadString(heightText);
            }
        }

        const long long width = ParseSide(widthText);
        const long long height = ParseSide(heightText);
        Configuration result;
        // An unreadable file keeps all three defaults and gives one report, with no report per
        // field.
        if (!opened)
        {
            ReportDataError(where, "cannot be read; using " + defaults.title + " " + std::to_string(defaults.width) +
                                       "x" + std::to_string(defaults.height));
            return result;
        }
        std::string fallback;
        if (const char* problem = TitleProblem(title))
            fallback += std::string(" ") + problem + ";";
        else
            result.title = title;
        // Width and height fall back together: a bad height also throws away a good width.
        if (const char* problem = SizeProblem(width, height))
            fallback += std::string(" ") + problem + ";";
        else
        {
            // The narrowing casts cannot change the value, because SizeProblem has already held
            // both sides to 1..16384.
            result.width = static_cast<int>(width);
            result.height = static_cast<int>(height);
        }
        if (!fallback.empty())
        {
            fallback.erase(0, 1);
            ReportDataError(where, fallback + " using " + result.title + " " + std::to_string(result.width) + "x" +
                                       std::to_string(result.height));
        }
        return result;
    }
}
