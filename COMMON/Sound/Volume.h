#pragma once

/// Volumes are percentages; each halving lowers the level by 10 dB. 0 and less is silence.
int PercentToMillibels(int percent);
int MillibelsToPercent(int millibels);

/// The user's volumes in percent, which the game copies into the engine whenever they change.
struct cSoundVolumes
{
    float MusicVolume = 100;
    float SpeechVolume = 80;
    float EffectVolume = 100;
};

/// The tags by which cSoundEngine::SetCategoryVolume finds sounds.
inline constexpr char SOUND_CATEGORY_EFFECT[] = "Effect";
inline constexpr char SOUND_CATEGORY_EFFECT_3D[] = "Effect3D";
inline constexpr char SOUND_CATEGORY_SPEECH[] = "Speech";
inline constexpr char SOUND_CATEGORY_MUSIC[] = "Music";
