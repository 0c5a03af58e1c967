#pragma once

#include "game/Script/ScriptCommand.h"

#include <optional>

/// The camera path commands: a script plays a recorded path of "Cameras/<name>.cam" once, plays it with a pause of
/// the game at each key, or starts or continues recording one. The name is the script's own, case kept; one that
/// would reach another folder is refused with a line in the script log.
///
///     <command name="CAMERAPLAY" filename="'Arrival'"/>     CAMERAREC("Arrival")
///
/// A statement without "filename" uses "ScriptAnim".
template <class Call> class tScriptCameraCommand : public cScriptCommand
{
public:
    static constexpr auto NAME = Call::NAME;

    explicit tScriptCameraCommand(CScriptFunctions& registry)
        : cScriptCommand(registry, NAME, {eScriptType::None, eScriptType::String})
    {
    }

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue&) override
    {
        Run(arguments.empty() ? CString() : arguments[0].GetString());
        return true;
    }

    void Execute(const cScriptParameters& parameters) override
    {
        CString name = "ScriptAnim";
        ReadParameters(parameters, {{"filename", name}});
        Run(name);
    }

private:
    void Run(const CString& name)
    {
        if (const std::optional<CString> path = CameraPathOf(name))
            Call::Run(*path);
    }

    /// "Cameras/" + name + ".cam"; none, and a log line, for a name with a folder or a way up.
    static std::optional<CString> CameraPathOf(const CString& name);
};

struct cCameraPlayCall
{
    static constexpr auto NAME = "CAMERAPLAY";
    static void Run(const CString& path);
};

struct cCameraPlayAtKeysCall
{
    static constexpr auto NAME = "CAMERAPLAYK";
    static void Run(const CString& path);
};

struct cCameraRecordCall
{
    static constexpr auto NAME = "CAMERAREC";
    static void Run(const CString& path);
};

using cScriptCameraPlay = tScriptCameraCommand<cCameraPlayCall>;
using cScriptCameraPlayk = tScriptCameraCommand<cCameraPlayAtKeysCall>;
using cScriptCameraRec = tScriptCameraCommand<cCameraRecordCall>;
