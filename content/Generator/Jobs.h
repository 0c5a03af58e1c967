#pragma once

#include "content/Generator/Job.h"

#include <string>

/// Everything that the generator makes, but the interface.
std::vector<cJob> AllJobs();

/// The interface's description, its pictures and its models, from the layout in that folder. Reads the layout at
/// once, and throws a cException if it is at fault.
std::vector<cJob> InterfaceJobs(const std::string& layoutFolder);
