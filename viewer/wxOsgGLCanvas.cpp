/*
 * Turns the toolkit's window events into entries of the graphics window's event queue, and owns
 * the GL context that the graphics window reaches through makeCurrent(). Key and button handlers
 * set the queue's modifier mask before posting, so that the posted event carries it. Painting
 * draws nothing itself but asks for a redraw. The pixel format is chosen from OSG's shared display
 * settings while the base class is being constructed, so those settings must be complete before a
 * canvas is made.
 */
#include "viewer/wxOsgGLCanvas.h"

#include "viewer/wxOsgGraphicsWindow.h"

#include <osg/DisplaySettings>
#include <osgGA/GUIEventAdapter>

#include <wx/dcclient.h>
#include <wx/image.h>

#include <cctype>

wxBEGIN_EVENT_TABLE(wxOsgGLCanvas, wxGLCanvas)
    EVT_PAINT(wxOsgGLCanvas::onPaint)
    EVT_SIZE(wxOsgGLCanvas::onSize)
    EVT_ERASE_BACKGROUND(wxOsgGLCanvas::onEraseBackground)
    EVT_KEY_DOWN(wxOsgGLCanvas::onKeyDown)
    EVT_KEY_UP(wxOsgGLCanvas::onKeyUp)
    EVT_ENTER_WINDOW(wxOsgGLCanvas::onMouseEnter)
    EVT_LEFT_DOWN(wxOsgGLCanvas::onMouseDown)
    EVT_MIDDLE_DOWN(wxOsgGLCanvas::onMouseDown)
    EVT_RIGHT_DOWN(wxOsgGLCanvas::onMouseDown)
    EVT_LEFT_UP(wxOsgGLCanvas::onMouseUp)
    EVT_MIDDLE_UP(wxOsgGLCanvas::onMouseUp)
    EVT_RIGHT_UP(wxOsgGLCanvas::onMouseUp)
    EVT_LEFT_DCLICK(wxOsgGLCanvas::onMouseDoubleClick)
    EVT_MIDDLE_DCLICK(wxOsgGLCanvas::onMouseDoubleClick)
    EVT_RIGHT_DCLICK(wxOsgGLCanvas::onMouseDoubleClick)
    EVT_MOTION(wxOsgGLCanvas::onMouseMotion)
    EVT_MOUSEWHEEL(wxOsgGLCanvas::onMouseWheel)
wxEND_EVENT_TABLE()

