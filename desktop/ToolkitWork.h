#pragma once

/** Whether the toolkit has anything waiting besides its idle work: input,
 *  a repaint, a timer due, a posted event. The application's own Pending()
 *  counts only the display's input, so a loop that ran until it said yes
 *  would hold back every repaint and timer. */
bool toolkitHasWork();
