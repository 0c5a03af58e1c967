#pragma once

#include "COMMON/Nomfc/CString.h"

class c3dNode;
class cSpaceEntity;
class cWeaponPod;

/// The developer text that the star map prints beside a highlighted space entity while its debug display mode is 2
/// or more, and the wire drawings and texts of its pods at the modes above: hit points, owner, position, speed and
/// flags, the group's command, the computer player's view of the group and its fleet, and the owner's empire. "#b#"
/// breaks its lines.
class cEntityInfoText
{
public:
    /// The whole text of the entity, built from its state; reads and changes nothing else.
    static CString Build(const cSpaceEntity& entity);

    /// Draws the velocity arrow of the entity and, at debug display mode 2, its text beside its model.
    static void Draw(const cSpaceEntity& entity, int debugLevel);

    /// Prints the text with the current font where the model stands on the 800 x 600 virtual screen, seen by the
    /// camera of the model's scene; nothing when the model is behind that camera.
    static void DrawLabelAtModel(const c3dNode& model, const CString& text);

    /// The text of the pod that the entity's pod index picks among its drives (mode 3), shields (4),
    /// counter-measure pods (5) or hulls (6); empty for other modes or when the entity has no pod of the kind.
    static CString BuildPodText(const cSpaceEntity& entity, int debugLevel);

    /// The text of one weapon pod: its hit points, nodes and reload, and the numbers of its shots when it has them.
    static CString BuildWeaponText(const cSpaceEntity& entity, const cWeaponPod& weapon);

    /// The weapon's wire ellipsoid, its aim drawing and its text beside its node.
    static void DrawWeaponPodInfo(const cSpaceEntity& entity, const cWeaponPod& weapon);

private:
    /// The wire drawings of the pods at modes 3 to 8, and the text of the chosen pod.
    static void DrawPods(const cSpaceEntity& entity, int debugLevel);
};
