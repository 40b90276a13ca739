/*
 * Runs the host's modal folder browser and keeps the folder it returns. The object passes itself
 * as the receiver of events; the callbacks note the open window in browser_ before calling the
 * virtual hooks. That pointer decides which setters act: title and flags while it is null,
 * selection and status text while it is set.
 */
#include "editor/document/CBrowseForFolder.h"

#include "platform/ui/CWnd.h"
#include "platform/ui/UiHost.h"

CBrowseForFolder::CBrowseForFolder(CWnd* owner, const std::string& root, const std::string& title)
    : owner_(owner), root_(root), title_(title) {}

void CBrowseForFolder::SetFlags(uint32_t flags) {
    if (browser_ == nullptr) {
        flags_ = flags;
    }
}

void CBrowseForFolder::SetTitle(const std::string& title) {
    if (browser_ == nullptr) {
        title_ = title;
    }
}

void CBrowseForFolder::SetSelection(const std::string& path) {
    if (browser_ != nullptr) {
        browser_->SelectFolder(path);
    }
}

void CBrowseForFolder::SetStatusText(const std::string& text) {
    if (browser_ != nullptr) {
        browser_->SetStatusText(text);
    }
}

bool CBrowseForFolder::SelectFolder() {
    ui::UiHost* host = ui::CurrentHost();
    if (host == nullptr) {
        return false;
    }
    ui::FolderBrowserRequest request;
    request.title = title_;
    request.root = root_;
    request.flags = flags_;
    request.owner = owner_ != nullptr ? owner_->GetSafeHwnd() : nullptr;
    request.events = this;
    std::string chosen;
    const bool accepted = host->BrowseForFolder(request, chosen);
    // The window is gone once the call returns; a pointer left here would dangle and also block
    // SetFlags and SetTitle.
    browser_ = nullptr;
    if (!accepted) {
        return false;
    }
    // Reached only after acceptance, so cancelling keeps the earlier folder while an item without
    // a path clears it.
    selectedFolder_.clear();
    if (chosen.empty()) {
        return false;
    }
    selectedFolder_ = chosen;
    return true;
}

void CBrowseForFolder::OnBrowserInit(ui::FolderBrowserWindow& window) {
    // Must be set before OnInit, or the selection and status text that CSBDestination sets there
    // would be ignored.
    browser_ = &window;
    OnInit();
}

void CBrowseForFolder::OnBrowserSelChanged(ui::FolderBrowserWindow& window,
                                           const std::string& path) {
    browser_ = &window;
    OnSelChanged(path);
}

CSBDestination::CSBDestination(CWnd* owner, const std::string& title)
    : CBrowseForFolder(owner, std::string(), title) {}

void CSBDestination::OnInit() {
    SetSelection(initialFolder_);
    SetStatusText(initialFolder_);
}

void CSBDestination::OnSelChanged(const std::string& itemPath) {
    SetStatusText(itemPath);
}
