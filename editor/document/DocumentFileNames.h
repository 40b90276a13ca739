#pragma once

// Two small file-name functions of the import command.
#include <string>

class CDocument;

// True for ".Psd" and ".Pdd" in any letter case: Photoshop images.
bool IsPhotoshopExtension(const std::string& extension);

// After an import the job carries the drawing's name as its title but belongs to no file, so
// that Save asks where to put it and never writes over anything unasked.
void SetImportedDocumentTitle(CDocument* document, const std::string& title);
