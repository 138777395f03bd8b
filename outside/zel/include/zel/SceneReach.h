#pragma once

// Whether an object belongs to the scene the user edits, found by walking up
// through parents: the selection and the editing rules must never act on
// what the managers draw beside the scene (the selection highlight) or on
// objects that the scene no longer holds.

#include <osg/Node>

namespace zel {
namespace reach {

/** True when `object` lies under `root`: a node (or drawable) from which
 *  `root` is reached going up through its parents, a state set used by such
 *  a node, or a state attribute of such a state set. Every parent is walked
 *  once, so a graph that shares sub graphs costs no more than its size. */
bool isUnder(const osg::Referenced* object, const osg::Node* root);

/** One path from `root` down to `node` (both included); false, and `path`
 *  empty, when `node` does not lie under `root`. */
bool pathFrom(const osg::Node* root, osg::Node* node, osg::NodePath& path);

} // namespace reach
} // namespace zel