namespace {

/** The pixel format OSG's display settings ask for. */
wxGLAttributes requestedAttributes()
{
    const osg::DisplaySettings* settings = osg::DisplaySettings::instance().get();
    wxGLAttributes attributes;
    attributes.PlatformDefaults().RGBA();
    if (settings->getDoubleBuffer())
        attributes.DoubleBuffer();
    if (settings->getDepthBuffer())
        attributes.Depth(24);
    attributes.MinRGBA(8, 8, 8, static_cast<int>(settings->getMinimumNumAlphaBits()));
    if (settings->getMinimumNumStencilBits() > 0)
        attributes.Stencil(static_cast<int>(settings->getMinimumNumStencilBits()));
    // The red count alone decides whether an accumulation buffer is requested; the other three
    // only go along with it.
    if (settings->getMinimumNumAccumRedBits() > 0)
        attributes.MinAcumRGBA(static_cast<int>(settings->getMinimumNumAccumRedBits()),
                               static_cast<int>(settings->getMinimumNumAccumGreenBits()),
                               static_cast<int>(settings->getMinimumNumAccumBlueBits()),
                               static_cast<int>(settings->getMinimumNumAccumAlphaBits()));
    // Quad-buffered stereo needs a stereo visual, while modes such as anaglyphic draw into an
    // ordinary one.
    if (settings->getStereo() && settings->getStereoMode() == osg::DisplaySettings::QUAD_BUFFER)
        attributes.Stereo();
    attributes.EndList();
    // The list must be ended before it can be tested. The fallback drops the requests together: if
    // only the stencil size is unsupported, the requested alpha and accumulation bits go too.
    if (wxGLCanvas::IsDisplaySupported(attributes))
        return attributes;
    wxGLAttributes fallback;
    fallback.Defaults().EndList();
    return fallback;
}

// Built afresh from each event, so a modifier released while another window had the focus does not
// stay set. Shift and Control together give MODKEY_SHIFT | MODKEY_CTRL.
int modifierMask(const wxKeyboardState& state)
{
    int mask = 0;
    if (state.ShiftDown())
        mask |= osgGA::GUIEventAdapter::MODKEY_SHIFT;
    if (state.ControlDown())
        mask |= osgGA::GUIEventAdapter::MODKEY_CTRL;
    if (state.AltDown())
        mask |= osgGA::GUIEventAdapter::MODKEY_ALT;
    return mask;
}

/** OSG's symbol of a key that is not a character, or 0. */
int specialKey(int code)
{
    using K = osgGA::GUIEventAdapter;
    switch (code)
    {
    case WXK_ESCAPE: return K::KEY_Escape;
    case WXK_RETURN: return K::KEY_Return;
    case WXK_TAB: return K::KEY_Tab;
    case WXK_BACK: return K::KEY_BackSpace;
    case WXK_DELETE: return K::KEY_Delete;
    case WXK_INSERT: return K::KEY_Insert;
    case WXK_HOME: return K::KEY_Home;
    case WXK_END: return K::KEY_End;
    case WXK_PAGEUP: return K::KEY_Page_Up;
    case WXK_PAGEDOWN: return K::KEY_Page_Down;
    case WXK_LEFT: return K::KEY_Left;
    case WXK_RIGHT: return K::KEY_Right;
    case WXK_UP: return K::KEY_Up;
    case WXK_DOWN: return K::KEY_Down;
    // The toolkit has one code for both keys of a pair, so the left symbol stands for either side.
    case WXK_SHIFT: return K::KEY_Shift_L;
    case WXK_CONTROL: return K::KEY_Control_L;
    case WXK_ALT: return K::KEY_Alt_L;
    case WXK_SPACE: return K::KEY_Space;
    default: break;
    }
    // Both libraries number these keys consecutively, so the offset carries over: WXK_F3 is 2 past
    // WXK_F1 and gives KEY_F1 + 2, which is KEY_F3. The keypad digits below work the same way.
    if (code >= WXK_F1 && code <= WXK_F12)
        return K::KEY_F1 + (code - WXK_F1);
    if (code >= WXK_NUMPAD0 && code <= WXK_NUMPAD9)
        return K::KEY_KP_0 + (code - WXK_NUMPAD0);
    return 0;
}

/** The character a key stands for, case by the shift key. */
int characterKey(const wxKeyEvent& event)
{
    wxChar unicode = event.GetUnicodeKey();
    if (unicode == WXK_NONE)
        return 0;
    int key = static_cast<int>(unicode);
    // Key events report letters in upper case whatever the shift state: the A key gives 97 ('a')
    // alone and 65 ('A') with Shift. The limit of 128 keeps the argument in the range std::isalpha
    // accepts; other characters pass unchanged.
    if (key < 128 && std::isalpha(key))
        key = event.ShiftDown() ? std::toupper(key) : std::tolower(key);
    return key;
}

/** wx counts buttons left 1, middle 2, right 3, as OSG does. */
int button(const wxMouseEvent& event)
{
    // An event that names no button counts as the left one.
    return event.GetButton() == wxMOUSE_BTN_NONE ? 1 : event.GetButton();
}

} // namespace

// `parent` must not be null, since its client size is read for the canvas's first size.
wxOsgGLCanvas::wxOsgGLCanvas(wxWindow* parent, wxWindowID id)
    : wxGLCanvas(parent, requestedAttributes(), id, wxDefaultPosition, parent->GetClientSize(),
                 wxFULL_REPAINT_ON_RESIZE | wxWANTS_CHARS, "osgCanvas"),
      _oldCursor(*wxSTANDARD_CURSOR)
{
    _context.reset(new wxGLContext(this));
    // The canvas holds a counted reference and the graphics window only a weak one back, so there
    // is no ownership cycle and OSG may keep the graphics window longer than the canvas lives.
    _graphicsWindow = new wxOsgGraphicsWindow(this);
}

// Defined here, where wxOsgGraphicsWindow is a complete type, because releasing the ref_ptr needs
// its definition.
wxOsgGLCanvas::~wxOsgGLCanvas() = default;

bool wxOsgGLCanvas::makeCurrent()
{
    // A context can be bound only to a window that is really on the screen, which also requires
    // its parents to be shown.
    if (!IsShownOnScreen() || !_context || !_context->IsOK())
        return false;
    return _context->SetCurrent(*this);
}

