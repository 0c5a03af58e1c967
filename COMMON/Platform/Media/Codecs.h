#pragma once

#include <stdexcept>

// What the users of this layer may know of the decoding libraries, which it opens when it first decodes.

/// The decoding libraries could not be opened, or lack a function; the text says which.
class cCodecUnavailable : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/// Begins opening the libraries on a thread of its own, once, so that the first sound or video to be
/// decoded finds them open. Whether they could be is told to that first user.
void OpenCodecsInBackground();
