// The tree as the user sees it on the screen: every item's kind picture is
// painted on its own row, and an item never painted still answers for its
// rectangle with its label measured.
#include "scenetree/wxOsgTreeCtrl.h"
#include "support/XWindow.h"

#include <osg/Geode>
#include <osg/Geometry>
#include <osg/Group>
#include <osg/MatrixTransform>

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include <unistd.h>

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

class TreePaintTest : public testing::Test
{
protected:
    void SetUp() override
    {
        _frame = new wxFrame(nullptr, wxID_ANY, "tree paint", wxPoint(0, 0), wxSize(300, 400));
        _tree = new wxOsgTreeCtrl(_frame, wxID_ANY);
        _frame->Show();
        pump(100);
    }

    void TearDown() override { _frame->Destroy(); }

    /** The frame's window as the display shows it; empty when not found. */
    XImage framePicture()
    {
        XDisplay display;
        if (!display.valid())
            return XImage();
        XWindowInfo window = display.waitForWindow(getpid(), "tree paint", true, 5000);
        return window.id ? display.capture(window.id) : XImage();
    }

    /** Pixels near `colour` in the row of `item`, on the screen. */
    size_t colourInRow(const XImage& picture, const wxTreeItemId& item, const wxColour& colour)
    {
        wxRect row;
        if (!_tree->GetBoundingRect(item, row))
            return 0;
        wxPoint origin = _tree->ClientToScreen(row.GetTopLeft()) - _frame->GetScreenPosition();
        size_t count = 0;
        for (int y = std::max(0, origin.y); y < std::min(picture.height, origin.y + row.height); ++y)
            for (int x = std::max(0, origin.x); x < std::min(picture.width, origin.x + row.width); ++x)
            {
                const unsigned char* p = picture.at(x, y);
                if (std::abs(p[0] - colour.Red()) + std::abs(p[1] - colour.Green()) + std::abs(p[2] - colour.Blue()) < 12)
                    ++count;
            }
        return count;
    }

    wxFrame* _frame = nullptr;
    wxOsgTreeCtrl* _tree = nullptr;
};

} // namespace

TEST_F(TreePaintTest, EveryItemShowsItsKindPictureOnItsOwnRow)
{
    osg::ref_ptr<osg::Group> root = new osg::Group;
    osg::ref_ptr<osg::Geode> geode = new osg::Geode;
    geode->addDrawable(new osg::Geometry);
    root->addChild(geode.get());
    _tree->buildTree(root.get());
    pump(300);

    XImage picture = framePicture();
    ASSERT_GT(picture.width, 0) << "the frame's window was not found on the display";

    wxTreeItemIdValue cookie;
    wxTreeItemId groupItem = _tree->GetRootItem();
    wxTreeItemId geodeItem = _tree->GetFirstChild(groupItem, cookie);
    wxTreeItemId geometryItem = _tree->GetFirstChild(geodeItem, cookie);
    ASSERT_TRUE(geometryItem.IsOk());
    // the inner colours of the pictures: group, geode, drawable
    EXPECT_GT(colourInRow(picture, groupItem, wxColour("#FFFFCC")), 20u);
    EXPECT_GT(colourInRow(picture, geodeItem, wxColour("#CCFFFF")), 20u);
    EXPECT_GT(colourInRow(picture, geometryItem, wxColour("#99CCFF")), 20u);
    EXPECT_EQ(colourInRow(picture, geodeItem, wxColour("#FFFFCC")), 0u) << "the group's picture on the geode's row";
}

TEST_F(TreePaintTest, AnItemNeverPaintedAnswersWithItsMeasuredLabel)
{
    osg::ref_ptr<osg::Group> root = new osg::Group;
    for (int i = 0; i < 2000; ++i)
        root->addChild(new osg::MatrixTransform);
    osg::ref_ptr<osg::Group> nearly = new osg::Group;
    nearly->setName("nearly");
    root->addChild(nearly.get());
    osg::ref_ptr<osg::Group> last = new osg::Group;
    last->setName("last");
    root->addChild(last.get());
    _tree->buildTree(root.get());
    pump(200);

    wxTreeItemId lastItem = _tree->GetLastChild(_tree->GetRootItem());
    wxTreeItemId nearlyItem = _tree->GetPrevSibling(lastItem);
    ASSERT_EQ(_tree->GetItemText(lastItem), "Group : last");
    ASSERT_EQ(_tree->GetItemText(nearlyItem), "Group : nearly");
    wxClientDC dc(_tree);
    dc.SetFont(_tree->GetFont());

    // scrolled to, not yet painted: the rectangle of its label is measured
    _tree->ScrollTo(lastItem);
    wxRect label;
    ASSERT_TRUE(_tree->GetBoundingRect(lastItem, label, true));
    // the generic tree's label rectangle: the text and two pixels
    EXPECT_EQ(label.width, dc.GetTextExtent("Group : last").x + 2);

    // a hit near the end of the label of the row above, never painted either
    wxPoint end(label.x + dc.GetTextExtent("Group : nearly").x - 3, label.y - label.height / 2);
    int flags = 0;
    EXPECT_EQ(_tree->HitTest(end, flags), nearlyItem);
    EXPECT_TRUE(flags & wxTREE_HITTEST_ONITEMLABEL);
}

