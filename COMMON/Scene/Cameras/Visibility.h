#pragma once

/// How much of a hull lies within a camera's view.
enum class eVisibility
{
    Outside = 0,
    Partly = 1, ///< Handed down a tree, it tells each object to test itself.
    Inside = 2
};
