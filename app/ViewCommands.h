#pragma once

class Scenewright;
class wxCommandEvent;
class wxUpdateUIEvent;

/** The View and Viewpoint menus: the camera manipulator, stored views, View
 *  All, Find, and the named viewpoints with their files. */
class ViewCommands
{
public:
    explicit ViewCommands(Scenewright& frame);

    /** The View menu's manipulators, as the view manager lists them. */
    void rebuildManipulatorMenu();
    /** The Viewpoint menu's viewpoints, as the viewpoint manager keeps them. */
    void rebuildViewpointMenu();

private:
    void onManipulator(wxCommandEvent& event);
    void onManipulatorUpdateUI(wxUpdateUIEvent& event);
    void onStoreView(wxCommandEvent& event);
    void onRestoreView(wxCommandEvent& event);
    void onViewAll(wxCommandEvent& event);
    void onFind(wxCommandEvent& event);
    void onViewpointAdd(wxCommandEvent& event);
    void onViewpointRemove(wxCommandEvent& event);
    void onViewpointLoad(wxCommandEvent& event);
    void onViewpointSave(wxCommandEvent& event);
    void onViewpoint(wxCommandEvent& event);

    Scenewright& _frame;
};
