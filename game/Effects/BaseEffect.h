#pragma once

#include "COMMON/Datatypes/Array.h"
#include "COMMON/Nomfc/CString.h"
#include "COMMON/System/InfAnalyzer/InfLoadOptions.h"

#include <memory>

class cBaseSubEffect;

/// An effect file: a duration and sub-effects. GetEffectDefinition shares one among all its users, and only the editor
/// changes it. docs/formats/effects.md describes the files.
class cBaseEffect
{
public:
    /// Every running copy holds all of them, some with thousands of particles, so a file may not ask for more.
    static constexpr int MAX_SUB_EFFECTS = 64;

    /// Loads the file, and throws what that does, or a cFileException for too many sub-effects.
    explicit cBaseEffect(const CString& fileName);
    ~cBaseEffect();

    cBaseEffect(const cBaseEffect&) = delete;
    cBaseEffect& operator=(const cBaseEffect&) = delete;

    /// Reads the file again. If that throws, nothing has changed; otherwise every running copy needs its
    /// RebuildSubEffects before any other use. The editor asks for errors as exceptions, which the game's own
    /// loading sends to the error log.
    void Load(const cInfLoadOptions& options = {});

    /// Comments, and sections of no known kind, are not kept.
    void Save() const;

    /// After an edit; the running copies then need their InitSubEffects.
    void LoadResources();

    /// The last sub-effect takes its place. The running copies then need their RebuildSubEffects.
    void RemoveSubEffect(const cBaseSubEffect* subEffect);

    CString m_fileName;
    float m_duration = 0;     ///< Hundredths of a second.
    float m_durationDiff = 0; ///< The most by which a running copy lasts longer.
    tArray<std::unique_ptr<cBaseSubEffect>> m_subEffectDefs;
};
