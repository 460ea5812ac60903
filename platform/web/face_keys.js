  // ---- The keyboard, the report box's menu and the notices at the boxes ----

  // The report's box: its menu copies the whole report at once, besides what a box's menu offers.
  let menu = null;
  function closeMenu() { if (menu) { menu.remove(); menu = null; } }
  function offerCopyAll(el) {
    el.addEventListener('contextmenu', (e) => {
      e.preventDefault();
      openMenu(e.pageX, e.pageY);
    });
    // A long press opens it too, where a phone's browser makes no context menu of it; the touch
    // that ends the press then makes no click, which would close the menu again.
    let hold = null, held = false;
    const cancel = () => { clearTimeout(hold); hold = null; };
    el.addEventListener('touchstart', (e) => {
      cancel();
      held = false;
      if (e.touches.length !== 1) return;
      const touch = e.touches[0];
      hold = setTimeout(() => { hold = null; held = true; openMenu(touch.pageX, touch.pageY); }, 500);
    }, { passive: true });
    el.addEventListener('touchmove', cancel, { passive: true });
    el.addEventListener('touchcancel', cancel);
    el.addEventListener('touchend', (e) => {
      cancel();
      if (held) e.preventDefault();
      held = false;
    });
    function openMenu(x, y) {
      closeMenu();
      const copy = (whole) => {
        closeMenu();
        el.focus();
        if (whole) el.select();
        document.execCommand('copy');
      };
      const entries = [
        ['复制', () => copy(false), el.selectionEnd > el.selectionStart],
        ['全选', () => { closeMenu(); el.focus(); el.select(); }, el.value.length > 0],
        null,
        ['复制全部', () => copy(true), el.value.length > 0],
      ];
      menu = document.createElement('div');
      menu.className = 'menu';
      menu.setAttribute('role', 'menu');
      menu.setAttribute('aria-label', el.getAttribute('aria-label') || '');
      for (const entry of entries) {
        if (!entry) { menu.append(document.createElement('hr')); continue; }
        // (Emscripten's optimizer drops a destructuring here as unused: plain indexing.)
        const item = document.createElement('button');
        item.type = 'button';
        item.setAttribute('role', 'menuitem');
        item.tabIndex = -1;
        item.textContent = entry[0];
        item.disabled = !entry[2];
        item.addEventListener('click', entry[1]);
        menu.append(item);
      }
      menuKeys(menu, el);
      host().append(menu);
      // Where it was asked for, and all of it on the screen.
      menu.style.left = Math.max(0, Math.min(x, window.scrollX + innerWidth - menu.offsetWidth)) + 'px';
      menu.style.top = Math.max(0, Math.min(y, window.scrollY + innerHeight - menu.offsetHeight)) + 'px';
      const first = menu.querySelector('button:enabled');
      if (first) first.focus();
    }
  }
  // Up and down go round the commands that can be chosen, Home and End to the first and the
  // last; Escape and Tab leave the menu with the focus back in the box.
  function menuKeys(list, owner) {
    list.addEventListener('keydown', (e) => {
      const items = Array.from(list.querySelectorAll('button:enabled'));
      const at = items.indexOf(document.activeElement);
      const count = items.length;
      const to = { ArrowDown: at + 1, ArrowUp: at - 1, Home: 0, End: count - 1 }[e.key];
      if (to !== undefined && count) {
        e.preventDefault();
        items[(to + count) % count].focus();
      } else if (e.key === 'Escape' || e.key === 'Tab') {
        e.preventDefault();
        closeMenu();
        owner.focus();
      }
    });
  }
  document.addEventListener('mousedown', (e) => {
    if (menu && !menu.contains(e.target)) closeMenu();
  }, true);
  document.addEventListener('keydown', (e) => { if (e.key === 'Escape') closeMenu(); }, true);

  // A modal window or box keeps the keyboard, as the desktop's do: Tab and Shift+Tab go round
  // a box's own stops (a window's go as the program decides, below), Enter and Escape always
  // reach a box, and a click beside it leaves the focus where it was.
  function stopsOf(win) {
    return Array.from(win.frame.querySelectorAll('button, input, textarea, select, [tabindex]'))
      .filter((el) => el.tabIndex >= 0 && !el.disabled && el.getClientRects().length > 0);
  }
  function keepFocusIn(win) {
    if (win.frame.contains(document.activeElement)) return;
    const stops = stopsOf(win);
    (stops[0] || win.frame).focus({ preventScroll: true });
  }
  document.addEventListener('keydown', (e) => {
    const top = topmost();
    if (!top || !top.box || e.isComposing) return;
    if (e.key === 'Tab' && !e.ctrlKey && !e.altKey) {
      e.preventDefault();
      const stops = stopsOf(top);
      if (stops.length === 0) { top.frame.focus({ preventScroll: true }); return; }
      const at = stops.indexOf(document.activeElement);
      const next = at < 0 ? 0 : (at + (e.shiftKey ? stops.length - 1 : 1)) % stops.length;
      stops[next].focus({ preventScroll: true });
    } else if (top.box && (e.key === 'Enter' || e.key === 'Escape')) {
      e.preventDefault();
      top.answer();
    }
  }, true);
  document.addEventListener('mousedown', (e) => {
    const top = topmost();
    if (top && top.modal && !top.frame.contains(e.target)) e.preventDefault();
  }, true);
  // A click on a box's text may select it, but the focus comes back to the box's button.
  document.addEventListener('focusout', (e) => {
    const top = topmost();
    if (!top || !top.modal || !top.frame.contains(e.target)) return;
    if (e.relatedTarget && top.frame.contains(e.relatedTarget)) return;
    setTimeout(() => { if (topmost() === top && windows.get(top.handle) === top) keepFocusIn(top); }, 0);
  }, true);
  // The focus a modal window took goes back where it was when it closes; the program may put it
  // elsewhere afterwards.
  function giveFocusBack(win) {
    const to = win.returnFocus;
    if (!to || !to.isConnected || to.closest('[inert]')) return;
    to.focus({ preventScroll: true });
  }

  // Tab, Enter and Escape go to the window that has the focus (a modal one has it anyway) before
  // any element sees them: the program says at once whether they are its, and then does what
  // they mean once it is free.
  const commandKeys = ['Tab', 'Enter', 'Escape'];
  function windowWithFocus() {
    const top = topmost();
    if (top && top.modal) return top.box ? null : top;
    for (const win of windows.values()) {
      if (win.frame.contains(document.activeElement)) return win;
    }
    return null;
  }
  document.addEventListener('keydown', (e) => {
    // A key a box or a menu answered is spent, though the box may be gone by now.
    if (!commandKeys.includes(e.key) || e.isComposing || e.defaultPrevented) return;
    const win = windowWithFocus();
    if (!win) return;
    const focused = controlAt(win, document.activeElement);
    const shift = e.shiftKey, control = e.ctrlKey, alt = e.altKey || e.metaKey;
    const key = stringToNewUTF8(e.key);
    let taken;
    try {
      taken = Module._dbb_takes_key(win.handle, focused, key, shift, control, alt);
    } finally {
      _free(key);
    }
    if (!taken) return;
    e.preventDefault();
    post({ type: 'commandkey', window: win.handle, id: focused, key: e.key, shift, control, alt });
  }, true);

  // A window's command by its shortcut, while the window stands on top.
  document.addEventListener('keydown', (e) => {
    const top = topmost();
    if (!top || !top.shortcuts || e.isComposing || !e.ctrlKey || e.altKey) return;
    const index = top.shortcuts.indexOf('ctrl+' + e.key.toLowerCase());
    if (index < 0) return;
    e.preventDefault();
    post({ type: 'command', window: top.handle, id: index });
  });

  // A window that takes typed keys and stands on top hears every key the page gets.
  document.addEventListener('keydown', (e) => {
    const top = topmost();
    if (!top || !top.takesKeys || e.isComposing) return;
    post({ type: 'key', window: top.handle, key: e.key, control: e.ctrlKey, alt: e.altKey || e.metaKey });
  });

  // A notice goes with the member's next click, as a tooltip does.
  document.addEventListener('mousedown', () => { if (notice) notice.hidden = true; }, true);

  function beep() {
    try {
      audio = audio || new AudioContext();
      const tone = audio.createOscillator();
      const gain = audio.createGain();
      gain.gain.value = 0.05;
      tone.frequency.value = 880;
      tone.connect(gain).connect(audio.destination);
      tone.start();
      tone.stop(audio.currentTime + 0.08);
    } catch (e) { /* a page without sound still shows the notice */ }
  }

  let notice = null, noticeTimer = 0;
  function notify(el, text, milliseconds) {
    beep();
    if (!notice) {
      notice = document.createElement('div');
      notice.className = 'notice';
      host().append(notice);
    }
    const box = el.getBoundingClientRect();
    notice.textContent = text;
    notice.style.left = (box.left + window.scrollX) + 'px';
    notice.style.top = (box.bottom + window.scrollY + 2) + 'px';
    notice.hidden = false;
    voice.textContent = '';
    voice.textContent = text;
    clearTimeout(noticeTimer);
    noticeTimer = setTimeout(() => { notice.hidden = true; }, milliseconds);
  }