TEST_F(TreePaintTest, AfterScrollingAndChoosingEveryRowOnTheScreenShowsItsOwnItem)
{
    // rows of three kinds in turn: group, geode, geometry, group, ...
    osg::ref_ptr<osg::Group> root = new osg::Group;
    for (int i = 0; i < 600; ++i)
    {
        osg::ref_ptr<osg::Group> group = new osg::Group;
        osg::ref_ptr<osg::Geode> geode = new osg::Geode;
        geode->addDrawable(new osg::Geometry);
        group->addChild(geode.get());
        root->addChild(group.get());
    }
    _tree->buildTree(root.get());
    pump(200);

    std::vector<wxTreeItemId> groups;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId item = _tree->GetFirstChild(_tree->GetRootItem(), cookie); item.IsOk();
         item = _tree->GetNextSibling(item))
        groups.push_back(item);
    ASSERT_EQ(groups.size(), 600u);
    auto childOf = [&](const wxTreeItemId& item) {
        wxTreeItemIdValue c;
        return _tree->GetFirstChild(item, c);
    };

    // to the middle, then a few rows further, then other items chosen, then
    // the top of the screen within the row of a group
    _tree->ScrollTo(groups[300]);
    pump(150);
    _tree->ScrollTo(childOf(childOf(groups[320])));
    pump(150);
    _tree->SelectItem(groups[310]);
    pump(150);
    _tree->SelectItem(childOf(groups[312]));
    pump(150);
    // and the top of the screen within a group's own row, its other rows below
    int unitX = 0, unitY = 0, startX = 0, startY = 0;
    _tree->GetScrollPixelsPerUnit(&unitX, &unitY);
    _tree->GetViewStart(&startX, &startY);
    ASSERT_GT(unitY, 0);
    wxRect groupRow;
    ASSERT_TRUE(_tree->GetBoundingRect(groups[316], groupRow));
    const int groupTop = groupRow.y + startY * unitY;
    _tree->Scroll(0, groupTop / unitY + 1);
    pump(300);
    ASSERT_TRUE(_tree->GetBoundingRect(groups[316], groupRow));
    ASSERT_LT(groupRow.y, 0) << "the group's row begins above the screen";
    ASSERT_GT(groupRow.GetBottom(), 0) << "and ends on it";

    XImage picture = framePicture();
    ASSERT_GT(picture.width, 0) << "the frame's window was not found on the display";

    // every row wholly on the screen shows its own kind's picture, and not
    // the picture of the kind of the row above or below
    const wxColour groupColour("#FFFFCC"), geodeColour("#CCFFFF"), drawableColour("#99CCFF");
    const int height = _tree->GetClientSize().y;
    int rowsChecked = 0;
    for (const wxTreeItemId& group : groups)
    {
        const wxTreeItemId geode = childOf(group);
        const wxTreeItemId geometry = childOf(geode);
        const std::pair<wxTreeItemId, wxColour> rows[] = {
            {group, groupColour}, {geode, geodeColour}, {geometry, drawableColour}};
        for (const auto& row : rows)
        {
            wxRect rect;
            if (!_tree->GetBoundingRect(row.first, rect) || rect.y < 0 || rect.GetBottom() >= height)
                continue;
            ++rowsChecked;
            EXPECT_GT(colourInRow(picture, row.first, row.second), 20u)
                << "row of " << _tree->GetItemText(row.first) << " at y " << rect.y;
            for (const wxColour& other : {groupColour, geodeColour, drawableColour})
            {
                if (other != row.second)
                {
                    EXPECT_EQ(colourInRow(picture, row.first, other), 0u)
                        << "another kind's picture on the row of " << _tree->GetItemText(row.first) << " at y "
                        << rect.y;
                }
            }
        }
    }
    EXPECT_GT(rowsChecked, 10) << "the screen shows more than ten rows";
}
