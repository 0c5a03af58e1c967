#include "content/Generator/Jobs.h"

// The slow jobs come first, so that none is left running alone at the end.
std::vector<cJob> AllJobs()
{
    return {
        // Space and ships

        // Music and sounds

        // Effects

        // Interface
    };
}
