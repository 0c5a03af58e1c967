#pragma once

#include "content/Generator/Output.h"

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

/// Makes some files. Jobs run side by side, so one shares nothing that changes and reads no file of another. It draws
/// its chances from a cDice and its functions from COMMON/Math, so that it always makes the same bytes.
struct cJob
{
    std::string m_Name;
    std::function<void(const cOutput&)> m_Run;
};

struct cJobResult
{
    std::string m_Name;
    std::chrono::milliseconds m_Duration{};
    std::optional<std::string> m_Error; ///< The text of what the job threw.
};

/// Starts the jobs in their order, as many at once as there are processors. One that fails does not stop the others.
std::vector<cJobResult> RunJobs(std::span<const cJob> jobs, const cOutput& output);
