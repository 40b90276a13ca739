#include "editor/document/DocumentFileNames.h"

#include "common/core/TextCompare.h"
#include "platform/ui/CDocument.h"

bool IsPhotoshopExtension(const std::string& extension) {
    return EqualsIgnoringCase(extension, ".Psd") || EqualsIgnoringCase(extension, ".Pdd");
}

void SetImportedDocumentTitle(CDocument* document, const std::string& title) {
    if (document == nullptr) {
        return;
    }
    document->SetTitle(title);
    document->ClearPathName();
}
