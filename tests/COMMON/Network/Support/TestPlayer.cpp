#include "tests/COMMON/Network/Support/TestPlayer.h"

#include <algorithm>

void cProbeCommand::Read(cMessageReader& reader)
{
    reader.Read(m_Value);
    m_Padding = reader.ReadZString();
}

void cProbeCommand::Write(cByteWriter& writer) const
{
    writer.Write(m_Value);
    writer.WriteZString(m_Padding);
}

void cProbeCommand::Use(Network::cClientNumber sender)
{
    cTestPlayer& player = *cTestPlayer::m_Running;
    player.m_ValuesOfFrame.push_back(m_Value);
    player.m_Senders.emplace_back(m_Value, sender);
    if (player.m_OnUse)
        player.m_OnUse(m_Value);
}

cMessageCatalogue MakeProbeCatalogue()
{
    cMessageCatalogue catalogue;
    catalogue.Register<cProbeCommand>();
    return catalogue;
}

cTestPlayer::cTestPlayer(Network::cSocketSystem& sockets, const cMPSettings& settings)
    : m_Api(sockets, m_GameTimer, m_NetworkTimer)
{
    m_Api.Configure(settings);
    m_Api.GetCatalogue() = MakeProbeCatalogue();

    const auto note = [this](const char* format, const auto&... arguments) {
        m_Diary.push_back(CStringFormat(format, arguments...).Str());
    };
    m_Api.SetCallback<MP_SLOT_GAME_LIST>([this](const CString& text, int index) {
        m_Games.resize(index + 1);
        if (index >= 0)
            m_Games.back() = text.Str();
    });
    m_Api.SetCallback<MP_SLOT_JOIN_RESULT>(
        [=](const CString& address, bool succeeded) { note(succeeded ? "joined %s" : "gave up%s", address); });
    m_Api.SetCallback<MP_SLOT_GAME_STARTED>([=] { note("started"); });
    m_Api.SetCallback<MP_SLOT_CHAT>([=](const auto& chat) { note("%d says %s", chat.m_Client, chat.m_Text); });
    m_Api.SetCallback<MP_SLOT_FRAME_EXECUTED>([this](int number) { OnFrame(number); });
    m_Api.SetCallback<MP_SLOT_RECORD_ARRIVED>([=](int client) { note("record of %d", client); });
    m_Api.SetCallback<MP_SLOT_SERVER_SILENT>([=](bool isSilent) { note(isSilent ? "server silent" : "server back"); });
    m_Api.SetCallback<MP_SLOT_CLIENT_SILENT>(
        [=](int client, bool isSilent) { note(isSilent ? "%d silent" : "%d back", client); });
    m_Api.SetCallback<MP_SLOT_CLIENT_DROPPED>([=](const cKp5ClientInfo& record, Network::Events::eDeparture departure) {
        static constexpr const char* DEPARTURES[] = {"was lost", "left", "was removed", "went"};
        note("%s %s", record.GetName(), DEPARTURES[static_cast<size_t>(departure)]);
    });
    m_Api.SetCallback<MP_SLOT_KICKED>([=](int reason) { note("kicked for %d", reason); });
}

void cTestPlayer::Introduce(const CString& name)
{
    cKp5ClientInfo record;
    record.m_szName = name;
    record.m_szVersion = m_Api.GetCatalogue().GetVersionText();
    record.m_bHost = m_Api.IsServer();
    m_Api.SetOwnClientInfo(record);
}

void cTestPlayer::Command(int32_t value, size_t paddingSize, Network::cClientNumber target)
{
    m_Running = this;
    m_Api.Send(MakeRef<cProbeCommand>(value, std::string(paddingSize, 'x')), target);
}

void cTestPlayer::Refresh()
{
    m_Running = this;
    m_GameTimer.Refresh();
    m_NetworkTimer.Refresh();
}

std::vector<int32_t> cTestPlayer::GetExecutedValues() const
{
    std::vector<int32_t> values;
    for (const cExecutedFrame& frame : m_Frames)
        values.insert(values.end(), frame.m_Values.begin(), frame.m_Values.end());
    values.insert(values.end(), m_ValuesOfFrame.begin(), m_ValuesOfFrame.end());
    return values;
}

bool cTestPlayer::HasReported(const std::string& line) const
{
    return std::ranges::find(m_Diary, line) != m_Diary.end();
}

void cTestPlayer::OnFrame(int number)
{
    if (m_Frames.empty())
        m_FirstFrameTime = m_GameTimer.m_Time;
    m_Frames.push_back({number, m_GameTimer.m_Time - m_FirstFrameTime, std::exchange(m_ValuesOfFrame, {}),
                        m_Api.GetFramePlayerCount()});
}
