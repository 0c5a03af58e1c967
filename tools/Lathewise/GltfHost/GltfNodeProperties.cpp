#include "tools/Lathewise/GltfHost/GltfNodeProperties.h"

#include "tools/Lathewise/GltfHost/GltfValues.h"
#include "tools/Lathewise/GltfHost/KeyController.h"

namespace
{
constexpr const char* LIGHTS_EXTENSION = "KHR_lights_punctual";
constexpr float DEFAULT_LIGHT_RANGE = 1000.0f;

float ToNumber(const tinygltf::Value& value, const std::string& what)
{
    if (value.IsBool())
        return value.Get<bool>() ? 1.0f : 0.0f;
    if (!value.IsNumber())
        Gltf::Refuse(what + " must be a number");
    return Gltf::ToFloat(value.GetNumberAsDouble(), what);
}

std::optional<float> FindNumber(const tinygltf::Value& object, const std::string& key)
{
    return object.Has(key) ? std::optional(ToNumber(object.Get(key), key)) : std::nullopt;
}

uint32_t ToWireColour(const tinygltf::Value& colour)
{
    if (colour.ArrayLen() != 3 && colour.ArrayLen() != 4)
        Gltf::Refuse("wireColor must be a list of red, green and blue");
    uint32_t packed = 0;
    for (const int component : {2, 1, 0})
        packed = packed << 8 | FloatToInt<uint8_t>(std::round(ToNumber(colour.Get(component), "wireColor") * 255.0f));
    return packed;
}
} // namespace

cHostNode ReadNodeProperties(const tinygltf::Node& node)
{
    cHostNode result{node.name};
    if (node.extras.Has("wireColor"))
        result.m_WireColour = ToWireColour(node.extras.Get("wireColor"));
    if (const auto visibility = FindNumber(node.extras, "visibility"))
    {
        result.m_VisibilityController = std::make_shared<tKeyController<float>>(
            eSuperClass::FloatController, std::vector<tControllerKey<float>>{{0, *visibility}});
    }
    return result;
}

std::shared_ptr<const cHostObject> ReadPointLight(const tinygltf::Model& model, const tinygltf::Node& node)
{
    const auto extension = node.extensions.find(LIGHTS_EXTENSION);
    if (extension == node.extensions.end())
        return nullptr;
    const int index = FloatToInt(FindNumber(extension->second, "light").value_or(-1.0f));
    const tinygltf::Light& source = Gltf::At(model.lights, index, "light");
    if (source.type != "point")
        return nullptr;

    const cHostLight light{.m_Colour = Gltf::ToVector(source.color, 3, Vec4One, "a light's colour").XYZ(),
                           .m_Intensity = Gltf::ToFloat(source.intensity, "a light's intensity"),
                           .m_AttenuationEnd = source.range > 0.0 ? Gltf::ToFloat(source.range, "a light's range")
                                                                  : DEFAULT_LIGHT_RANGE};
    return std::make_shared<cHostObject>(
        cHostObject{.m_SuperClass = eSuperClass::Light, .m_ClassId = CLASS_OMNI_LIGHT, .m_Light = light});
}

std::shared_ptr<const cHostObject> ReadFlare(const tinygltf::Node& node)
{
    if (!IsFlareName(node.name) || node.mesh != -1 || node.camera != -1 || node.extensions.contains(LIGHTS_EXTENSION))
        return nullptr;
    return std::make_shared<cHostObject>(
        cHostObject{.m_ClassId = CLASS_POINT_HELPER, .m_FirstParameter = FindNumber(node.extras, "size")});
}
