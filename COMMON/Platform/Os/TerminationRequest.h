#pragma once

namespace Os
{
/// Turns SIGTERM and SIGINT into a request that the program's loop reads, so that they end it the ordinary way
/// whatever else in the process claimed them first. A handler that was there before still runs, after ours. An
/// interrupt that the program was started to ignore stays ignored. Installing more than once changes nothing.
void InstallTerminationRequest();

/// True once for every arrival of those signals since the last call.
bool TakeTerminationRequest();
} // namespace Os
