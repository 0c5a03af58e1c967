#pragma once

#include "COMMON/Math/Vec3.h"
#include "COMMON/Nomfc/CString.h"

#include <array>
#include <cstdint>

class cIASection;

/// One look of a planet type: the model, its four layer switches, four textures and two colours. A planet keeps its
/// own copy, so that a look chosen once stays when the type's list is read again.
struct cPlanetModelInfo
{
    cPlanetModelInfo() = default;

    /// Every key is optional; the section's name becomes Name. Colour components and flags are truncated.
    explicit cPlanetModelInfo(const cIASection& section);

    /// Refuses a look read from a level or the planet types file whose model or texture the game lacks, with a
    /// cFileException naming the file and line of its key: a planet may take any look of its type in play, when a
    /// terraforming or a script turns it into that type, and a missing file there would end the game.
    static void RequireFiles(const cIASection& section);

    /// Blue, green, red: the bytes of a packed 0x00RRGGBB colour as it lies in memory, each the low 8 bits of its
    /// truncated component.
    std::array<uint8_t, 3> GetAmbientColorBytes() const;

    bool m_SurfaceState = true;
    bool m_Cloud0State = false;
    bool m_Cloud1State = false;
    bool m_GlowState = false;
    CString m_DiffuseTexture;
    CString m_CloudTexture;
    CString m_LightMapTexture;
    CString m_LightLoopTexture;
    tVec3<float> m_GlowColor{0, 0, 0};    ///< Red, green, blue, whole numbers from 0 to 255.
    tVec3<float> m_AmbientColor{0, 0, 0}; ///< Red, green, blue, whole numbers from 0 to 255.
    float m_AmbientRadiusMultiplier = 3.0f;
    CString m_Name;
    CString m_Modelname = "planet_norm"; ///< Under MODEL_FOLDER, without its extension.
    bool m_IsSpecialPlanetInfo = false;  ///< Only a planet that names it gets it; the others are drawn at random.

    static constexpr const char* MODEL_FOLDER = "GFX/SpaceEntity/Planet/";

    /// The model's file, as a planet of the look reads it.
    CString ModelFile() const { return MODEL_FOLDER + m_Modelname + ".bmod"; }
    static constexpr const char* TEXTURE_FOLDER = "GFX/Textures/";
};
