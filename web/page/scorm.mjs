// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The page as a SCORM 1.2 lesson: when a learning platform offers its API
// (an object "API" in a window above the page), the lesson is opened on it,
// marked completed after the first complete run, and closed when the page
// goes. Without that API (opened from disk, or in a frame of another origin)
// nothing happens.

function findApi() {
  let current = window;
  for (let depth = 0; depth < 10 && current; ++depth) {
    try {
      if (current.API && typeof current.API.LMSInitialize === 'function') return current.API;
    } catch {
      return null; // a window of another origin: no API to reach
    }
    if (current.parent === current) break;
    current = current.parent;
  }
  try {
    return window.opener?.API ?? null;
  } catch {
    return null;
  }
}

export function startLesson() {
  const api = findApi();
  if (!api || api.LMSInitialize('') !== 'true') return { runCompleted() {} };
  if (api.LMSGetValue('cmi.core.lesson_status') === 'not attempted') {
    api.LMSSetValue('cmi.core.lesson_status', 'incomplete');
    api.LMSCommit('');
  }
  let finished = false;
  window.addEventListener('pagehide', () => {
    if (finished) return;
    finished = true;
    api.LMSFinish('');
  });
  let completed = false;
  return {
    runCompleted() {
      if (completed || finished) return;
      completed = true;
      api.LMSSetValue('cmi.core.lesson_status', 'completed');
      api.LMSCommit('');
    },
  };
}
