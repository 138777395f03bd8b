// The tree control itself on a real window, driven by real keys and mouse
// events: moving through the rows by key, opening and closing by key and
// by click, the selection events, a drag from one row onto another, and a
// paint that asks only for the rows on the screen.
#include "scenetree/RowTreeCtrl.h"
#include "support/XWindow.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/stopwatch.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <map>
#include <string>

using namespace swtest;

namespace {

void pump(int ms)
{
    wxStopWatch watch;
    do
    {
        wxTheApp->Yield(true);
        wxMilliSleep(5);
    } while (watch.Time() < ms);
}

class RowTreeCtrlTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(waitForDisplay());
        _frame = new wxFrame(nullptr, wxID_ANY, "row tree", wxPoint(0, 0), wxSize(300, 400));
        _tree = new RowTreeCtrl(_frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "rows");
        // root
        //   a
        //     a1
        //     a2
        //   b (closed)
        //     b1
        //   c
        _items["root"] = _tree->AddRoot("root");
        _items["a"] = _tree->AppendItem(_items["root"], "a");
        _items["a1"] = _tree->AppendItem(_items["a"], "a1");
        _items["a2"] = _tree->AppendItem(_items["a"], "a2");
        _items["b"] = _tree->AppendItem(_items["root"], "b");
        _items["b1"] = _tree->AppendItem(_items["b"], "b1");
        _items["c"] = _tree->AppendItem(_items["root"], "c");
        _tree->Expand(_items["root"]);
        _tree->Expand(_items["a"]);
        _tree->Bind(wxEVT_TREE_SEL_CHANGED, [this](wxTreeEvent& event) {
            _changed.push_back(text(event.GetItem()));
            event.Skip();
        });
        _frame->Show();
        _frame->Raise();
        pump(200);
        _tree->SetFocus();
        for (wxStopWatch watch; watch.Time() < 3000 && !_tree->HasFocus();)
            pump(20);
    }

    void TearDown() override { _frame->Destroy(); }

    std::string text(const wxTreeItemId& item) const
    {
        return item.IsOk() ? std::string(_tree->GetItemText(item).utf8_str()) : std::string("(none)");
    }

    std::string selected() const { return text(_tree->GetSelection()); }

    /** A point of the item's row on the screen, `dx` pixels into its label. */
    wxPoint onLabel(const wxTreeItemId& item, int dx = 4) const
    {
        wxRect label;
        if (!_tree->GetBoundingRect(item, label, true))
            return wxPoint(-1, -1);
        return _tree->ClientToScreen(wxPoint(label.x + dx, label.y + label.height / 2));
    }

    void key(int code)
    {
        wxUIActionSimulator keyboard;
        keyboard.Char(code);
        pump(60);
    }

    void click(const wxPoint& screen)
    {
        wxUIActionSimulator mouse;
        mouse.MouseMove(screen);
        pump(30);
        mouse.MouseClick();
        pump(80);
    }

    /** One paint of the whole window, the texts it asked for counted. */
    void paintOnce()
    {
        pump(100);
        _tree->resetTextsAsked();
        _tree->Refresh();
        _tree->Update();
        for (wxStopWatch watch; watch.Time() < 2000 && _tree->getTextsAsked() == 0;)
        {
            wxTheApp->Yield(true);
            wxMilliSleep(1);
        }
    }

    wxFrame* _frame = nullptr;
    RowTreeCtrl* _tree = nullptr;
    std::map<std::string, wxTreeItemId> _items;
    std::vector<std::string> _changed;
};

struct KeyCase
{
    const char* from;
    int key;
    const char* to;
    /** The item expected open after the key (empty: none checked). */
    const char* open;
    const char* closed;
};

} // namespace

