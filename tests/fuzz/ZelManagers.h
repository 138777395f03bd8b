#pragma once

// The five managers and the two post effects as the program sets them up,
// but new ones for every input: the library's singletons would carry one
// input's state into the next and make a finding impossible to replay.

#include <zel/FaderEffect.h>
#include <zel/MotionBlurEffect.h>
#include <zel/PostFXManager.h>
#include <zel/ProducerManager.h>
#include <zel/SelectionManager.h>
#include <zel/ViewManager.h>
#include <zel/ViewpointManager.h>

#include <osgDB/Input>
#include <osgDB/Output>

namespace swfuzz {

// the constructors are the library's own, for its singletons
struct FreshProducer : zel::ProducerManager {};
struct FreshSelection : zel::SelectionManager {};
struct FreshView : zel::ViewManager {};
struct FreshViewpoints : zel::ViewpointManager {};
struct FreshPostFX : zel::PostFXManager {};

struct ZelManagers
{
    osg::ref_ptr<FreshProducer> producer = new FreshProducer;
    osg::ref_ptr<FreshSelection> selection = new FreshSelection;
    osg::ref_ptr<FreshView> view = new FreshView;
    osg::ref_ptr<FreshViewpoints> viewpoints = new FreshViewpoints;
    osg::ref_ptr<FreshPostFX> postfx = new FreshPostFX;

    ZelManagers()
    {
        // the order of the program's start: blur first, then the fader
        postfx->addEffect(new zel::MotionBlurEffect);
        postfx->addEffect(new zel::FaderEffect);
    }

    /** The program's reading of a settings file: each field is offered to
     *  each manager in turn; what none takes is skipped. */
    void read(osgDB::Input& input, bool startup)
    {
        while (!input.eof())
        {
            if (producer->read(input) || selection->read(input) || view->read(input, startup) ||
                viewpoints->read(input) || postfx->read(input))
                continue;
            input.advanceOverCurrentFieldOrBlock();
        }
    }

    /** The program's writing of a settings file. */
    void write(osgDB::Output& output) const
    {
        producer->write(output);
        selection->write(output);
        view->write(output);
        viewpoints->write(output);
        postfx->write(output);
    }
};

} // namespace swfuzz
