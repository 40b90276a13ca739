#pragma once

// CDocument: the data a program shows in its views, with its title, the file it belongs to
// and whether it holds changes not yet saved. Views (CView) attach to it and hear of every
// change through UpdateAllViews and a hint that says what changed.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class CView;

class CDocument {
public:
    CDocument() = default;
    // Detaches the views that are still attached (they are not destroyed).
    virtual ~CDocument();
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;

    const std::string& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(const std::string& title);
    // The file the document was read from or saved to; empty while it has none.
    const std::filesystem::path& GetPathName() const { return m_strPathName; }
    // Binds the document to a file: its path, and its file name as the title.
    virtual void SetPathName(const std::filesystem::path& path, bool addToRecentFiles = true);
    // The document belongs to no file any more: saving it asks for a name.
    void ClearPathName() { m_strPathName.clear(); }

    virtual bool IsModified() const { return m_bModified; }
    virtual void SetModifiedFlag(bool modified = true) { m_bModified = modified; }

    // A view attaches to one document at a time; adding it here detaches it from another.
    void AddView(CView* view);
    void RemoveView(CView* view);
    const std::vector<CView*>& GetViews() const { return m_views; }
    // Every attached view but the sender receives OnUpdate with the hint, in attachment order.
    void UpdateAllViews(CView* sender, intptr_t hint = 0, void* hintObject = nullptr);

private:
    std::string m_strTitle;
    std::filesystem::path m_strPathName;
    bool m_bModified = false;
    std::vector<CView*> m_views;
};
