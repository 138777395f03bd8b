#pragma once

#include "scenetree/RowTreeCtrl.h"

#include <vector>

namespace swtest {

/** Every item of the tree in tree order, open or not, scrolled into view or not. */
inline std::vector<wxTreeItemId> allItems(const RowTreeCtrl* tree)
{
    std::vector<wxTreeItemId> items;
    std::vector<wxTreeItemId> pending;
    if (tree->GetRootItem().IsOk())
        pending.push_back(tree->GetRootItem());
    while (!pending.empty())
    {
        wxTreeItemId item = pending.back();
        pending.pop_back();
        items.push_back(item);
        std::vector<wxTreeItemId> children;
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = tree->GetFirstChild(item, cookie); child.IsOk();
             child = tree->GetNextChild(item, cookie))
            children.push_back(child);
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
    return items;
}

} // namespace swtest
