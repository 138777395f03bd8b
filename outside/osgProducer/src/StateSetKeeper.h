#pragma once

#include <osg/StateSet>
#include <osg/ref_ptr>

namespace osgProducer {

/** Keeps a state set as it is across a change that must not touch it. Every
 *  renderer osgViewer makes writes its scene view's lighting defaults
 *  (lighting on, a light model of its own) into the master camera's state
 *  set, which all eyes draw with: without this, switching stereo on would
 *  light a scene the user turned lighting off for. The viewport stays as
 *  the change leaves it: it belongs to the camera, not to the drawing. */
class StateSetKeeper
{
public:
    explicit StateSetKeeper(osg::StateSet* state)
        : _state(state), _modes(state->getModeList()), _attributes(state->getAttributeList())
    {
    }

    void restore() const
    {
        const osg::StateSet::ModeList modes = _state->getModeList();
        for (const auto& mode : modes)
            if (_modes.find(mode.first) == _modes.end())
                _state->removeMode(mode.first);
        for (const auto& mode : _modes)
            if (_state->getMode(mode.first) != mode.second)
                _state->setMode(mode.first, mode.second);

        const osg::StateSet::AttributeList attributes = _state->getAttributeList();
        for (const auto& attribute : attributes)
            if (kept(attribute.first.first) && _attributes.find(attribute.first) == _attributes.end())
                _state->removeAttribute(attribute.first.first, attribute.first.second);
        for (const auto& attribute : _attributes)
        {
            if (!kept(attribute.first.first))
                continue;
            const osg::StateSet::RefAttributePair* now =
                _state->getAttributePair(attribute.first.first, attribute.first.second);
            if (!now || now->first != attribute.second.first || now->second != attribute.second.second)
                _state->setAttribute(attribute.second.first.get(), attribute.second.second);
        }
    }

private:
    static bool kept(osg::StateAttribute::Type type) { return type != osg::StateAttribute::VIEWPORT; }

    osg::ref_ptr<osg::StateSet> _state;
    osg::StateSet::ModeList _modes;
    osg::StateSet::AttributeList _attributes;
};

} // namespace osgProducer
