// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// KV_EXPORT marks a function of the module's C boundary: in the WebAssembly
// build it is exported to the page (Emscripten keeps it and names it
// Module._kv_...), in the desktop's build of the same sources (the probe the
// tests compare with) it is an ordinary function.
#pragma once

#ifdef __EMSCRIPTEN__
#include <emscripten/em_macros.h>
#define KV_EXPORT EMSCRIPTEN_KEEPALIVE
#else
#define KV_EXPORT
#endif
