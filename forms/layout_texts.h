// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The descriptions' texts are windows' texts, translated as the windows
// translate theirs (translations/kavrund_en.ts, context "Texts"): Qt's
// lupdate finds them by this marker, which here, without Qt, stands for the
// text alone.
#pragma once

#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#endif
