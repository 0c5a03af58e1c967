#pragma once

class cDrawnObject;

// The routines that a material's `VertexShaderSetup` picks from. With no object they do nothing.

/// Sets the object's world matrix.
void SetupFaceShader(cDrawnObject* object);

/// Also sets the weights of streams 1 to 3: the first positive ones from target 1 up, in the order in which a
/// morphed mesh binds its targets.
void SetupFaceMorphShader(cDrawnObject* object);

/// Sets a world matrix for each bone, or the object's own where it has no bones.
void SetupBone4Shader(cDrawnObject* object);
