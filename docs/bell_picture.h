// The program's picture, a bell-shaped histogram, drawn at any size: for the
// icons under share/icons and for the manual's title page.
#pragma once

#include <QImage>

// A square picture of `size` pixels: a white margin, a black frame, a light
// grey ground and nine maroon bars with black outlines standing on a black
// base line, 1, 5, 14, 21, 26, 21, 14, 5 and 1 units high as in the About
// window's 32 x 32 picture.
QImage BellPicture(int size);
