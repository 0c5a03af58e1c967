#pragma once

class cCamera;
class cEffectTarget;
class cScene;
class CString;

/// What effects need of the level that is being played. Any of the answers may be null.
class cEffectWorld
{
public:
    virtual cEffectTarget* FindLiveEntity(const CString& name) = 0;

    /// Of the solar system on view.
    virtual cScene* ActiveScene() = 0;
    virtual cCamera* ActiveCamera() = 0;

protected:
    ~cEffectWorld() = default;
};
