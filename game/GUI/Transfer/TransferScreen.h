#pragma once

#include "COMMON/Datatypes/Ref.h"
#include "COMMON/Datatypes/Singleton.h"
#include "COMMON/Math/Vec3.h"
#include "game/GUI/GameScreen.h"
#include "game/GUI/GuiHelper.h"
#include "game/GameLogic/GameDataHolder.h"

#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class cDirectionalLight;
class cImage3d;
class cModel;
class cVellocEditField;

/// The full screen between two campaign missions. Over a room level of its own, every group that the won mission
/// carried stands as a turning model on the left and every hero who is no main hero on the right; a click picks one
/// or lets it go, within the limits that the won level set. Accept, shown once each quota is met or every entry
/// taken, writes the campaign data file under the name in the field and starts the next mission with the chosen
/// units.
///
/// What is chosen lives in the campaign holder, where the next mission's start reads it: every change travels as a
/// transfer message, used at once in a game of one player and in its frame on every machine of a network game. The
/// screen only shows the holder's state; its models stand in the interface screen's scene, not in the world.
class cTransferScreen : public cGameScreen, public tSingleton<cTransferScreen>
{
public:
    static constexpr const char* ROOM_LEVEL = "game_inf/Levels/Level Transfer/level.inf";
    static constexpr const char* CAMERA_PATH = "Cameras/Transfer.cam";
    static constexpr const char* CHECK_MARK = "gfx\\interface\\transfer\\pipa.tga";

    enum eTrack : int
    {
        TRACK_OPENING = 0, ///< "bejoves", the room's opening.
        TRACK_ACCEPT = 1,  ///< "ok_aktiv", the light of Accept.
        TRACK_COUNT = 2,
    };
    /// The five texts of the page: the info text and the four counters.
    static constexpr size_t COUNTER_COUNT = 5;

    /// A model of the room and the carried record that it stands for, which the holder owns.
    template <class Record> struct tEntry
    {
        std::unique_ptr<cModel> m_Model; ///< Null when its file could not be read: the entry stands without one.
        Record* m_Record = nullptr;
    };
    using cSquadEntry = tEntry<cGameDataHolder::cGroupHolder>;
    using cHeroEntry = tEntry<cGameDataHolder::cHeroHolder>;

    cTransferScreen();
    ~cTransferScreen() override;

    /// Choose or let go of one entry, as a click on it does.
    void ToggleSquad(int index);
    void ToggleHero(int index);
    /// Deactivates the interface screen, which ends the transfer.
    void Close();

    /// Fills the name field with the holder's proposal for the campaign data file.
    void ProposeFileName();
    /// Writes the campaign data file under the field's name and closes the screen. A name that is no plain file name
    /// is refused in a system line and the screen stays; a write that fails is told too, and the campaign goes on.
    void SaveCampaignFile();

    /// Fills both lists from the holder's carried records and places their models.
    void BuildRoom();
    /// Destroys every model and empties both lists.
    void TearDownRoom();

    /// Where squad i of n stands, and the divisor of its scale; none for more than 30 squads, which stay unplaced.
    static std::optional<tVec3<float>> SquadPosition(int i, int n);
    static float SquadScaleDivisor(int n);
    /// Where hero j of m stands, and its scale. Past 16 heroes a third column follows the rule of 9 to 16.
    static tVec3<float> HeroPosition(int j, int m);
    static float HeroScale(int m);
    /// Half the width of a squad's hit rectangle; its half height is that divided by 2.5, truncated.
    static int SquadHitHalfWidth(int n);
    static int HeroHitHalfSize(int m);
    /// The character model of a hero without a head of its own, by face type; a face outside 0 to 3 takes 0.
    static CString FaceModel(int faceType);
    /// A head that names a bare model file, without folders or a way up; other names are refused.
    static bool IsBareModelName(const CString& head);

    /// The entry of each list under the mouse by the hit tests: the lowest index, as a click takes it; -1 for none.
    int FindSquadUnderMouse() const;
    int FindHeroUnderMouse() const;

    /// The page's info text for the hover.
    CString BuildInfoText() const;

    bool IsIdle() const { return !m_bOpening && !m_bClosing && !m_bClosed; }
    /// Whether this machine's player picks and accepts: in a network session only the host does, whose choice every
    /// machine carries into the next mission; the others watch it.
    static bool MayChoose();

    std::array<cInterfaceTrack, TRACK_COUNT> m_Tracks;
    bool m_bOpening = false;
    bool m_bClosing = false;
    bool m_bClosed = false;
    bool m_bOpened = false;
    int m_HoveredSquad = -1;
    int m_HoveredHero = -1;
    bool m_HoverIsSquad = true;
    std::unique_ptr<cDirectionalLight> m_FirstLight;
    std::unique_ptr<cDirectionalLight> m_SecondLight;
    tRef<cImage3d> m_CheckMark;
    std::vector<cSquadEntry> m_Squads;
    std::vector<cHeroEntry> m_Heroes;

private:
    void OnActivate();
    void OnDeactivate();
    void OnLeaveRequest();
    void OnAccept();
    void OnHeroesClick();
    void OnSquadsClick();
    void OnChatKey();
    /// Tells once why the field took no character, until its text or the reason changes.
    void OnFileNameKey();
    void StartRoomLevel();
    void PlayCameraPath();
    void SendTransfer(int kind, int index);

    /// Real-time channel 60 Hz: the opening and closing, the hover and the squads' turn.
    uint32_t Refresh();
    void RefreshHover();
    void DrawPage();
    void ShowCounters(bool shown);
    void DrawCheckMarks() const;

    void SetUpLights();
    std::unique_ptr<cModel> LoadSquadModel(const cGameDataHolder::cGroupHolder& record) const;
    std::unique_ptr<cModel> LoadHeroModel(const cGameDataHolder::cHeroHolder& record) const;
    std::unique_ptr<cModel> LoadModel(const CString& fileName, const CString& owner) const;
    bool IsSquadHit(const cSquadEntry& entry) const;
    bool IsHeroHit(const cHeroEntry& entry) const;

    std::array<CString, COUNTER_COUNT> m_ShownTexts; ///< What each text of the page was given last, untranslated.
    cVellocEditField* m_pFileName = nullptr;
    CString m_ToldRefusal; ///< The last line of OnFileNameKey, and the field's text when it was told.
    CString m_ToldRefusalText;
    cVellocControl* m_pAccept = nullptr;
};
