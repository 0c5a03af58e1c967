#pragma once

#include <functional>

/// How often the calling thread calls operator new during the work.
double CountAllocations(const std::function<void()>& work);

/// The same for every thread of the program, such as the workers that the work keeps busy.
double CountAllocationsOfAllThreads(const std::function<void()>& work);
