#pragma once

#include <cstring>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Four floats worked on at once, in the processor's vector registers. Each lane of a sum or a product rounds as the
// same operation on floats one at a time does, so written out in the same order they give the same bits. Inlined
// everywhere, so that the lanes stay in registers.

using tFloat4 = float __attribute__((vector_size(16)));

/// The bytes of a value of up to four floats, with 0 in the lanes that it leaves. No alignment is needed.
template <class T>
    requires(std::is_trivially_copyable_v<T> && sizeof(T) <= sizeof(tFloat4))
[[gnu::always_inline]] inline tFloat4 LoadLanes(const T& value)
{
    tFloat4 lanes{};
    std::memcpy(&lanes, &value, sizeof value);
    return lanes;
}

[[gnu::always_inline]] inline void StoreLanes(float (&target)[4], const tFloat4& lanes)
{
    std::memcpy(target, &lanes, sizeof target);
}

/// Lanes 0 to 2 of the argument, and +0 in lane 3.
[[gnu::always_inline]] inline tFloat4 KeepFirstThreeLanes(const tFloat4& lanes)
{
    using tInt4 = int __attribute__((vector_size(16)));
    return reinterpret_cast<tFloat4>(reinterpret_cast<tInt4>(lanes) & tInt4{-1, -1, -1, 0});
}

/// The lanes A, B, C and D of the argument, in that order.
template <int A, int B, int C, int D> [[gnu::always_inline]] inline tFloat4 Shuffle(const tFloat4& lanes)
{
#if defined(__SSE2__)
    // One instruction that leaves its argument in its register, where a shuffle of floats takes a copy as well.
    return reinterpret_cast<tFloat4>(_mm_shuffle_epi32(reinterpret_cast<__m128i>(lanes), A | B << 2 | C << 4 | D << 6));
#else
    return __builtin_shufflevector(lanes, lanes, A, B, C, D);
#endif
}

/// One lane of the argument in all four.
template <int LANE> [[gnu::always_inline]] inline tFloat4 Spread(const tFloat4& lanes)
{
    return Shuffle<LANE, LANE, LANE, LANE>(lanes);
}
