// Prints a parameter file as the game's loader reads it.

#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"

#include <iostream>

int main(int count, char** arguments)
{
    if (count != 2)
        return 1;
    std::cout << cInfAnalyzer(arguments[1]).ToText();
    return 0;
}
