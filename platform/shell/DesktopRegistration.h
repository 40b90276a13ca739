#pragma once

// Telling the desktop about a program's document types, per user: a shared-mime-info package
// ($XDG_DATA_HOME/mime/packages) naming each type with its file-name patterns (without regard
// to letter case), a desktop entry ($XDG_DATA_HOME/applications) that opens a file with the
// program, and the program as each type's default ($XDG_CONFIG_HOME/mimeapps.list) only where
// the type has no default yet or already ours. A file is rewritten (atomically) only when its
// content changes; the desktop's caches are then brought up to date when their tools are
// installed.
#include <string>
#include <system_error>
#include <vector>

struct DocumentType {
    std::string mimeType;  // "application/x-velto-job"
    std::string comment;   // "Velto Job"
    std::string pattern;   // "*.vtj"
};

struct DesktopProgram {
    std::string id;           // the desktop entry's name without ".desktop"
    std::string name;         // shown in menus
    std::string programPath;  // the program, started with the file as its one argument
    std::vector<DocumentType> types;
    // The package and the desktop entry as written, when the program brings them whole
    // (from a template it shares with its installation); empty: made from the fields above.
    std::string packageText;
    std::string entryText;
};

// The registration. False with error at the first failure (nothing half-written stays); a
// mimeapps.list that cannot be understood is left alone and ends the registration.
bool RegisterDesktopProgram(const DesktopProgram& program, std::error_code& error);
// Removes the package, the desktop entry and the defaults that name it.
bool UnregisterDesktopProgram(const DesktopProgram& program, std::error_code& error);

// The pieces, for tests: the package and the desktop entry as written, and mimeapps.list with
// our defaults added (false when the text cannot be understood).
std::string MimePackageText(const DesktopProgram& program);
std::string DesktopEntryText(const DesktopProgram& program);
bool WithDefaults(const std::string& mimeApps, const DesktopProgram& program, std::string& out);

// The program path as the one argument of a desktop entry's Exec key: as it stands when it
// needs no quoting (DesktopExecPlain), else quoted.
std::string DesktopExecArgument(const std::string& programPath);
// Whether a path needs no quoting in an Exec key: no character the desktop entry format
// reserves there, no % and no control character.
bool DesktopExecPlain(const std::string& path);
// The text with &, <, > and " written as XML entities.
std::string XmlEscapedText(const std::string& text);

// $XDG_DATA_HOME and $XDG_CONFIG_HOME with their defaults below $HOME.
std::string DataHome();
std::string ConfigHome();
