#pragma once

// The fields of a Tool by name, in the order the settings store and the ".tool" files hold
// them, so that reading and writing walk one table and can never disagree.
#include <array>
#include <cstdint>
#include <string>

#include "common/plotter/Tool.h"

struct ToolTextField {
    const char* registryName;  // behind "Tool<n>_"
    const char* fileKey;       // in a ".tool" file
    std::string Tool::*member;
};

struct ToolFlagField {
    const char* registryName;
    const char* fileKey;
    uint8_t Tool::*member;
    int32_t registryDefault;  // what a missing stored value reads as
};

struct ToolIntField {
    const char* registryName;
    const char* fileKey;
    int32_t Tool::*member;
    int32_t registryDefault;
};

inline constexpr ToolTextField kToolNameField{"Name", "NAME", &Tool::Name};

inline constexpr std::array<ToolTextField, 4> kToolTextFields{{
    {"BeforeLayer", "BEFORE_LAYER", &Tool::BeforeLayer},
    {"AfterLayer", "AFTER_LAYER", &Tool::AfterLayer},
    {"BeforeCurve", "BEFORE_CURVE", &Tool::BeforeCurve},
    {"AfterCurve", "AFTER_CURVE", &Tool::AfterCurve},
}};

inline constexpr std::array<ToolFlagField, 11> kToolFlagFields{{
    {"UseSP", "UseSP", &Tool::UseSP, 1},
    {"UseVS", "UseVS", &Tool::UseVS, 1},
    {"UseVS2", "UseVS2", &Tool::UseVS2, 0},
    {"UseAS", "UseAS", &Tool::UseAS, 1},
    {"UseAS2", "UseAS2", &Tool::UseAS2, 0},
    {"UseFS", "UseFS", &Tool::UseFS, 1},
    {"UseZP", "UseZP", &Tool::UseZP, 0},
    {"UsePW", "UsePW", &Tool::UsePW, 1},
    {"UseLL", "UseLL", &Tool::UseLL, 0},
    {"UseML", "UseML", &Tool::UseML, 0},
    {"UseLF", "UseLF", &Tool::UseLF, 0},
}};

inline constexpr std::array<ToolIntField, 15> kToolIntFields{{
    {"DefaultSP", "DEFAULT_SP", &Tool::DefaultSP, 0},
    {"DefaultVS", "DEFAULT_VS", &Tool::DefaultVS, 0},
    {"DefaultVS2", "DEFAULT_VS2", &Tool::DefaultVS2, 0},
    {"DefaultAS", "DEFAULT_AS", &Tool::DefaultAS, 0},
    {"DefaultAS2", "DEFAULT_AS2", &Tool::DefaultAS2, 0},
    {"DefaultFS", "DEFAULT_FS", &Tool::DefaultFS, 0},
    {"DefaultZP1", "DEFAULT_ZP1", &Tool::DefaultZP1, 1000},
    {"DefaultZP2", "DEFAULT_ZP2", &Tool::DefaultZP2, 200},
    {"DefaultPW1", "DEFAULT_PW1", &Tool::DefaultPW1, 0},
    {"DefaultPW2", "DEFAULT_PW2", &Tool::DefaultPW2, 0},
    {"DefaultPW3", "DEFAULT_PW3", &Tool::DefaultPW3, 0},
    {"DefaultPW4", "DEFAULT_PW4", &Tool::DefaultPW4, 0},
    {"DefaultLL", "DEFAULT_LL", &Tool::DefaultLL, 0},
    {"DefaultML", "DEFAULT_ML", &Tool::DefaultML, 0},
    {"DefaultLF", "DEFAULT_LF", &Tool::DefaultLF, 0},
}};

// Written as 0 with every stored tool; nothing reads them.
inline constexpr std::array<const char*, 4> kToolUnusedRegistryNames{"UseEL", "UseEG", "DefaultEL",
                                                                     "DefaultEG"};

// The settings section of the tool list.
inline constexpr const char* kToolsSection = "Tools";
