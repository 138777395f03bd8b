#include "dialogs/wxOsgMessageDialog.h"

#include "dialogs/StreamNotifyHandler.h"
#include "resource/Resources.h"

#include <wx/combobox.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include <iostream>

wxBEGIN_EVENT_TABLE(wxOsgMessageDialog, wxDialog)
    EVT_COMBOBOX(XRCID("ID_MSG_LEVEL_COMBO"), wxOsgMessageDialog::onLevel)
    EVT_BUTTON(XRCID("ID_MSG_CLEAR_BUTTON"), wxOsgMessageDialog::onClear)
wxEND_EVENT_TABLE()

namespace {

/** The size the dialog opens with until the user gives it one: the layout's
 *  own minimum leaves the text field too small to read. */
const wxSize defaultSize(480, 320);

} // namespace

wxOsgMessageDialog::wxOsgMessageDialog(wxWindow* parent)
{
    registerEmbeddedResources();
    wxXmlResource::Get()->LoadDialog(this, parent, "Message");
    SetSize(defaultSize);
    _level = XRCCTRL(*this, "ID_MSG_LEVEL_COMBO", wxComboBox);
    if (_level)
    {
        // the entries are OSG's severities in order
        int level = static_cast<int>(osg::getNotifyLevel());
        if (level >= 0 && level < static_cast<int>(_level->GetCount()))
            _level->SetSelection(level);
    }
    _text = XRCCTRL(*this, "ID_MSG_TEXTCTRL", wxTextCtrl);
    if (_text)
        redirect();
}

wxOsgMessageDialog::~wxOsgMessageDialog()
{
    restore();
}

void wxOsgMessageDialog::redirect()
{
    std::cout.flush();
    std::cerr.flush();
    _coutRedirector.reset(new wxStreamToTextRedirector(_text, &std::cout));
    _cerrRedirector.reset(new wxStreamToTextRedirector(_text, &std::cerr));
    _previousNotifyHandler = osg::getNotifyHandler();
    _notifyHandler = new StreamNotifyHandler;
    osg::setNotifyHandler(_notifyHandler.get());
}

void wxOsgMessageDialog::restore()
{
    // only while OSG still writes through ours: a handler set later stays
    if (_notifyHandler.valid() && osg::getNotifyHandler() == _notifyHandler.get())
        osg::setNotifyHandler(_previousNotifyHandler.get());
    _notifyHandler = nullptr;
    _previousNotifyHandler = nullptr;
    _cerrRedirector.reset();
    _coutRedirector.reset();
}

void wxOsgMessageDialog::onLevel(wxCommandEvent&)
{
    int level = _level ? _level->GetSelection() : wxNOT_FOUND;
    if (level >= osg::ALWAYS && level <= osg::DEBUG_FP)
        osg::setNotifyLevel(static_cast<osg::NotifySeverity>(level));
}

void wxOsgMessageDialog::onClear(wxCommandEvent&)
{
    if (_text)
        _text->Clear();
}
