#include "COMMON/Reflection/Serializer/KeyedSection.h"

#include "COMMON/Math/TextForms.h"

namespace
{
/// How a value stands in an item: in COUNT values, read from the index `at` on.
template <class T> struct tForm;

template <> struct tForm<argb>
{
    static constexpr const char* TAG = " cKeyedArgb";
    static constexpr int COUNT = 1;
    static void Write(cIAItem& item, argb value) { item.AddValue(WriteArgb(value)); }
    static argb Read(const cIAItem& item, int at) { return ReadArgb(item.GetString(at)); }
};

struct cNumberForm
{
    static constexpr int COUNT = 1;
    static void Write(cIAItem& item, auto value) { item.AddValue(value); }
};

template <> struct tForm<bool> : cNumberForm
{
    static constexpr const char* TAG = " cKeyedBool";
    static bool Read(const cIAItem& item, int at) { return item.GetFloat(at) != 0; }
};

template <> struct tForm<float> : cNumberForm
{
    static constexpr const char* TAG = " cKeyedFloat";
    static float Read(const cIAItem& item, int at) { return item.GetFloat(at); }
};

template <> struct tForm<int> : cNumberForm
{
    static constexpr const char* TAG = " cKeyedInt";
    static int Read(const cIAItem& item, int at) { return item.GetInt(at); }
};

template <> struct tForm<tVec2<float>>
{
    static constexpr const char* TAG = " cKeyedVec2";
    static constexpr int COUNT = 2;

    static void Write(cIAItem& item, const tVec2<float>& value)
    {
        for (const float component : {value.x, value.y})
            item.AddValue(component);
    }

    static tVec2<float> Read(const cIAItem& item, int at) { return {item.GetFloat(at), item.GetFloat(at + 1)}; }
};

template <> struct tForm<tVec3<float>>
{
    static constexpr const char* TAG = " cKeyedVec3";
    static constexpr int COUNT = 3;

    static void Write(cIAItem& item, const tVec3<float>& value)
    {
        for (const float component : {value.x, value.y, value.z})
            item.AddValue(component);
    }

    static tVec3<float> Read(const cIAItem& item, int at)
    {
        return {item.GetFloat(at), item.GetFloat(at + 1), item.GetFloat(at + 2)};
    }
};

template <class T> constexpr bool HAS_RANGES = !std::is_same_v<T, bool>;

template <class T> void ReadRanges(const cIASection& section, tKeyedValue<T>& keyed)
{
    // The flag is taken from the first item, wherever the one of that name stands.
    const bool hasSign = section.HasItem("signed");
    if (hasSign && section.GetItemAt(0).HasValue(0))
        keyed.m_IsSigned = tForm<bool>::Read(section.GetItemAt(0), 0);

    keyed.m_RandomRanges.clear();
    for (int i = hasSign ? 1 : 0; i < section.GetItemCount(); ++i)
    {
        if (const cIAItem& item = section.GetItemAt(i); item.GetValueCount() >= tForm<T>::COUNT)
            keyed.m_RandomRanges.push_back(tForm<T>::Read(item, 0));
    }
}
} // namespace

template <class T> const char* tKeyedSection<T>::GetTag()
{
    return tForm<T>::TAG;
}

template <class T> void tKeyedSection<T>::Write(cIASection& section, const tKeyedValue<T>& keyed)
{
    for (const auto& key : keyed.m_Keys)
        tForm<T>::Write(section.AddItem("key", key.m_Time), key.m_Value);

    if (!HAS_RANGES<T> || keyed.m_RandomRanges.empty())
        return;
    cIASection& ranges = section.AddSection("Rnd");
    ranges.AddItem("signed", keyed.m_IsSigned);
    for (const T range : keyed.m_RandomRanges)
        tForm<T>::Write(ranges.AddItem("rnd"), range);
}

template <class T> void tKeyedSection<T>::Read(const cIASection& section, tKeyedValue<T>& keyed)
{
    keyed.m_Keys.clear();
    for (const cIAItem& item : section.GetItems())
    {
        if (item.GetValueCount() > tForm<T>::COUNT)
            keyed.m_Keys.push_back({item.GetFloat(0), tForm<T>::Read(item, 1)});
    }
    if (HAS_RANGES<T>)
        ReadRanges(section.GetSectionOrEmpty("Rnd"), keyed);
}

template struct tKeyedSection<argb>;
template struct tKeyedSection<bool>;
template struct tKeyedSection<float>;
template struct tKeyedSection<int>;
template struct tKeyedSection<tVec2<float>>;
template struct tKeyedSection<tVec3<float>>;
