// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's picture, a bell-shaped histogram: drawn by code, pixel by
// pixel, for the About window and (larger) as the window icon.
#pragma once

#include <QIcon>
#include <QImage>

// The 32 x 32 picture of the About window, 24 bits per pixel: a black frame,
// a light grey ground, a black base line on row 29 and nine maroon bars with
// black outlines. At a device pixel ratio above 1 the same picture is drawn
// at full resolution (64 x 64 at 2), its device pixel ratio set.
QImage AboutPicture(double ratio = 1);

// The 128 x 128 icon, 32 bits per pixel: the same histogram three times as
// large on a white margin.
QImage ProgramIconImage();
QIcon ProgramIcon();
