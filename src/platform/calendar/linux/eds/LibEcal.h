#pragma once

// libecal and libedataserver, whose GLib headers name a struct member "signals": Qt's keyword
// macro of that name is set aside while they are read.
#pragma push_macro("signals")
#undef signals
#include <libecal/libecal.h>
#include <libedataserver/libedataserver.h>
#pragma pop_macro("signals")
