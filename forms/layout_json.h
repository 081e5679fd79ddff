// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The windows' descriptions as JSON, for the page's build, which writes
// the page's markup from them (web/page_markup.mjs): an array of windows,
// each {name, caption, width, height, accessibleName, standardLook, flows,
// controls: [...]},
// each control with the fields of TControlLayout (the kind and the label
// width as their names: "panel", "fitted" ...).
#pragma once

#include <string>

#include "forms/form_layout.h"

// The name of `kind` in the JSON ("panel", "edit" ...).
const char* ControlKindName(TControlKind kind);

std::string WindowLayoutsJson();
