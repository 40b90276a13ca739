#pragma once

// A small menu resource, a frame that counts its commands, a document of one text and a view
// that records its updates, for the tests of the framework's documents, frames and menus.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ui/CArchive.h"
#include "platform/ui/CDocument.h"
#include "platform/ui/CFrameWnd.h"
#include "platform/ui/CView.h"
#include "platform/ui/ResourceRegistry.h"

namespace test {

constexpr uint32_t kTestMenu = 9100;
constexpr uint32_t kCmdCount = 9101;      // handled by the frame: counts
constexpr uint32_t kCmdDisabled = 9102;   // handled, but its update handler disables it
constexpr uint32_t kCmdUnhandled = 9103;  // nobody handles it
constexpr uint32_t kCmdChecked = 9104;    // its update handler checks it and renames it
constexpr uint32_t kCmdThrows = 9105;     // its handler throws what the test asks
constexpr uint32_t kCmdNested = 9106;     // in a pop-up inside the second pop-up
constexpr uint32_t kCmdAppended = 9107;   // added by a test
constexpr uint32_t kNoSuchId = 4711;      // no menu, item or command has it
constexpr uint32_t kCmdFileNew = 57600;
constexpr uint32_t kCmdFileOpen = 57601;
constexpr uint32_t kCmdFileSave = 57603;
constexpr uint32_t kCmdFileSaveAs = 57604;

inline ui::MenuTemplate testMenu() {
    using ui::MenuCommand;
    using ui::MenuPopup;
    return {kTestMenu,
            {
                MenuPopup({"&File", "&Datei", "&Archivo", "&Fichier"},
                          {
                              MenuCommand(kCmdFileNew, {"&New\tCtrl+N", "&Neu\tStrg+N"}),
                              MenuCommand(kCmdFileOpen, {"&Open..."}),
                              MenuCommand(kCmdFileSave, {"&Save"}),
                              MenuCommand(kCmdFileSaveAs, {"Save &As..."}),
                          }),
                MenuPopup({"&Edit", "&Bearbeiten"},
                          {
                              MenuCommand(kCmdCount, {"&Count\tCtrl+C", "&Zählen\tStrg+C"}),
                              MenuCommand(kCmdDisabled, {"&Disabled"}),
                              ui::MenuSeparator(),
                              MenuCommand(kCmdUnhandled, {"&Unhandled"}),
                              MenuCommand(kCmdChecked, {"C&hecked"}),
                              MenuCommand(kCmdThrows, {"&Throws"}),
                              MenuPopup({"&More"}, {MenuCommand(kCmdNested, {"&Nested"})}),
                          }),
            }};
}

// What the Throws command throws.
enum class Failure { None, FileNotFound, UserException, RuntimeError, Unknown };

class TestFrame : public CFrameWnd {
public:
    TestFrame() {
        MapMenuCommand(kCmdCount, [this] { ++count; });
        MapMenuCommand(kCmdDisabled, [this] { ++count; });
        MapMenuUpdate(kCmdDisabled, [](CCmdUI& state) { state.Enable(false); });
        MapMenuCommand(kCmdChecked, [this] { ++count; });
        MapMenuUpdate(kCmdChecked, [](CCmdUI& state) {
            state.SetCheck(1);
            state.SetText("Now &checked");
        });
        MapMenuCommand(kCmdNested, [this] { ++nested; });
        MapMenuCommand(kCmdThrows, [this] { fail(); });
    }

    int count = 0;
    int nested = 0;
    Failure failure = Failure::None;

private:
    void fail() const {
        switch (failure) {
            case Failure::FileNotFound:
                throw new CFileException(CFileException::fileNotFound, 2, "/jobs/plan.Vtj");
            case Failure::UserException:
                throw new CUserException;
            case Failure::RuntimeError:
                throw std::runtime_error("boom");
            case Failure::Unknown:
                throw 42;
            case Failure::None:
                break;
        }
    }
};

// A document of one text. It reads into a copy and takes it over only at the end, so a read
// that fails leaves it as it was; "fail" as the stored text makes writing throw halfway.
class TextDocument : public CDocument {
public:
    void Serialize(CArchive& archive) override {
        if (archive.IsStoring()) {
            archive << std::string("Text");
            if (text == "fail") {
                throw new CArchiveException(CArchiveException::genericException);
            }
            archive << text;
            return;
        }
        std::string key;
        std::string value;
        archive >> key >> value;
        if (key != "Text") {
            throw new CArchiveException(CArchiveException::badSchema);
        }
        text = value;
    }
    void DeleteContents() override { text.clear(); }

    std::string text;
};

struct ViewUpdate {
    CView* sender;
    intptr_t hint;
    void* object;
};

class RecordingView : public CView {
public:
    void OnUpdate(CView* sender, intptr_t hint, void* hintObject) override {
        updates.push_back({sender, hint, hintObject});
    }
    std::vector<ViewUpdate> updates;
};

}  // namespace test
