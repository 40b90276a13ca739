#pragma once

// Where the program's settings live, and one-shot access to a single setting.
//
// Every setting is a value under HKEY_CURRENT_USER\<settings key path>[\<section>], the path
// being "SoftWare\" + registry key + "\" + profile name ("SoftWare\Pendrax\Velto" unless
// changed). The path is built at the first settings access and kept; a program that must use
// another tree (the production program shares the editor's) sets it before that.
#include <cstdint>
#include <string>

// The maker key ("Pendrax") and the product key ("Velto"). Setting either rebuilds the path
// at the next access.
void SetRegistryKey(const std::string& registryKey);
void SetProfileName(const std::string& profileName);
// Replaces the whole settings key path, e.g. "SoftWare\Pendrax\Velto".
void SetSettingsKeyPath(const std::string& path);
// The settings key path, built now if still empty.
const std::string& GetSettingsKeyPath();

// Each goes through a temporary settings object: a value that is missing reads as the default
// and is stored with it; writes happen at once. No failure is reported.
int32_t ReadRegistryInt(int32_t defaultValue, const std::string& valueName,
                        const std::string& section);
std::string ReadRegistryString(const std::string& defaultValue, const std::string& valueName,
                               const std::string& section);
void WriteRegistryInt(int32_t value, const std::string& valueName, const std::string& section);
void WriteRegistryString(const std::string& value, const std::string& valueName,
                         const std::string& section);
