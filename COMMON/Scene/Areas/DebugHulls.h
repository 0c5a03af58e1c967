#pragma once

/// Which bounding hulls are outlined in the picture. The program sets them from its debug switches.
struct cDebugHulls
{
    bool DrawModelBoxes = false;
    bool DrawModelSpheres = false;
    bool DrawObjectBoxes = false;
    bool DrawObjectSpheres = false;
};

inline constinit cDebugHulls DebugHulls;
