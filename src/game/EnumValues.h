/*
 * Gives each enum of Data a compile-time array of its declared values, one specialization of
 * EnumValues per enum. Generic code can take the size and an element from the array, and the
 * ListedEnum concept limits such code to enums that have a list. Nothing ties a list to its enum
 * at compile time: an enumerator left out here still compiles but is missing from the array.
 */
#pragma once
// The declared values of an enum, in ascending numeric order, which C++ cannot list by itself:
// the random picks draw from these. Keep each list in step with its enum in Data.h.

#include <array>
#include <concepts>
#include <type_traits>

#include "game/Data.h"

// Each listed enum gets `static constexpr std::array<T, N> values`, ascending by number.
template <class T>
struct EnumValues;

// The primary template is only declared, so for an enum without a specialization the requirement
// fails and the concept is false, rather than the build breaking inside the template that uses it.
template <class T>
concept ListedEnum = std::is_enum_v<T> && requires {
    EnumValues<T>::values.size();
    { EnumValues<T>::values[0] } -> std::convertible_to<T>;
};

template <>
struct EnumValues<Data::GameState> {
    using E = Data::GameState;
    // Element type and length are deduced from the initializers, so a new value only has to be
    // added to the list. None is an element too, so a draw over the whole array can return it.
    static constexpr std::array values{E::None, E::Idle, E::Game, E::Result};
};

template <>
struct EnumValues<Data::GameStartType> {
    using E = Data::GameStartType;
    static constexpr std::array values{E::None, E::NewGame, E::Continue, E::Retry};
};

template <>
struct EnumValues<Data::ResultType> {
    using E = Data::ResultType;
    static constexpr std::array values{E::None, E::Win, E::Lose};
};

template <>
struct EnumValues<Data::Mode> {
    using E = Data::Mode;
    static constexpr std::array values{E::Debug, E::Release};
};

template <>
struct EnumValues<Data::ResourcesType> {
    using E = Data::ResourcesType;
    static constexpr std::array values{E::Coins, E::Gems, E::Hearts};
};

template <>
struct EnumValues<Data::RewardType> {
    using E = Data::RewardType;
    // Single bits only: positions 0, 1, 2 hold 1, 2, 4, so an index must not be cast to the enum.
    // Combinations are not listed.
    static constexpr std::array values{E::Coins, E::Gems, E::Heart};
};

template <>
struct EnumValues<Data::UpgradeType> {
    using E = Data::UpgradeType;
    static constexpr std::array values{E::Damage, E::Rate, E::Income};
};

template <>
struct EnumValues<Data::PowerUpType> {
    using E = Data::PowerUpType;
    static constexpr std::array values{E::FireballBullet, E::DoubleShoot, E::DoubleRate,
                                       E::DoubleDamage, E::Freeze};
};

template <>
struct EnumValues<Data::BlockType> {
    using E = Data::BlockType;
    // Here too position and number differ: values[4] is Split, whose number is 16.
    static constexpr std::array values{E::Normal, E::Fast,  E::Bomb,  E::Long,
                                       E::Split,  E::Drift, E::Shield};
};

template <>
struct EnumValues<Data::SpawnerState> {
    using E = Data::SpawnerState;
    // None and ForceEnd are included, as the array holds all eleven states.
    static constexpr std::array values{E::None,    E::Start,    E::StartNewWave, E::Wait,
                                       E::Pause,   E::Continue, E::Spawning,     E::Check,
                                       E::EndWave, E::Finish,   E::ForceEnd};
};

template <>
struct EnumValues<Data::SpawnerCheckMethod> {
    using E = Data::SpawnerCheckMethod;
    static constexpr std::array values{E::NoMethod, E::WaitToClearWaveBefore};
};

template <>
struct EnumValues<Data::WaveHardnessLevel> {
    using E = Data::WaveHardnessLevel;
    static constexpr std::array values{E::Easy, E::Medium, E::Hard, E::UltraHard};
};

template <>
struct EnumValues<Data::SpawnerSpeed> {
    using E = Data::SpawnerSpeed;
    static constexpr std::array values{E::Fast, E::Mid, E::Slow};
};

template <>
struct EnumValues<Data::TileMapColor> {
    using E = Data::TileMapColor;
    // Position equals number here, from Green at 0 to Red at 7.
    static constexpr std::array values{E::Green,  E::Pink, E::Blue, E::Yellow,
                                       E::Orange, E::Grey, E::Teal, E::Red};
};
