// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's picture, a bell-shaped histogram, 32 x 32: a black frame, a
// light grey ground, a black base line on row 29 and nine maroon bars with
// black outlines. Drawn in the chart canvas's strokes, so that it is as sharp
// as the charts at any density, and the same in every front end.
#pragma once

#include "chart/canvas.h"

inline constexpr int kProgramPictureSize = 32;

void DrawProgramPicture(TChartCanvas& canvas);