TEST_F(RowTreeCtrlTest, KeysMoveTheSelectionThroughTheRowsAndOpenAndCloseItems)
{
    ASSERT_TRUE(_tree->HasFocus()) << "the tree never took the keyboard focus";
    const KeyCase cases[] = {
        {"root", WXK_DOWN, "a", "", ""},
        {"a", WXK_DOWN, "a1", "", ""},
        {"a2", WXK_DOWN, "b", "", ""},
        {"b", WXK_DOWN, "c", "", "b"}, // b1 lies under the closed b
        {"c", WXK_DOWN, "c", "", ""},
        {"b", WXK_UP, "a2", "", ""},
        {"root", WXK_UP, "root", "", ""},
        {"a1", WXK_HOME, "root", "", ""},
        {"a1", WXK_END, "c", "", ""},
        {"root", WXK_PAGEDOWN, "c", "", ""}, // a page holds every row
        {"c", WXK_PAGEUP, "root", "", ""},
        {"a1", WXK_LEFT, "a", "", ""},        // to the parent
        {"a", WXK_LEFT, "a", "", "a"},        // closes an open item
        {"b", WXK_RIGHT, "b", "b", ""},       // opens a closed item
        {"a", WXK_RIGHT, "a1", "a", ""},      // into an open item
        {"c", WXK_RIGHT, "c", "", ""},        // a leaf stays
        {"root", 'b', "b", "", ""},           // typing finds a row by its text
        {"b", 'a', "a", "", ""},
    };
    for (const KeyCase& c : cases)
    {
        // every case starts from the same tree: root and a open, b closed
        _tree->Expand(_items["a"]);
        _tree->Collapse(_items["b"]);
        _tree->SelectItem(_items[c.from]);
        pump(1100); // typed keys further apart than a word
        _changed.clear();
        key(c.key);
        const std::string what = std::string("from ") + c.from + " key " + std::to_string(c.key);
        EXPECT_EQ(selected(), c.to) << what;
        const std::vector<std::string> events =
            std::string(c.to) != c.from ? std::vector<std::string>{c.to} : std::vector<std::string>{};
        EXPECT_EQ(_changed, events) << what << ": one selection event with the item, or none";
        if (*c.open)
        {
            EXPECT_TRUE(_tree->IsExpanded(_items[c.open])) << what;
        }
        if (*c.closed)
        {
            EXPECT_FALSE(_tree->IsExpanded(_items[c.closed])) << what;
        }
    }
    // closed by key, the children leave the screen
    _tree->SelectItem(_items["a"]);
    key(WXK_LEFT);
    wxRect row;
    EXPECT_FALSE(_tree->GetBoundingRect(_items["a1"], row));
    ASSERT_TRUE(_tree->GetBoundingRect(_items["b"], row));
    wxRect aRow;
    ASSERT_TRUE(_tree->GetBoundingRect(_items["a"], aRow));
    EXPECT_EQ(row.y, aRow.y + aRow.height) << "b's row follows a's at once";
}

TEST_F(RowTreeCtrlTest, AClickOnTheButtonOpensAndClosesAndAClickOnTheLabelSelects)
{
    std::vector<std::string> expanding;
    _tree->Bind(wxEVT_TREE_ITEM_EXPANDING, [&](wxTreeEvent& event) { expanding.push_back(text(event.GetItem())); });
    wxRect label;
    ASSERT_TRUE(_tree->GetBoundingRect(_items["b"], label, true));
    // the button lies left of the picture-less label, in the row's indent
    const wxPoint button = _tree->ClientToScreen(wxPoint(label.x - _tree->GetIndent() / 2 - 1, label.y + label.height / 2));
    int flags = 0;
    EXPECT_EQ(_tree->HitTest(_tree->ScreenToClient(button), flags), _items["b"]);
    EXPECT_TRUE(flags & wxTREE_HITTEST_ONITEMBUTTON);

    click(button);
    EXPECT_TRUE(_tree->IsExpanded(_items["b"]));
    EXPECT_EQ(expanding, std::vector<std::string>{"b"}) << "the expanding event names the item";
    wxRect b1;
    EXPECT_TRUE(_tree->GetBoundingRect(_items["b1"], b1)) << "b1 has its row once b is open";
    EXPECT_EQ(selected(), "(none)") << "the button does not select";

    click(button);
    EXPECT_FALSE(_tree->IsExpanded(_items["b"]));
    EXPECT_FALSE(_tree->GetBoundingRect(_items["b1"], b1));

    click(onLabel(_items["c"]));
    EXPECT_EQ(selected(), "c");
    EXPECT_EQ(_changed, std::vector<std::string>{"c"});
}

