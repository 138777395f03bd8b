#pragma once

// The five managers and the two post effects as the program sets them up,
// apart from the library's singletons. Making them is slow (the view's
// manipulators, the effects' cameras), so a target keeps one set and puts
// it back to its first state before every input with reset(): a settings
// file holds every value the managers keep, so reading the one they wrote
// when new undoes whatever the previous input changed, and a finding
// replays alone.

#include <zel/FaderEffect.h>
#include <zel/MotionBlurEffect.h>
#include <zel/PostFXManager.h>
#include <zel/ProducerManager.h>
#include <zel/SelectionManager.h>
#include <zel/ViewManager.h>
#include <zel/SettingsFile.h>
#include <zel/ViewpointManager.h>

#include <osgDB/Input>
#include <osgDB/Output>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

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

    /** Back to the state they had when new. */
    void reset()
    {
        static const std::string first = [this] { return writeText(); }();
        readText(first, false);
    }

    void readText(const std::string& text, bool startup)
    {
        std::istringstream stream(text);
        osgDB::Input input;
        input.attach(&stream);
        read(input, startup);
        input.detach();
    }

    /** The settings file they write (through a file: OSG's writer is one). */
    std::string writeText() const
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string folder = std::string(tmp && *tmp ? tmp : "/tmp") + "/swfuzz-zel-XXXXXX";
        if (!mkdtemp(&folder[0]))
            std::abort();
        std::string path = folder + "/settings.zel";
        if (!zel::writeSettingsFile(path, [this](osgDB::Output& output) { write(output); }))
            std::abort();
        std::ifstream file(path.c_str(), std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        file.close();
        std::remove(path.c_str());
        std::remove(folder.c_str());
        return text.str();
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
