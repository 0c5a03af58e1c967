#pragma once

#include <functional>

/// How often the calling thread calls operator new during the work.
double CountAllocations(const std::function<void()>& work);
