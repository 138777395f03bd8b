#include "Resources.h"

#include <wx/app.h>
#include <wx/mstream.h>
#include <wx/xml/xml.h>
#include <wx/xrc/xh_bmpbt.h>
#include <wx/xrc/xh_bttn.h>
#include <wx/xrc/xh_chckb.h>
#include <wx/xrc/xh_combo.h>
#include <wx/xrc/xh_dlg.h>
#include <wx/xrc/xh_listb.h>
#include <wx/xrc/xh_notbk.h>
#include <wx/xrc/xh_panel.h>
#include <wx/xrc/xh_sizer.h>
#include <wx/xrc/xh_slidr.h>
#include <wx/xrc/xh_spin.h>
#include <wx/xrc/xh_sttxt.h>
#include <wx/xrc/xh_text.h>
#include <wx/xrc/xmlres.h>

#include <cstddef>

extern const unsigned char wxOsgLayouts[];
extern const std::size_t wxOsgLayoutsSize;
extern const unsigned char wxZelLayouts[];
extern const std::size_t wxZelLayoutsSize;

namespace {

/** The handlers of the classes the layouts use, no more: all of the
 *  toolkit's (InitAllHandlers) hold their tables of style names, some
 *  600 kB. A class added to a layout needs its handler here. */
void initHandlers()
{
    static bool initialised = false;
    if (initialised)
        return;
    initialised = true;
    wxXmlResource* resources = wxXmlResource::Get();
    resources->AddHandler(new wxDialogXmlHandler);
    resources->AddHandler(new wxPanelXmlHandler);
    resources->AddHandler(new wxSizerXmlHandler);
    resources->AddHandler(new wxNotebookXmlHandler);
    resources->AddHandler(new wxStaticTextXmlHandler);
    resources->AddHandler(new wxTextCtrlXmlHandler);
    resources->AddHandler(new wxButtonXmlHandler);
    resources->AddHandler(new wxBitmapButtonXmlHandler);
    resources->AddHandler(new wxCheckBoxXmlHandler);
    resources->AddHandler(new wxComboBoxXmlHandler);
    resources->AddHandler(new wxListBoxXmlHandler);
    resources->AddHandler(new wxSpinCtrlXmlHandler);
    resources->AddHandler(new wxSliderXmlHandler);
}

/** One embedded layout file: parsed when a dialog of it is wanted, and let
 *  go once the turn of the event loop that wanted it is over. Parsed, a
 *  file's text is held as a tree of nodes (some 800 kB for both files)
 *  that no window needs once it is made; the dialogs made together (those
 *  of the Window menu, after the first paint) share one parse. */
class LayoutFile
{
public:
    LayoutFile(const char* name, const unsigned char* bytes, std::size_t size)
        : _name(name), _bytes(bytes), _size(size)
    {
    }

    void registerOnce()
    {
        if (_registered)
            return;
        initHandlers();
        wxMemoryInputStream stream(_bytes, _size);
        wxXmlDocument* document = new wxXmlDocument;
        if (!document->Load(stream) || !wxXmlResource::Get()->LoadDocument(document, _name))
        {
            delete document;
            return;
        }
        _registered = true;
        if (wxTheApp)
            wxTheApp->CallAfter([this]() { release(); });
    }

private:
    void release()
    {
        if (!_registered)
            return;
        wxXmlResource::Get()->Unload(_name);
        _registered = false;
    }

    const char* _name;
    const unsigned char* _bytes;
    std::size_t _size;
    bool _registered = false;
};

LayoutFile osgLayouts("wxOsg.xrc", wxOsgLayouts, wxOsgLayoutsSize);
LayoutFile zelLayouts("wxZel.xrc", wxZelLayouts, wxZelLayoutsSize);

} // namespace

void registerOsgLayouts()
{
    osgLayouts.registerOnce();
}

void registerZelLayouts()
{
    zelLayouts.registerOnce();
}

void registerEmbeddedResources()
{
    registerOsgLayouts();
    registerZelLayouts();
}
