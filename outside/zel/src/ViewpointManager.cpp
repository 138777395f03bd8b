/*
 * Keeps an ordered list of viewpoints in one shared manager and stores it as nested blocks, one
 * inner block per viewpoint inside an outer one. Writing and reading rely on the same block and
 * entry names, so a name changed on one side has to change on the other. A load fills a separate
 * list and swaps it in at the end, so it replaces the viewpoints held before instead of adding to
 * them.
 */
#include <zel/ViewpointManager.h>

#include "SettingsIO.h"

namespace zel {

ViewpointManager* ViewpointManager::instance()
{
    static osg::ref_ptr<ViewpointManager> manager = new ViewpointManager;
    return manager.get();
}

ViewpointManager::ViewpointManager() = default;
ViewpointManager::~ViewpointManager() = default;

Viewpoint* ViewpointManager::getViewpoint(unsigned int index)
{
    // The address points into the vector, so adding, removing or reading viewpoints can leave it
    // dangling; fetch it again after such a call. With three viewpoints, indices 0 to 2 give an
    // address and 3 gives null.
    return index < _viewpoints.size() ? &_viewpoints[index] : nullptr;
}

void ViewpointManager::addViewpoint(const Viewpoint& viewpoint) { _viewpoints.push_back(viewpoint); }

// Later viewpoints move down by one: after removing 1 of three, the former 2 answers to 1. An
// index past the end changes nothing.
void ViewpointManager::removeViewpoint(unsigned int index)
{
    if (index < _viewpoints.size())
        _viewpoints.erase(_viewpoints.begin() + index);
}

bool ViewpointManager::write(osgDB::Output& output) const
{
    settings::beginBlock(output, "ViewpointManager");
    for (const Viewpoint& viewpoint : _viewpoints)
    {
        settings::beginBlock(output, "Viewpoint");
        settings::writeString(output, "Name", viewpoint.name);
        settings::writeVec3(output, "Position", viewpoint.position);
        settings::writeBool(output, "UsePosition", viewpoint.usePosition);
        settings::writeQuat(output, "Rotation", viewpoint.rotation);
        settings::writeBool(output, "UseRotation", viewpoint.useRotation);
        settings::writeDouble(output, "Distance", viewpoint.distance);
        settings::writeBool(output, "UseDistance", viewpoint.useDistance);
        settings::endBlock(output);
    }
    settings::endBlock(output);
    return true;
}

namespace {

/** One "Viewpoint { ... }" block; entries missing keep the defaults. */
bool readViewpoint(osgDB::Input& input, Viewpoint& viewpoint)
{
    int entry = 0;
    if (!settings::enterBlock(input, "Viewpoint", entry))
        return false;
    while (settings::inBlock(input, entry))
    {
        double distance = 0.0;
        // The chain stops at the first reader that accepts the entry, so entries may come in any
        // order.
        if (settings::readString(input, "Name", viewpoint.name) ||
            settings::readVec3(input, "Position", viewpoint.position) ||
            settings::readBool(input, "UsePosition", viewpoint.usePosition) ||
            settings::readQuat(input, "Rotation", viewpoint.rotation) ||
            settings::readBool(input, "UseRotation", viewpoint.useRotation) ||
            settings::readBool(input, "UseDistance", viewpoint.useDistance))
            continue;
        if (settings::readDouble(input, "Distance", distance))
        {
            // Zero or a negative number is read but dropped, so the viewpoint keeps the distance
            // it had; the entry still counts as handled and does not reach skipEntry.
            if (distance > 0.0)
                viewpoint.distance = distance;
            continue;
        }
        settings::skipEntry(input);
    }
    settings::leaveBlock(input, entry);
    return true;
}

} // namespace

bool ViewpointManager::read(osgDB::Input& input)
{
    int entry = 0;
    if (!settings::enterBlock(input, "ViewpointManager", entry))
        return false;
    std::vector<Viewpoint> viewpoints;
    while (settings::inBlock(input, entry))
    {
        Viewpoint viewpoint;
        if (readViewpoint(input, viewpoint))
            viewpoints.push_back(viewpoint);
        else
            settings::skipEntry(input);
    }
    settings::leaveBlock(input, entry);
    // Swapped only after the whole block was read; the early return above leaves the current list
    // as it was.
    _viewpoints.swap(viewpoints);
    return true;
}

} // namespace zel
