#include "tools/Kilnpress/Converter.h"

#include "COMMON/Platform/Os/Terminal.h"
#include "COMMON/System/File.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "tools/Kilnpress/InfFiles.h"
#include "tools/Kilnpress/TrackedNew.h"

#include <ostream>

namespace fs = std::filesystem;

namespace
{
/// The size of the binary form.
int64_t Convert(const CString& fileName)
{
    const std::unique_ptr<cInfAnalyzer> analyzer(new (__FILE__, __LINE__)
                                                     cInfAnalyzer(fileName, cInfLoadOptions::ForTool()));
    const CString target = fileName + ".bin";
    analyzer->WriteBin(target);
    return GetFileSize(target);
}
} // namespace

bool ConvertAllInfFiles(const fs::path& directory, std::ostream& out, std::ostream& errors)
{
    const cInfFiles found = CollectInfFiles(fs::absolute(directory), out, errors);
    out << "\n\n";
    for (const fs::path& file : found.BadFiles)
        out << Os::ToPrintable(CStringFormat("BAD: %s\n", file.native()));
    out << "\n";

    bool succeeded = found.IsComplete;
    int outFileCount = 0;
    int64_t outBytes = 0;
    for (const fs::path& file : found.ConvertList)
    {
        if (found.IsIncluded(file))
            continue;
        try
        {
            outBytes += Convert(file.native());
            ++outFileCount;
            out << Os::ToPrintable(CStringFormat("%s\n", file.native()));
        }
        catch (const std::exception& error)
        {
            errors << Os::ToPrintable(CStringFormat("ERROR: %s\n%s\n", file.native(), error.what()));
            succeeded = false;
        }
    }

    out << CStringFormat("\nDirs: %d, IN: %d bytes in %d files, OUT: %d bytes in %d files, BAD: %d files",
                         found.DirCount, found.InBytes, found.InFileCount, outBytes, outFileCount,
                         found.BadFiles.size());
    return succeeded;
}
