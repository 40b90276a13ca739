#pragma once

// Small file-name functions of opening and importing files.
#include <filesystem>
#include <string>

class CDocument;

// True for ".Psd" and ".Pdd" in any letter case: Photoshop images.
bool IsPhotoshopExtension(const std::string& extension);

// After an import the job carries the drawing's name as its title but belongs to no file, so
// that Save asks where to put it and never writes over anything unasked.
void SetImportedDocumentTitle(CDocument* document, const std::string& title);

// The file a bare file name stands for. A name with a folder part, or one that is a file in
// the current directory, is taken as it is. Otherwise it is looked for in the folder of the
// setting defaultFolder of section "Directory" (default: the program folder), then in the
// program folder; the first that holds it gives the path, and when neither does the name is
// taken as it is.
std::filesystem::path FindInDefaultFolders(const std::filesystem::path& path,
                                           const std::string& defaultFolder);
