#include <utility>

#include "editor/document/CorvaneData.h"
#include "editor/document/ImportProcedure.h"

namespace {

ImportProcedure& InstalledProcedure() {
    static ImportProcedure procedure;
    return procedure;
}

}  // namespace

void SetImportProcedure(ImportProcedure procedure) {
    InstalledProcedure() = std::move(procedure);
}

bool CorvaneData::Import(int32_t kind, const std::filesystem::path& path) {
    // A copy: the command may install another while it runs (a script importing a script).
    const ImportProcedure procedure = InstalledProcedure();
    return procedure && procedure(*this, kind, path);
}
