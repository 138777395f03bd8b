#pragma once

#include <osg/Referenced>

namespace osg {
class Group;
class Node;
}

/** What one scene object may hold of another, and taking it out: a group's
 *  child, a node's state set, a state set's attribute, a texture's image. */
namespace ownership {

/** Whether `owner` is an object `object` can be taken from. */
bool canTake(osg::Referenced* owner, osg::Referenced* object);

/** Takes `object` from `owner`; the `occurrence`-th reference for a group
 *  that holds a node more than once. False when the owner does not hold it. */
bool take(osg::Referenced* owner, osg::Referenced* object, unsigned int occurrence);

/** The index of the `occurrence`-th reference to `node` among the group's
 *  children; the number of children when there is none. */
unsigned int childIndex(const osg::Group* group, const osg::Node* node, unsigned int occurrence);

} // namespace ownership
