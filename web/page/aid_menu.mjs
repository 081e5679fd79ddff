// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The teaching aids' menu of the simulation window (a right click, a long
// press, Shift+F10, the "Leerhulp" button), and "Opnieuw beginnen" with a
// seed for the generator.
import { bind, tr, trArgs } from './texts.mjs';

const $ = (id) => document.getElementById(id);

export function startAidMenu(ui) {
  const { core, text, withText, setting } = ui;
  const chartAids = () => core._kv_aid_bits();
  const focusChartWindow = () => ui.aids.focusChartWindow();

  const aidMenu = $('aid-menu');
  function hideAidMenu() {
    const hadFocus = aidMenu.contains(document.activeElement);
    aidMenu.hidden = true;
    $('aid-button').setAttribute('aria-expanded', 'false');
    // The keyboard back where it was in the window (the "Leerhulp" button
    // when the menu came from it).
    if (hadFocus && ui.chart.state.open) focusChartWindow();
  }
  function showAidMenu(left, top) {
    const interval = setting.interval() === 1;
    const { details, lastSample } = ui.aids;
    aidMenu.replaceChildren();
    // The items as the desktop's menu has them (the module's list); the page
    // has no zoom of its own (the browser's zoom serves), so "Weergave" is
    // left out, and so are separators.
    const entries = text(core._kv_aid_menu(interval ? 1 : 0)).split('\n').filter(Boolean)
      .map((line) => line.split('\t'))
      .filter(([kind]) => kind === 'aid' || kind === 'window' || kind === 'restart')
      .map(([kind, key, checked, caption]) => [caption, kind === 'aid' ? Number(key)
        : kind === 'window' ? (key === 'details' ? details : lastSample) : 'restart', checked === '1']);
    // The aid windows are checked while they are open, as on the desktop:
    // choosing one again closes it.
    for (const [caption, bit, checked] of entries) {
      const item = document.createElement('div');
      const isWindow = typeof bit === 'object';
      const isAid = typeof bit === 'number';
      item.setAttribute('role', isAid || isWindow ? 'menuitemcheckbox' : 'menuitem');
      item.tabIndex = -1;
      bind(item, 'text', () => tr(caption));
      if (isAid) item.setAttribute('aria-checked', String(checked));
      if (isWindow) item.setAttribute('aria-checked', String(bit.dialog.open));
      const choose = () => {
        hideAidMenu();
        if (isWindow) {
          // The keyboard back in the simulation window first: the window
          // opened lies over it.
          focusChartWindow();
          if (bit.dialog.open) ui.aids.close(bit, true);
          else ui.aids.choose(bit);
          return;
        }
        if (bit === 'restart') {
          $('restart-seed').value = '0';
          $('restart-dialog').showModal();
          $('restart-seed').select();
          return;
        }
        core._kv_aid_choose(bit, (chartAids() & bit) ? 0 : 1);
        ui.chart.redraw();
        focusChartWindow();
      };
      item.addEventListener('click', choose);
      item.addEventListener('keydown', (event) => {
        if (event.key === 'Enter' || event.key === ' ') { event.preventDefault(); choose(); }
        if (event.key === 'ArrowDown') { event.preventDefault(); (item.nextElementSibling || aidMenu.firstElementChild).focus(); }
        if (event.key === 'ArrowUp') { event.preventDefault(); (item.previousElementSibling || aidMenu.lastElementChild).focus(); }
        if (event.key === 'Tab') { event.preventDefault(); hideAidMenu(); focusChartWindow(); }
      });
      aidMenu.append(item);
    }
    aidMenu.style.left = `${Math.min(left, 550 - 230)}px`;
    aidMenu.hidden = false;
    // Within the window, whatever the height of its items (taller on a
    // touch screen).
    aidMenu.style.top = `${Math.max(0, Math.min(top, 393 - aidMenu.offsetHeight - 8))}px`;
    $('aid-button').setAttribute('aria-expanded', 'true');
    aidMenu.firstElementChild.focus();
  }
  const aidMenuAt = (event) => {
    const box = $('chart-client').getBoundingClientRect();
    const zoom = ui.screen.fullScale() || ui.screen.zoom();
    showAidMenu((event.clientX - box.left) / zoom, (event.clientY - box.top) / zoom);
  };
  $('chart-client').addEventListener('contextmenu', (event) => {
    event.preventDefault();
    if (press.opened) return;
    endPress();
    aidMenuAt(event);
  });
  // A finger has no right button: held still on the window for half a
  // second, it opens the menu where it is; the click of lifting it then
  // leaves the menu open, and the browser's own long-press menu is not shown.
  const press = { timer: null, x: 0, y: 0, opened: false, swallowClick: false };
  const endPress = () => { clearTimeout(press.timer); press.timer = null; };
  $('chart-client').addEventListener('pointerdown', (event) => {
    press.opened = false;
    if (event.pointerType !== 'touch' || !aidMenu.hidden) return;
    endPress();
    press.x = event.clientX;
    press.y = event.clientY;
    press.timer = setTimeout(() => {
      press.timer = null;
      press.opened = true;
      aidMenuAt({ clientX: press.x, clientY: press.y });
    }, 500);
  });
  $('chart-client').addEventListener('pointermove', (event) => {
    if (press.timer && Math.hypot(event.clientX - press.x, event.clientY - press.y) > 10) endPress();
  });
  $('chart-client').addEventListener('pointercancel', endPress);
  $('chart-client').addEventListener('pointerup', () => {
    endPress();
    if (!press.opened) return;
    press.swallowClick = true;
    setTimeout(() => { press.swallowClick = false; }, 300);
  });
  $('chart-client').addEventListener('click', (event) => {
    if (!press.swallowClick) return;
    press.swallowClick = false;
    event.stopPropagation();
    event.preventDefault();
  }, true);
  $('chart-dialog').addEventListener('keydown', (event) => {
    // The menu belongs to the simulation window, not to the windows beside it.
    if (ui.aids.windowOf(event.target)) return;
    if ((event.key === 'F10' && event.shiftKey) || event.key === 'ContextMenu') {
      event.preventDefault();
      showAidMenu(40, 40);
    }
  });
  $('chart-dialog').addEventListener('click', (event) => {
    if (!aidMenu.hidden && !aidMenu.contains(event.target)) hideAidMenu();
  });
  // "Leerhulp" on the window's caption bar: the same menu for a click, a
  // tap, Enter, Space and the down arrow, under the button.
  const aidButton = $('aid-button');
  // The menu's name, and the button's caption, the desktop's menu's.
  const title = text(core._kv_aid_menu_title());
  bind(aidMenu, 'aria-label', () => tr(title));
  bind(aidButton, 'text', () => tr(title));
  const menuFromButton = (event) => {
    event.stopPropagation();
    if (!aidMenu.hidden) {
      hideAidMenu();
      return;
    }
    showAidMenu(550, 0);
  };
  aidButton.addEventListener('click', menuFromButton);
  aidButton.addEventListener('keydown', (event) => {
    if (event.key !== 'ArrowDown' || event.altKey || event.ctrlKey || event.metaKey) return;
    event.preventDefault();
    if (aidMenu.hidden) menuFromButton(event);
  });

  // "Opnieuw beginnen": a seed for the generator.
  $('restart-ok').addEventListener('click', async () => {
    const typed = $('restart-seed').value;
    const seed = withText(typed, (p) => core._kv_read_seed(p));
    if (seed < 0) {
      await ui.messages.showMessage(() => trArgs('"%1" is geen startgetal: typ een geheel getal van 0 tot en met 2147483647.', typed));
      $('restart-seed').focus();
      return;
    }
    core._kv_chart_restart(seed);
    $('restart-dialog').close();
  });
  $('restart-cancel').addEventListener('click', () => $('restart-dialog').close());
  $('restart-dialog').addEventListener('close', () => $('chart-ok').focus());

  return { hide: hideAidMenu };
}
