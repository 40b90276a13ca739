#include "editor/shell/script/ScriptRunner.h"

#include <system_error>

#include "common/core/CommandScripts.h"
#include "editor/shell/CMainFrame.h"
#include "editor/shell/script/Quillo.h"
#include "platform/ui/UiHost.h"
#include "resources/editor/EditorIds.h"

namespace {

// A plain Quit seen in a script whose caller (a script that opened it) still runs on the window.
bool& CloseWhenScriptsEnd() {
    static bool close = false;
    return close;
}

void CloseAsTheUserDoes(CMainFrame& frame) {
    if (frame.GetSafeHwnd() == nullptr) {
        return;
    }
    if (ui::IsInteractive()) {
        // File Exit asks about unsaved changes; Cancel there keeps the window.
        frame.DispatchCommand(editor_ids::kCmdAppExit);
    } else {
        // Nobody can answer the question: the job on disk stays as it is.
        frame.DestroyWindow();
    }
}

}  // namespace

ScriptRunResult RunCommandScript(CWnd* owner, const std::filesystem::path& script) {
    auto* frame = dynamic_cast<CMainFrame*>(owner);
    if (frame == nullptr) {
        return ScriptRunResult::kFailed;
    }
    ScriptRunResult result = ScriptRunResult::kFailed;
    {
        // The script's own folder, not the current one, which the commands may change.
        std::error_code error;
        const std::filesystem::path absolute = std::filesystem::absolute(script, error);
        Quillo interpreter(frame, error ? script : absolute);
        if (interpreter.Run()) {
            result = interpreter.LinesFailed() ? ScriptRunResult::kLinesFailed
                                               : ScriptRunResult::kRanThrough;
        }
        if (interpreter.CloseRequested()) {
            CloseWhenScriptsEnd() = true;
        }
    }  // a curve still open is finished on the window before it may close
    if (CloseWhenScriptsEnd() && RunningCommandScripts() == 0) {
        CloseWhenScriptsEnd() = false;
        CloseAsTheUserDoes(*frame);
    }
    return result;
}
