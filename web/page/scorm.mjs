// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The page as a SCORM 1.2 lesson: when a learning platform offers its API
// (an object "API" in a window above the page), the lesson is opened on it,
// marked completed after the first complete run, and closed when the page
// goes. A complete run of an exercise is kept in cmi.suspend_data as
// {"oefeningen": [{"titel": ..., "instellingen": "n=...&doel=..."}]}, one
// entry per exercise (its last run), so that the platform keeps which
// exercises a student did and with what. Without that API (opened from disk,
// in a frame of another origin or a sandbox) nothing happens.

// SCORM 1.2 holds at most this many characters of suspend data.
const MOST_SUSPEND = 4096;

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

// The exercises done as the platform kept them (anything else: none).
function doneBefore(api) {
  try {
    const kept = JSON.parse(api.LMSGetValue('cmi.suspend_data') || '{}');
    if (!Array.isArray(kept.oefeningen)) return [];
    return kept.oefeningen.filter((e) => e && typeof e.titel === 'string' && typeof e.instellingen === 'string');
  } catch {
    return [];
  }
}

export function startLesson() {
  let api = null;
  try {
    api = findApi();
    if (!api || api.LMSInitialize('') !== 'true') return { runCompleted() {} };
  } catch {
    return { runCompleted() {} };
  }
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
  // Read from the platform at the first exercise done.
  let done = null;
  return {
    // A complete run; `exercise` ({title, settings}) when an exercise is open.
    runCompleted(exercise) {
      if (finished) return;
      if (exercise) {
        done ??= doneBefore(api);
        const entry = { titel: exercise.title, instellingen: exercise.settings };
        const at = done.findIndex((e) => e.titel === entry.titel);
        if (at >= 0) done.splice(at, 1);
        done.push(entry);
        // The oldest go first where the platform's room ends.
        let kept = JSON.stringify({ oefeningen: done });
        while (kept.length > MOST_SUSPEND && done.length > 1) {
          done.shift();
          kept = JSON.stringify({ oefeningen: done });
        }
        if (kept.length <= MOST_SUSPEND) api.LMSSetValue('cmi.suspend_data', kept);
      }
      if (!completed) {
        completed = true;
        api.LMSSetValue('cmi.core.lesson_status', 'completed');
      }
      api.LMSCommit('');
    },
  };
}
