#pragma once

#include "content/Generator/Job.h"

/// Everything that the generator makes.
std::vector<cJob> AllJobs();
