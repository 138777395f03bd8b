#include "app/ScenewrightApp.h"

wxIMPLEMENT_APP(ScenewrightApp);
