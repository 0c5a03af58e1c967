#pragma once

#include "COMMON/Datatypes/Singleton.h"
#include "COMMON/System/Root.h"
#include "game/GUI/DesignAreas/DesignArea.h"

#include <memory>
#include <string_view>
#include <vector>

/// Every design area of the program. A screen builds its areas when it is shown and appends them here, and the screens
/// that draw areas set m_Enabled and call Draw from their drawing once a frame, and RemoveAll when they are hidden.
/// The areas update on the real-time server, so they go on while the game is paused. They stand still and hide their
/// glow while the star map plays a scripted animation, and over the mission end and the editors.
class cDesignAreas : public cRoot, public tSingleton<cDesignAreas>
{
    DECLARE_KIND(cDesignAreas, cRoot);

    /// The screens over which no area plays.
    static constexpr std::string_view SUSPENDING_SCREENS[] = {"Win", "EffectEditor", "Editor"};

    ~cDesignAreas() override;

    /// Real-time channel 48, sixty times a second.
    uint32_t Refresh();

    /// Draws every area, or hides their glow while suspended.
    void Draw();

    bool IsSuspended() const;

    /// Each changes every area of that exact name, and none if no area has it.
    void ActivateArea(std::string_view name);
    void DeactivateArea(std::string_view name);

    /// The first of that name; the last area takes its place in the list.
    void RemoveArea(std::string_view name);
    void RemoveAll();

    /// The list owns it from now on.
    cDesignArea& Add(std::unique_ptr<cDesignArea> area);

    const std::vector<std::unique_ptr<cDesignArea>>& GetAreas() const { return m_Areas; }

    bool m_Enabled = true; ///< The drawing screens set it before each Draw; false suspends the areas.

private:
    friend tSingleton;
    cDesignAreas();

    std::vector<std::unique_ptr<cDesignArea>> m_Areas;
};
