#include "tools/Kilnpress/Converter.h"

#include <cstdlib>
#include <iostream>
#include <string_view>

namespace
{
constexpr std::string_view USAGE =
    "Usage: Kilnpress\n"
    "Writes the binary form of every text parameter file below the current directory beside it, as NAME.inf.bin,\n"
    "leaving out the files that others include and those whose includes are missing. It takes no arguments.\n";

/// Anything on the command line is a question or a slip; either way the tree stays as it is.
int RefuseArguments(int count, char** arguments)
{
    const std::string_view first = arguments[1];
    if (count == 2 && (first == "--help" || first == "-h"))
    {
        std::cout << USAGE;
        return EXIT_SUCCESS;
    }
    std::cerr << "Kilnpress takes no arguments, and converts nothing when given '" << first << "'.\n\n" << USAGE;
    return EXIT_FAILURE;
}
} // namespace

int main(int count, char** arguments)
try
{
    if (count > 1)
        return RefuseArguments(count, arguments);
    std::cout << "INF to BIN converter 1.0\n\n";
    return ConvertAllInfFiles(std::filesystem::current_path(), std::cout, std::cerr) ? EXIT_SUCCESS : EXIT_FAILURE;
}
catch (const std::exception& error)
{
    std::cerr << error.what() << '\n';
    return EXIT_FAILURE;
}
