/*
 * Builds the starting inputs of the fuzz targets in memory. seedsFor maps a target's name to one
 * builder, which returns named byte strings. Settings, viewpoints and animation paths go through
 * writers that take a file path, so those builders write to a temporary file, read it back and
 * remove it. Ini text goes through wxFileConfig, and the dialog and value row seeds are literal
 * bytes in the layout their entries decode. Failure raises no error here: it shows as a seed
 * without bytes or an empty list, for the caller to check.
 */
#include "FuzzSeeds.h"
#include "ZelManagers.h"

#include "dialogs/AnimationPathFile.h"

#include <zel/SettingsFile.h>

#include <osg/PolygonMode>

#include <wx/fileconf.h>
#include <wx/sstream.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

// Makes a fresh directory and returns the path of `name` inside it, without creating the file;
// empty when the directory cannot be made. The directory belongs to the caller, and readAndRemove
// clears it away together with the file.
std::string temporaryFile(const std::string& name)
{
    const char* tmp = std::getenv("TMPDIR");
    // mkdtemp overwrites the six X's in place, so it needs this writable copy. An unset or empty
    // TMPDIR falls back to /tmp, giving for example /tmp/swfuzz-seed-a1B2c3/settings.zel.
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/swfuzz-seed-XXXXXX";
    if (!mkdtemp(&pattern[0]))
        return std::string();
    return pattern + "/" + name;
}

