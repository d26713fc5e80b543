// DataError: standard error plus the engine's log.
#include "Core/Engine/DataError.h"

#include <iostream>

#include "Core/Engine/DataErrorCollector.h"
#include "Core/Engine/Engine.h"
#include "Core/XMLSerialisation/XMLSerialisation.h"
#include "Platform/Platform.h"

namespace KiteFramework
{
    namespace
    {
        // Values read from data files, and the files the platform reads
        // (cursors), are reported like the files themselves.
        [[maybe_unused]] const bool valuesReported = (SetValueReport(&ReportDataError), true);
        [[maybe_unused]] const bool platformReported = (Platform::SetDataReport(&ReportDataError), true);

        thread_local std::size_t reported = 0;
    }

    std::size_t DataErrorsReported()
    {
        return reported;
    }

    void ReportDataError(const std::string& where, const std::string& what)
    {
        std::string line = where + ": " + what;
        // One line whatever the file names or a parser's message hold.
        for (char& c : line)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
                c = ' ';
        ++reported;
        // One write, so that lines reported from several threads stay whole.
        std::cerr << line + '\n';
        DataErrorCollector::Collect(line);
        if (ENGINE)
            ENGINE->logError(line);
    }
}
