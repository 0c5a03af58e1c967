#include "tests/game/Effects/Support/EffectStage.h"

#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Graphics/GfxApi.h"
#include "game/Effects/Anchors/PosWorldSpace.h"
#include "game/Effects/EffectSystem.h"
#include "game/Effects/Kinds/KindTable.h"
#include "tests/COMMON/Graphics/Support/GraphicsFiles.h"

namespace Testing
{
const std::string GLOW_SKIN = "Material = \"shaders/materials/add.mat\"\nTexture = \"gfx/glow.tga\"\n";
const std::string WHITE_SKIN = "Material = \"shaders/materials/blend.mat\"\nTexture = \"gfx/white.tga\"\n";

namespace
{
constexpr int TEXTURE_SIZE = 64;

argb PaintGlow(int x, int y)
{
    constexpr float MIDDLE = (TEXTURE_SIZE - 1) / 2.0f;
    const float distance = (tVec2<float>(static_cast<float>(x), static_cast<float>(y)) / MIDDLE - Vec2One).Length();
    return frgba(1, 1, 1, 1 - distance).ToArgb();
}

void WriteSkins()
{
    WriteTga("gfx/glow.tga", TEXTURE_SIZE, TEXTURE_SIZE, PaintGlow);
    WriteTga("gfx/white.tga", TEXTURE_SIZE, TEXTURE_SIZE);

    const std::string blended = R"(
        LightingEnable = 0
        ZWriteEnable = 0
        AlphaBlendEnable = 1
        SrcBlend = 5
        [Layer]
        {
            TextureSource = 0
            TexCoordIndex = 0
            Filter = 5
            TextureAddressU = 1
            TextureAddressV = 1
            ColorOp = 4
            ColorArg1 = 2
            ColorArg2 = 0
            AlphaOp = 4
            AlphaArg1 = 2
            AlphaArg2 = 0
        })";
    WriteMaterial("shaders/materials/add.mat", "DestBlend = 2" + blended);
    WriteMaterial("shaders/materials/blend.mat", "DestBlend = 6" + blended);
}

cPicture SideBySide(const std::vector<cPicture>& frames)
{
    constexpr argb DIVIDER = 0xFF606060;
    cPicture sheet;
    sheet.m_Height = frames.front().m_Height;
    sheet.m_Width = (frames.front().m_Width + 1) * static_cast<int>(frames.size()) - 1;
    for (int y = 0; y < sheet.m_Height; ++y)
    {
        for (const cPicture& frame : frames)
        {
            if (&frame != &frames.front())
                sheet.m_Pixels.push_back(DIVIDER);
            for (int x = 0; x < frame.m_Width; ++x)
                sheet.m_Pixels.push_back(frame.At(x, y));
        }
    }
    return sheet;
}

float GetShareOfDuration(cEffect& effect)
{
    effect.IsPlaying();
    return effect.m_elapsed / effect.GetDuration();
}
} // namespace

std::string MakeEffect(const std::string& type, const std::string& parameters, const std::string& tracks,
                       float duration)
{
    return CStringFormat("Duration = %f\n[Part]\n{\nType = \"%s\"\n%s\n[Anim]\n{\n%s\n}\n}\n", duration, type.c_str(),
                         parameters.c_str(), tracks.c_str())
        .Str();
}

cEffectStage::cServices::cServices(eDevice device, int width, int height)
{
    if (device == eDevice::Real)
        m_RealGraphics.emplace(width, height);
    else
        m_NullGraphics.emplace(width, height).Device().m_Recording = true;

    // From here on, the servers count the manual clock's time.
    AnimTimerServer().Reset();
    GameTimerServer().Reset();
    RegisterSubEffectKinds();
    WriteSkins();
}

cEffectStage::cServices::~cServices()
{
    ShutdownEffectSystem();
}

cEffectStage::cEffectStage(eDevice device, int width, int height) : m_Services(device, width, height)
{
    m_Camera.m_TargetOffset = Vec3Zero;
    m_Camera.m_Near = 1;
    m_Camera.m_Far = 10000;
    m_Camera.Invalidate();
    LookAt({0, -100, 0}, Vec3Zero);
    m_Scene.SetCamera(&m_Camera);
}

cEffect& cEffectStage::Load(const std::string& text, const std::vector<tVec3<float>>& anchors)
{
    const std::string file = "effects/" + std::to_string(cEffectSystem::Get().m_Definitions.GetCount()) + ".inf";
    WriteIndexedFile(file, text);

    cEffect& effect = *m_Owner.m_Effects.Play(m_Owner.m_Slots.AddEffectSlot(file, file, false));
    for (const tVec3<float>& anchor : anchors)
        effect.AddPosition<Effect::cPosWorldSpace>(anchor);
    return effect;
}

cEffect& cEffectStage::Play(const std::string& text, const std::vector<tVec3<float>>& anchors)
{
    cEffect& effect = Load(text, anchors);
    effect.Start(true);
    return effect;
}

void cEffectStage::Advance(double seconds)
{
    // A timer server caps a long step.
    constexpr long LONGEST_STEP = 1000;
    for (long rest = std::lround(seconds * 1000); rest > 0; rest -= LONGEST_STEP)
    {
        Os::Sleep(std::chrono::milliseconds(std::min(rest, LONGEST_STEP)));
        AnimTimerServer().Refresh();
        GameTimerServer().Refresh();
    }
}

void cEffectStage::AdvanceTo(cEffect& effect, float shareOfDuration)
{
    Advance((shareOfDuration - GetShareOfDuration(effect)) * effect.GetDuration() / EFFECT_UNITS_PER_SECOND);
}

void cEffectStage::LookAt(const tVec3<float>& eye, const tVec3<float>& target)
{
    m_Camera.m_Eye = eye;
    m_Camera.m_Target = target;
    m_Camera.OnLocalChanged();
}

const std::vector<cRecordedDraw>& cEffectStage::DrawFrame()
{
    static const std::vector<cRecordedDraw> NO_DRAWS;
    if (m_Services.m_NullGraphics)
        cNullGraphics::Device().m_Draws.clear();

    m_Owner.m_Effects.Refresh();
    m_Owner.m_Effects.Render();
    m_Scene.Render();
    m_Scene.Draw(true, true, false, ArgbBlack);
    m_Owner.m_Effects.RenderLate();
    return m_Services.m_NullGraphics ? cNullGraphics::Device().m_Draws : NO_DRAWS;
}

cPicture cEffectStage::TakePicture() const
{
    return cPicture::Of(*cGfxApi::Device);
}

cPicture cEffectStage::MakeSheet(const std::string& name, cEffect& effect, std::array<float, 3> moments,
                                 const std::function<void(float)>& beforeFrame)
{
    constexpr float UNITS_PER_FRAME = EFFECT_UNITS_PER_SECOND / 50;
    std::vector<cPicture> frames;
    float t = GetShareOfDuration(effect);
    for (const float moment : moments)
    {
        do
        {
            t = std::min(moment, t + UNITS_PER_FRAME / effect.GetDuration());
            AdvanceTo(effect, t);
            if (beforeFrame)
                beforeFrame(t);
            DrawFrame();
        } while (t < moment);
        frames.push_back(TakePicture());
    }

    const cPicture sheet = SideBySide(frames);
    sheet.Save(name);
    return sheet;
}
} // namespace Testing