// Takes only paths made by temporaryFile, since it deletes the parent directory as well.
std::string readAndRemove(const std::string& path)
{
    std::ifstream in(path.c_str(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    in.close();
    std::remove(path.c_str());
    // The directory can go only once it is empty, so the file is removed first. Cutting at the
    // last slash turns /tmp/swfuzz-seed-a1B2c3/view.path into /tmp/swfuzz-seed-a1B2c3.
    std::remove(path.substr(0, path.rfind('/')).c_str());
    return bytes.str();
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string readFile(const std::string& path)
{
    std::ifstream in(path.c_str(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

/** A settings or viewpoint file as the program writes it. */
std::string writtenSettings(const std::function<void(osgDB::Output&)>& write)
{
    std::string path = temporaryFile("settings.zel");
    if (path.empty() || !zel::writeSettingsFile(path, write))
        return std::string();
    return readAndRemove(path);
}

zel::Viewpoint viewpoint(const char* name, double x, bool useRotation, double distance)
{
    zel::Viewpoint v;
    v.name = name;
    v.position.set(x, 2.0, 3.0);
    // The angle is in radians, here about the z axis.
    v.rotation = osg::Quat(0.5, osg::Vec3d(0.0, 0.0, 1.0));
    v.useRotation = useRotation;
    v.distance = distance;
    return v;
}

/** Every setting away from its default, as the settings tests do. */
void changeEverything(swfuzz::ZelManagers& m)
{
    m.producer->setPolygonMode(GL_LINE);
    m.producer->setShadeModel(GL_FLAT);
    m.producer->setLightMode(1);
    m.producer->setFrameStatsMode(2);
    m.producer->setTexturing(false);
    m.producer->setBackfaceCulling(true);
    m.producer->setLighting(false);
    m.producer->setLightPosition(osg::Vec4(1.5f, -2.0f, 3.25f, 1.0f));
    m.producer->setLightDirection(osg::Vec3(0.0f, 1.0f, -1.0f));
    m.producer->setLODScale(2.5f);
    m.selection->setSelectable(false);
    m.selection->getSelectionDecorator()->setLineWidth(4.5f);
    m.selection->getSelectionDecorator()->setPolygonMode(GL_POINT);
    m.view->setPosition(osg::Vec3d(10.0, -20.0, 5.5));
    m.view->setDistance(12.5);
    m.view->setAutoAspect(false);
    m.view->setHorizontalFov(60.0);
    m.view->setNear(0.5);
    m.view->setFar(5000.0);
    m.view->setClipCalcMode(2);
    m.view->setClearColor(osg::Vec4(0.25f, 0.5f, 0.75f, 1.0f));
    m.view->setStereo(true);
    m.view->setStereoMode(3);
    m.view->setStereoHorizontalSeparation(12);
    m.view->getAnimationPathCtrlManip()->setLoopMode(0);
    // The quotes inside the name put their handling by writer and reader into the corpus.
    m.viewpoints->addViewpoint(viewpoint("front \"door\"", 1.0, false, 7.0));
    m.viewpoints->addViewpoint(viewpoint("top", -4.0, true, 0.5));
    // Relies on the manager holding at least two effects.
    m.postfx->getEffect(0)->setEnable(true);
    m.postfx->getEffect(1)->setEnable(true);
}

std::vector<swfuzz::Seed> settingsSeeds()
{
    swfuzz::ZelManagers defaults, changed;
    changeEverything(changed);
    // The inner lambda keeps a reference to the managers, so they must outlive it; writtenSettings
    // calls it before returning, while both locals are alive.
    auto all = [](const swfuzz::ZelManagers& m) { return [&m](osgDB::Output& out) { m.write(out); }; };
    return {{"defaults.zel", writtenSettings(all(defaults))},
            {"changed.zel", writtenSettings(all(changed))},
            {"view-only.zel", writtenSettings([&changed](osgDB::Output& out) { changed.view->write(out); })}};
}

std::vector<swfuzz::Seed> viewpointSeeds()
{
    swfuzz::ZelManagers m;
    // Must be written before the viewpoints below are added: the lambda refers to `m` itself, and
    // writtenSettings runs it at once, while the list is still empty.
    std::vector<swfuzz::Seed> seeds{
        {"empty.zel", writtenSettings([&m](osgDB::Output& out) { m.viewpoints->write(out); })}};
    m.viewpoints->addViewpoint(viewpoint("front \"door\"", 1.0, false, 7.0));
    m.viewpoints->addViewpoint(viewpoint("top", -4.0, true, 0.5));
    seeds.push_back({"two.zel", writtenSettings([&m](osgDB::Output& out) { m.viewpoints->write(out); })});
    return seeds;
}

std::vector<swfuzz::Seed> cameraSeeds(const std::string& sourceDir)
{
    // Only the first two seeds depend on the checkout; a file missing there becomes a seed with no
    // bytes. The third is spelled out here and has two cameras naming one render surface.
    std::string folder = sourceDir + "/outside/osgProducer/cfg/";
    return {{"one_window.cfg", readFile(folder + "one_window.cfg")},
            {"two_windows.cfg", readFile(folder + "two_windows.cfg")},
            {"shared_surface.cfg", "RenderSurface \"Shared\" { Screen 0; WindowRectangle 10 20 320 240; }\n"
                                   "Camera \"A\" { RenderSurface \"Shared\"; Lens { Ortho -1 1 -1 1 0.1 100; } }\n"
                                   "Camera \"B\" { RenderSurface \"Shared\"; Offset { Shear 0.5 0; }\n"
                                   "  ClearColor 0 0 0 1; }\n"}};
}

/** init.ini's text as wxFileConfig writes it. */
std::string iniText(const std::vector<std::pair<const char*, wxString>>& entries)
{
    wxFileConfig config(wxEmptyString, wxEmptyString, wxEmptyString, wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
    // The slashes in a key become groups: "/Scenewright/Shown" is written as Shown=1 under
    // [Scenewright], while "/file1" stays at the top, outside any group.
    for (const auto& entry : entries)
        config.Write(entry.first, entry.second);
    wxString text;
    wxStringOutputStream stream(&text);
    config.Save(stream);
    return std::string(text.utf8_str());
}

std::vector<swfuzz::Seed> displaySeeds()
{
    return {{"display.ini", iniText({{"/wxZelDisplayDialog/UseConfigFile", "1"},
                                     {"/wxZelDisplayDialog/ConfigFilename", "/home/user/two windows.cfg"},
                                     {"/wxZelDisplayDialog/Stereo", "0"},
                                     {"/wxZelDisplayDialog/StereoMode", "HORIZONTAL_SPLIT"},
                                     {"/wxZelDisplayDialog/DisplayType", "POWERWALL"},
                                     {"/wxZelDisplayDialog/DoubleBuffer", "1"},
                                     {"/wxZelDisplayDialog/RGB", "1"},
                                     {"/wxZelDisplayDialog/DepthBuffer", "0"},
                                     {"/wxZelDisplayDialog/NumAlphaBits", "8"},
                                     {"/wxZelDisplayDialog/NumAccumBits", "16"},
                                     {"/wxZelDisplayDialog/NumStencilBits", "8"}})}};
}

std::vector<swfuzz::Seed> initSeeds()
{
    // The init_ini entry also reloads the display dialog from the same configuration, so the
    // display keys serve as a seed here too.
    std::vector<swfuzz::Seed> seeds = displaySeeds();
    seeds.push_back({"layout.ini", iniText({{"/Scenewright/FrameSize", "664,8,352,752"},
                                            {"/Scenewright/Shown", "1"},
                                            {"/Scenewright/Maximized", "0"},
                                            {"/Scenewright/SplitterPos", "220"},
                                            {"/wxZelViewDialog/FrameSize", "100,120,300,400"},
                                            {"/wxZelViewDialog/Shown", "1"},
                                            {"/DefalutSettings", "defaults.zel"},
                                            {"/file1", "/home/user/cow.osg"},
                                            {"/file2", "/home/user/spaceship.osgt"}})});
    // Has no FrameSize, so geometry is restored with that key absent.
    seeds.push_back({"maximized.ini", iniText({{"/Scenewright/Maximized", "1"},
                                               {"/Scenewright/Shown", "1"},
                                               {"/wxZelViewDialog/Shown", "0"}})});
    return seeds;
}

std::vector<swfuzz::Seed> pathSeeds()
{
    osg::ref_ptr<osg::AnimationPath> path = new osg::AnimationPath;
    // The three points give a position alone, then a rotation as well, then a scale too; what a
    // point leaves out stays at identity rotation and unit scale.
    path->insert(0.0, osg::AnimationPath::ControlPoint(osg::Vec3d(0, 0, 0)));
    path->insert(1.5, osg::AnimationPath::ControlPoint(osg::Vec3d(10, 0, 2), osg::Quat(0.3, osg::Vec3d(0, 0, 1))));
    path->insert(4.0, osg::AnimationPath::ControlPoint(osg::Vec3d(10, 5, 2), osg::Quat(1.2, osg::Vec3d(1, 0, 0)),
                                                       osg::Vec3d(2, 2, 2)));
    std::string file = temporaryFile("view.path");
    // Failure gives no seed at all rather than an empty one.
    if (file.empty() || !AnimationPathFile::write(wxString::FromUTF8(file.c_str()), *path))
        return {};
    return {{"three.path", readAndRemove(file)}};
}

// The lines follow the field order of the matrix_dialog entry. The raw page takes 16 numbers row
// by row, so this seed has 1, 2, 3 on the diagonal and 4, 5, 6 in the last row; ortho and frustum
// go left, right, top, bottom, near, far. The page byte is built by count because a literal
// starting with a NUL would convert to an empty string.
std::vector<swfuzz::Seed> matrixSeeds()
{
    // a page number byte, then the page's fields one per line
    return {{"raw", std::string(1, '\0') + "1\n0\n0\n0\n0\n2\n0\n0\n0\n0\n3\n0\n4\n5\n6\n1\n"},
            {"euler", std::string(1, '\1') + "1\n2\n3\n30\n-45\n10\n1\n2\n0.5\n"},
            {"lookat", std::string(1, '\2') + "0\n-10\n0\n0\n0\n0\n0\n0\n1\n"},
            {"ortho", std::string(1, '\3') + "-1\n1\n1\n-1\n0.1\n100\n"},
            {"frustum", std::string(1, '\4') + "-1\n1\n0.75\n-0.75\n1\n1000\n"},
            {"perspective", std::string(1, '\5') + "30\n1.333\n1\n10000\n"}};
}

// Row bytes index the value_rows entry's list of kinds, so inserting a kind there shifts them: 5
// is OsgVec3, 0x10 OsgQuat, 0x1b OsgTextString. Component numbers start at 1, so "\6\2" types 200,
// beyond a signed byte, into the second component of OsgVec3b. The explicit length 2 keeps the NUL
// bytes, and the last literal is split so that the "e" is not read as part of the hex escape.
std::vector<swfuzz::Seed> valueRowSeeds()
{
    // the row (by position), 0 for the row's own text or the component's
    // number, then the text
    return {{"vec3", std::string("\5\0", 2) + "1; 2.5; -3"},
            {"vec3b-component", std::string("\6\2", 2) + "200"},
            {"quat", std::string("\x10\0", 2) + "0; 0; 0.7071; 0.7071"},
            {"matrix", std::string("\x11\0", 2) + "1; 0; 0; 0; 0; 1; 0; 0; 0; 0; 1; 0; 5; 6; 7; 1"},
            {"box", std::string("\x15\0", 2) + "-1; -2; -3; 1; 2; 3"},
            {"range-component", std::string("\x1a\3", 2) + "1e3"},
            {"text", std::string("\x1b\0", 2) + "Gr\xc3\xbc\xc3\x9f" "e"}};
}

std::vector<swfuzz::Seed> dialogFieldSeeds()
{
    // the dialog (view, producer, selection, post effects, view animation,
    // display), the field by position, then the text
    std::vector<swfuzz::Seed> seeds;
    // Indexed by field, so it needs as many texts as the inner loop has fields. Dialog 2, field 4
    // gives seed "d2f4": bytes 2 and 4, then "12abc".
    const char* const texts[] = {"45", "0.5", "-3", "1e3", "12abc"};
    for (int dialog = 0; dialog < 6; ++dialog)
        for (int field = 0; field < 5; ++field)
            seeds.push_back({"d" + std::to_string(dialog) + "f" + std::to_string(field),
                             std::string{static_cast<char>(dialog), static_cast<char>(field)} + texts[field]});
    return seeds;
}

} // namespace

// The names also serve as folder names and as test name suffixes, so they must keep to letters,
// digits and underscores. A new name needs a branch in seedsFor and an entry in the regression
// test's table.
const std::vector<std::string>& swfuzz::targetNames()
{
    static const std::vector<std::string> names{"settings",     "viewpoints",    "camera_config",
                                                "camera_config_plugin", "display_settings", "animation_path",
                                                "init_ini",     "matrix_dialog", "value_rows", "dialog_fields"};
    return names;
}

std::vector<swfuzz::Seed> swfuzz::seedsFor(const std::string& target, const std::string& sourceDir)
{
    if (target == "settings")
        return settingsSeeds();
    if (target == "viewpoints")
        return viewpointSeeds();
    // Both camera targets start from the same configuration files.
    if (target == "camera_config" || target == "camera_config_plugin")
        return cameraSeeds(sourceDir);
    if (target == "display_settings")
        return displaySeeds();
    if (target == "animation_path")
        return pathSeeds();
    if (target == "init_ini")
        return initSeeds();
    if (target == "matrix_dialog")
        return matrixSeeds();
    if (target == "value_rows")
        return valueRowSeeds();
    if (target == "dialog_fields")
        return dialogFieldSeeds();
    // An unknown name is no error here; the regression test fails on the empty list.
    return {};
}
