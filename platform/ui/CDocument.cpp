#include "platform/ui/CDocument.h"

#include <algorithm>

#include "platform/ui/CView.h"

CDocument::~CDocument() {
    for (CView* view : m_views) {
        view->m_pDocument = nullptr;
    }
}

void CDocument::SetTitle(const std::string& title) {
    m_strTitle = title;
}

void CDocument::SetPathName(const std::filesystem::path& path, bool addToRecentFiles) {
    m_strPathName = path;
    SetTitle(path.filename().string());
}

void CDocument::AddView(CView* view) {
    if (view == nullptr || view->m_pDocument == this) {
        return;
    }
    if (view->m_pDocument != nullptr) {
        view->m_pDocument->RemoveView(view);
    }
    m_views.push_back(view);
    view->m_pDocument = this;
}

void CDocument::RemoveView(CView* view) {
    auto found = std::find(m_views.begin(), m_views.end(), view);
    if (found == m_views.end()) {
        return;
    }
    m_views.erase(found);
    view->m_pDocument = nullptr;
}

void CDocument::UpdateAllViews(CView* sender, intptr_t hint, void* hintObject) {
    // A view may detach while it is told: walk a copy.
    const std::vector<CView*> views = m_views;
    for (CView* view : views) {
        if (view != sender && view->m_pDocument == this) {
            view->OnUpdate(sender, hint, hintObject);
        }
    }
}
