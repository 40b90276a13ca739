/*
 * Checks the link between a CDocument and its views from both ends. NotedView keeps the hint and
 * object of the updates it receives, so a test sends through UpdateAllViews and then reads what
 * arrived. AddView sets the view's back pointer, and RemoveView, a move to another document or the
 * end of either side must undo it.
 */
#include "platform/ui/CDocument.h"

#include <gtest/gtest.h>

#include "platform/ui/CView.h"

namespace {

class NotedView : public CView {
public:
    void OnUpdate(CView* sender, intptr_t hint, void* hintObject) override {
        hints.push_back(hint);
        objects.push_back(hintObject);
    }
    std::vector<intptr_t> hints;
    std::vector<void*> objects;
};

TEST(CDocumentTest, TitlePathAndModifiedFlag) {
    CDocument document;
    EXPECT_TRUE(document.GetPathName().empty());
    EXPECT_FALSE(document.IsModified());
    document.SetPathName("/jobs/Sticker sheet.Vtj");
    EXPECT_EQ(document.GetPathName(), "/jobs/Sticker sheet.Vtj");
    EXPECT_EQ(document.GetTitle(), "Sticker sheet.Vtj");
    document.SetTitle("Plan");
    // Only the path goes; a title set by hand stays.
    document.ClearPathName();
    EXPECT_EQ(document.GetTitle(), "Plan");
    EXPECT_TRUE(document.GetPathName().empty());
    document.SetModifiedFlag();
    EXPECT_TRUE(document.IsModified());
}

TEST(CDocumentTest, EveryViewButTheSenderHearsTheHint) {
    CDocument document;
    NotedView first;
    NotedView second;
    document.AddView(&first);
    document.AddView(&second);
    document.AddView(&second);  // once only
    EXPECT_EQ(second.GetDocument(), &document);
    int rectangle = 0;
    document.UpdateAllViews(nullptr, 201, &rectangle);
    // With first as the sender, 200 reaches second alone. One 201 there also shows that the double
    // AddView registered it once.
    document.UpdateAllViews(&first, 200);
    EXPECT_EQ(first.hints, (std::vector<intptr_t>{201}));
    EXPECT_EQ(first.objects, (std::vector<void*>{&rectangle}));
    EXPECT_EQ(second.hints, (std::vector<intptr_t>{201, 200}));

    document.RemoveView(&first);
    EXPECT_EQ(first.GetDocument(), nullptr);
    document.UpdateAllViews(nullptr, 1);
    EXPECT_EQ(first.hints.size(), 1u);
    EXPECT_EQ(second.hints.back(), 1);
}

TEST(CDocumentTest, ViewAndDocumentMayEndInEitherOrder) {
    NotedView outliving;
    {
        CDocument document;
        document.AddView(&outliving);
        {
            NotedView shortLived;
            document.AddView(&shortLived);
        }
        EXPECT_EQ(document.GetViews().size(), 1u);
        // A view moves to another document on its own.
        CDocument other;
        other.AddView(&outliving);
        EXPECT_TRUE(document.GetViews().empty());
        // Moved back so that the end of document, not of other, has to clear the view's pointer.
        document.AddView(&outliving);
    }
    EXPECT_EQ(outliving.GetDocument(), nullptr);
}

}  // namespace
