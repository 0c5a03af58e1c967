#include "COMMON/Graphics/Materials/VertexShader.h"
#include "COMMON/Scene/Lights/DirectionalLight.h"
#include "COMMON/Scene/Meshes/Static3dObject.h"
#include "COMMON/Scene/Models/MobileModel.h"
#include "COMMON/Scene/Passes/RenderPassIndexedPrimitive.h"
#include "COMMON/Scene/Passes/RenderPassObj.h"
#include "tests/COMMON/Graphics/Support/NullGraphics.h"
#include "tests/COMMON/Scene/Support/Stage.h"

#include <gmock/gmock.h>

namespace
{

struct ObjectPass : cNullGraphicsTest, cStage
{
    ObjectPass()
    {
        m_Model.SetScene(&m_Scene);
        m_Section.m_VertexCount = 4;
        m_Section.m_FirstIndex = 3;
        m_Section.m_TriangleCount = 1;
    }

    c3dObject& AddObject(float x, uint32_t usage = USAGE_WRITEONLY)
    {
        c3dObject& object = m_Model.AddElement(std::make_unique<cStatic3dObject>("mesh"));
        const uint32_t storage = STORAGE_SYSTEM | STORAGE_DEVICE;
        const uint16_t indices[] = {0, 1, 2, 3, 2, 1};
        cBase3dObject& mesh = *object.GetBase();
        mesh.GetVertexBuffer().Create(storage, usage, ePool::Managed, FVF_XYZ, 4);
        mesh.GetIndexBuffer().Create(storage, usage, ePool::Managed, eIndexFormat::Index16, 6);
        mesh.GetIndexBuffer().Fill(std::as_bytes(std::span(indices)));
        object.SetPosition({x, 0, 0});
        object.SetScene(&m_Scene);
        return object;
    }

    void Queue(c3dObject& object)
    {
        object.GatherLights();
        auto pass = cRenderPassObj::Take();
        pass->SetPassState(m_Material);
        pass->m_Section = &m_Section;
        pass->m_Object = &object;
        pass->m_Owner = &m_Model;
        m_Scene.AddRenderPass(std::move(pass));
    }

    cMobileModel m_Model{"model"};
    cMaterialPass m_Material;
    cFaceSection m_Section;
};

TEST_F(ObjectPass, AnEffectInBetweenLeavesNothingBehindAndInheritsNothing)
{
    c3dObject& object = AddObject(7);
    const cColorVertex vertices[3]{};
    auto effect = cRenderPassIndexedPrimitive::Take();
    effect->SetDrawParameters(ePrimitive::TriangleList, 0, 3, 1, nullptr, eIndexFormat::Index16, vertices,
                              cColorVertex::FVF, sizeof(cColorVertex));
    effect->SetPassState(m_Material);
    effect->m_World = IdentityMat4x4;
    m_Scene.m_AmbientColor = 0x102030;

    Queue(object);
    m_Scene.AddRenderPass(std::move(effect));
    Queue(object);
    DrawFrame();

    ASSERT_EQ(Draws().size(), 3u);
    EXPECT_TRUE(Draws()[1].m_State.Get<bool>(eRenderState::Lighting));
    EXPECT_THAT(Draws()[2].m_Corners, testing::ElementsAre(3, 2, 1));
    const cGpuState& state = Draws()[2].m_State;
    EXPECT_EQ(state.Get(eTransform::World).Translation().x, 7);
    EXPECT_EQ(state.m_Fvf, FVF_XYZ);
    EXPECT_EQ(state.Get(eRenderState::Ambient), 0x102030u);
}

TEST_F(ObjectPass, ObjectsThatShareAMaterialKeepTheirOwnLightingAndTextureMatrices)
{
    cDirectionalLight light("light");
    light.SetScene(&m_Scene);
    m_Material.GetLayer(0).TextureTransformMode = eTextureTransformMode::Object;
    m_Material.GetLayer(0).TextureTransformFlags = 2;

    c3dObject& unlit = AddObject(0);
    unlit.SetLightGroup(5);
    unlit.SetTextureMatrix(0, mat4x4::FromScale({2, 2, 2}));
    Queue(unlit);
    Queue(AddObject(1));
    DrawFrame();

    ASSERT_EQ(Draws().size(), 2u);
    EXPECT_FALSE(Draws()[0].m_State.Get<bool>(eRenderState::Lighting));
    EXPECT_TRUE(Draws()[1].m_State.Get<bool>(eRenderState::Lighting));
    EXPECT_EQ(Draws()[0].m_State.Get(eTransform::Texture0).m[0][0], 2);
    EXPECT_EQ(Draws()[1].m_State.Get(eTransform::Texture0), IdentityMat4x4);
}

TEST_F(ObjectPass, APlainPassAfterAShaderPassHasTheMeshesFormat)
{
    c3dObject& object = AddObject(0);
    const cMaterialPass plain = m_Material;
    const uint32_t declaration[] = {StreamToken(0), RegisterToken(eVertexRegister::Position, eVertexType::Float3),
                                    DECLARATION_END};
    m_Material.SetVertexShader(MakeRef<cVertexShader>(declaration, "plain.vso"));
    Queue(object);
    Queue(object);
    m_Scene.GetPassGroups().GetGroup(cPassGroups::DEFAULT_GROUP)[1]->SetPassState(plain);
    DrawFrame();

    ASSERT_EQ(Draws().size(), 2u);
    EXPECT_NE(Draws()[0].m_State.m_Shader, eVertexShaderHandle::None);
    EXPECT_EQ(Draws()[1].m_State.m_Fvf, FVF_XYZ);
}

TEST_F(ObjectPass, AStreamedMeshIsDrawnFromItsSectionsFirstIndexAndNeverPastItsEnd)
{
    c3dObject& object = AddObject(0, USAGE_STREAMED);
    Queue(object);
    DrawFrame();
    m_Section.m_FirstIndex = 4;
    Queue(object);
    DrawFrame();

    ASSERT_EQ(Draws().size(), 1u);
    EXPECT_TRUE(Draws()[0].m_FromMemory);
    EXPECT_THAT(Draws()[0].m_Corners, testing::ElementsAre(3, 2, 1));
}

TEST_F(ObjectPass, WhatIsDestroyedAfterQueueingIsNotDrawn)
{
    c3dObject& doomed = AddObject(1);
    Queue(doomed);
    Queue(AddObject(2));
    doomed.DeleteSelf();
    DrawFrame();

    ASSERT_EQ(Draws().size(), 1u);
    EXPECT_EQ(Draws()[0].m_State.Get(eTransform::World).Translation().x, 2);
}

} // namespace