void wxOsgGLCanvas::useCursor(bool cursorOn)
{
    if (cursorOn)
    {
        SetCursor(_oldCursor);
        return;
    }
    // Saved for the next call with true; without an earlier hide, that call sets the standard
    // cursor from the constructor.
    _oldCursor = GetCursor();
    SetCursor(wxCursor(wxCURSOR_BLANK));
}

// The wxPaintDC is created although nothing is drawn with it, because the toolkit requires one in
// a paint handler.
void wxOsgGLCanvas::onPaint(wxPaintEvent&)
{
    // the frame loop draws; the paint only asks it for a picture
    wxPaintDC dc(this);
    _graphicsWindow->requestRedraw();
}

void wxOsgGLCanvas::onSize(wxSizeEvent& event)
{
    wxSize size = GetClientSize();
    // A collapsed canvas of 300 x 0 is reported as 300 x 1, since OSG divides by these sizes when
    // it rescales the projection.
    int width = std::max(size.x, 1), height = std::max(size.y, 1);
    _graphicsWindow->getEventQueue()->windowResize(0, 0, width, height);
    // The queue tells the event handlers of the new size; this call updates the traits and the
    // cameras' viewports.
    _graphicsWindow->resized(0, 0, width, height);
    event.Skip();
}

void wxOsgGLCanvas::onEraseBackground(wxEraseEvent&)
{
    // nothing: the picture covers it, and erasing would flicker
}

void wxOsgGLCanvas::onKeyDown(wxKeyEvent& event)
{
    forwardKey(event, true);
}

void wxOsgGLCanvas::onKeyUp(wxKeyEvent& event)
{
    forwardKey(event, false);
}

void wxOsgGLCanvas::forwardKey(wxKeyEvent& event, bool pressed)
{
    osgGA::EventQueue* queue = _graphicsWindow->getEventQueue();
    queue->getCurrentEventState()->setModKeyMask(modifierMask(event));
    // Special keys are looked up first, so that Escape or Return gives OSG's symbol and not a
    // control character. Only a key with neither meaning is skipped on to the toolkit; the others
    // end here.
    int key = specialKey(event.GetKeyCode());
    if (!key)
        key = characterKey(event);
    if (!key)
        event.Skip();
    else if (pressed)
        queue->keyPress(key);
    else
        queue->keyRelease(key);
}

void wxOsgGLCanvas::onMouseEnter(wxMouseEvent&)
{
    // keys go to the view while the pointer is over it
    SetFocus();
}

void wxOsgGLCanvas::onMouseDown(wxMouseEvent& event)
{
    osgGA::EventQueue* queue = _graphicsWindow->getEventQueue();
    queue->getCurrentEventState()->setModKeyMask(modifierMask(event));
    queue->mouseButtonPress(event.GetX(), event.GetY(), button(event));
    SetFocus();
}

void wxOsgGLCanvas::onMouseUp(wxMouseEvent& event)
{
    osgGA::EventQueue* queue = _graphicsWindow->getEventQueue();
    queue->getCurrentEventState()->setModKeyMask(modifierMask(event));
    queue->mouseButtonRelease(event.GetX(), event.GetY(), button(event));
}

void wxOsgGLCanvas::onMouseDoubleClick(wxMouseEvent& event)
{
    osgGA::EventQueue* queue = _graphicsWindow->getEventQueue();
    queue->getCurrentEventState()->setModKeyMask(modifierMask(event));
    // The toolkit sends this event in place of the second press, so a double click reaches the
    // queue as press, release, double press, release.
    queue->mouseDoubleButtonPress(event.GetX(), event.GetY(), button(event));
}

void wxOsgGLCanvas::onMouseMotion(wxMouseEvent& event)
{
    // The queue remembers which buttons are down from press to release, and so tells a drag from a
    // plain move without being given a button.
    _graphicsWindow->getEventQueue()->mouseMotion(event.GetX(), event.GetY());
}

void wxOsgGLCanvas::onMouseWheel(wxMouseEvent& event)
{
    // Only the sign of the rotation counts: 120 and 240 each post a single SCROLL_UP.
    _graphicsWindow->getEventQueue()->mouseScroll(event.GetWheelRotation() > 0 ? osgGA::GUIEventAdapter::SCROLL_UP
                                                                               : osgGA::GUIEventAdapter::SCROLL_DOWN);
}
