#include "tools/Kilnpress/Converter.h"

#include <cstdlib>
#include <iostream>

int main()
try
{
    std::cout << "INF to BIN converter 1.0\n\n";
    return ConvertAllInfFiles(std::filesystem::current_path(), std::cout, std::cerr) ? EXIT_SUCCESS : EXIT_FAILURE;
}
catch (const std::exception& error)
{
    std::cerr << error.what() << '\n';
    return EXIT_FAILURE;
}