TEST_F(RowTreeCtrlTest, SelectionEventsNameTheNewAndOldItemAndAVetoKeepsTheOld)
{
    std::vector<std::string> changing;
    bool veto = false;
    _tree->Bind(wxEVT_TREE_SEL_CHANGING, [&](wxTreeEvent& event) {
        changing.push_back(text(event.GetOldItem()) + " -> " + text(event.GetItem()));
        if (veto)
            event.Veto();
    });
    click(onLabel(_items["a1"]));
    click(onLabel(_items["c"]));
    std::vector<std::string> wantChanging = {"(none) -> a1", "a1 -> c"};
    EXPECT_EQ(changing, wantChanging);
    std::vector<std::string> wantChanged = {"a1", "c"};
    EXPECT_EQ(_changed, wantChanged);

    click(onLabel(_items["c"]));
    EXPECT_EQ(_changed, wantChanged) << "the selected item clicked again is no new choice";

    veto = true;
    click(onLabel(_items["a"]));
    key(WXK_HOME);
    EXPECT_EQ(selected(), "c") << "a vetoed change keeps the selection";
    EXPECT_EQ(_changed, wantChanged);
}

TEST_F(RowTreeCtrlTest, ADragAllowedByItsHandlerEndsOnTheItemUnderTheMouse)
{
    std::vector<std::string> drags;
    bool allow = true;
    _tree->Bind(wxEVT_TREE_BEGIN_DRAG, [&](wxTreeEvent& event) {
        drags.push_back("begin " + text(event.GetItem()));
        if (allow)
            event.Allow();
    });
    _tree->Bind(wxEVT_TREE_END_DRAG, [&](wxTreeEvent& event) { drags.push_back("end " + text(event.GetItem())); });
    auto drag = [&](const wxPoint& from, const wxPoint& to) {
        wxUIActionSimulator mouse;
        mouse.MouseMove(from);
        pump(30);
        mouse.MouseDown();
        pump(60);
        for (int i = 1; i <= 6; ++i)
        {
            mouse.MouseMove(from + (to - from) * i / 6);
            pump(30);
        }
        mouse.MouseUp();
        pump(100);
    };

    drag(onLabel(_items["a2"]), onLabel(_items["c"]));
    std::vector<std::string> want = {"begin a2", "end c"};
    EXPECT_EQ(drags, want);

    // dropped on no row: the end names no item
    drags.clear();
    wxRect c;
    ASSERT_TRUE(_tree->GetBoundingRect(_items["c"], c));
    drag(onLabel(_items["a1"]), _tree->ClientToScreen(wxPoint(20, c.GetBottom() + 3 * c.height)));
    want = {"begin a1", "end (none)"};
    EXPECT_EQ(drags, want);

    // not allowed: no drag at all
    drags.clear();
    allow = false;
    drag(onLabel(_items["a2"]), onLabel(_items["c"]));
    want = {"begin a2"};
    EXPECT_EQ(drags, want);
}

TEST_F(RowTreeCtrlTest, APaintOfAHundredThousandRowsAsksOnlyForTheRowsOnTheScreen)
{
    wxTreeItemId root = _tree->AddRoot("many");
    wxTreeItemId last;
    for (int i = 0; i < 100000; ++i)
        last = _tree->AppendItem(root, "row " + std::to_string(i));
    _tree->Expand(root);
    pump(100);
    wxRect row;
    ASSERT_TRUE(_tree->GetBoundingRect(root, row));
    const size_t onScreen = static_cast<size_t>(_tree->GetClientSize().y / row.height + 2);
    ASSERT_GT(onScreen, 5u);

    paintOnce();
    EXPECT_GT(_tree->getTextsAsked(), 5u) << "the rows on the screen were painted";
    EXPECT_LE(_tree->getTextsAsked(), onScreen) << "no row off the screen was asked for";

    // at the far end, the same
    _tree->EnsureVisible(last);
    pump(100);
    paintOnce();
    EXPECT_GT(_tree->getTextsAsked(), 5u);
    EXPECT_LE(_tree->getTextsAsked(), onScreen);
    ASSERT_TRUE(_tree->GetBoundingRect(last, row));
    EXPECT_GE(row.y, 0);
    EXPECT_LE(row.GetBottom(), _tree->GetClientSize().y) << "the last row is on the screen";
    EXPECT_EQ(_tree->GetCount(), 100001u);
}
