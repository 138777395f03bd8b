#pragma once

class wxWindow;

/** Widens each control of a dialog whose layout width is narrower than what
 *  it shows with the fonts this desktop gives it, then lays the dialog out
 *  again at the size that makes. The layouts name widths in pixels chosen
 *  for smaller fonts; a number field is given room for the widest number the
 *  dialogs write ("%g": sign, six digits, exponent). */
void fitToText(wxWindow* dialog);
