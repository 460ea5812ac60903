// The page's half of the web face: it turns the rows the program sends into elements, and the
// member's doings into events that wait in a queue until the program's message loop takes them.
// Nothing here decides what a doing means; the program judges each event when it handles it.
// Text that reaches a box is the exception: it must be judged before the box changes, so the
// byte filter is asked at once (the program is waiting in its loop whenever the page runs).
var DbbFace = (() => {
  const kinds = ['form', 'pages', 'page', 'group', 'label', 'edit', 'memo', 'combo', 'button', 'check', 'list'];
  const windows = new Map();  // handle -> window
  const queue = [];
  let wake = null;
  let stack = [];  // the windows and boxes shown, the topmost last
  let pressedIn = null;  // the window a label or background press waits in for its release
  let audio = null;
  let ready = false;  // the program has waited for the member once
  let painted = () => {};  // told when a window shown has been painted

  // Face names as the layouts give them, with the faces that stand in for them elsewhere: the
  // browser does not follow the system's aliases for a bare Chinese name.
  const fontFamilies = {
    '宋体': '"宋体", SimSun, NSimSun, "AR PL UMing CN", "AR PL UMing TW", "AR PL UMing", serif',
    '楷体_GB2312': '"楷体_GB2312", KaiTi_GB2312, KaiTi, "楷体", STKaiti, "AR PL UKai CN", "AR PL UKai TW", "AR PL UKai", serif',
  };
  const family = (face) => fontFamilies[face] || ('"' + face.replace(/"/g, '') + '", ' + fontFamilies['宋体']);

  function post(event) {
    // A pointer gliding over one control says so once.
    const last = queue[queue.length - 1];
    if (event.type === 'move' && last && last.type === 'move' && last.window === event.window &&
        last.id === event.id) return;
    queue.push(event);
    if (wake) { const w = wake; wake = null; w(); }
  }

  function topmost() { return stack[stack.length - 1]; }

  // Texts cross into the program as UTF-16, as the page holds them: a half of a pair that the
  // member somehow typed reaches the filter as it is, to be refused.
  function toProgram(text) {
    const at = _malloc(text.length * 2 + 2);
    const units = HEAPU16.subarray(at >> 1, (at >> 1) + text.length + 1);
    for (let i = 0; i < text.length; ++i) units[i] = text.charCodeAt(i);
    units[text.length] = 0;
    return at;
  }
  const utf16 = new TextDecoder('utf-16le');
  function fromProgram(at) {
    if (!at) return null;  // the program set the box's whole text itself
    let end = at >> 1;
    while (HEAPU16[end]) ++end;
    return utf16.decode(HEAPU16.subarray(at >> 1, end));
  }
  function askProgram(call, texts) {
    const pointers = texts.map(toProgram);
    try {
      return fromProgram(call(pointers));
    } finally {
      pointers.forEach((p) => _free(p));
    }
  }
  Module.dbbInserting = (handle, id, current, text, start, length) => askProgram(
    ([c, t]) => Module._dbb_inserting(handle, id, c, t, start, length), [current, text]);
  Module.dbbGuard = (handle, id, before, after) => askProgram(
    ([b, a]) => Module._dbb_guard(handle, id, b, a), [before, after]);

  // Only the topmost window or box takes the member's doings; the others are inert behind it.
  // Every window goes, with the doings that wait for them.
  function clearDesk() {
    for (const win of windows.values()) {
      win.frame.remove();
      if (win.commands) win.commands.remove();
    }
    windows.clear();
    stack = [];
    queue.length = 0;
    pressedIn = null;
    if (overlay) overlay.hidden = true;
  }

  function restack() {
    const top = topmost();
    for (const w of stack) {
      const behind = w !== top;
      w.frame.inert = behind;
      w.frame.classList.toggle('behind', behind);
      if (w.commands) w.commands.inert = top && top.modal && behind;
    }
    overlay.hidden = !(top && top.modal);
    if (top) overlay.style.zIndex = String(stack.length * 2);
    stack.forEach((w, i) => {
      w.frame.style.zIndex = String(i * 2 + 1 + (w === top ? 2 : 0));
      // A window's commands stand with it, under any window above it (the style says how).
      if (w.commands) w.commands.style.setProperty('--z', w.frame.style.zIndex);
    });
  }

  let desk = null, overlay = null, voice = null;
  // Where what stands over the windows goes (a notice, a menu): inside the page's main part,
  // so that nothing the member meets lies outside its landmarks.
  const host = () => (desk && desk.closest('main')) || document.body;
  function ensureDesk() {
    if (desk) return;
    desk = document.getElementById('desk') || document.body;
    overlay = document.createElement('div');
    overlay.className = 'overlay';
    overlay.hidden = true;
    desk.appendChild(overlay);
    // What a screen reader says aloud: the notices at the boxes. The one live part of the page,
    // so that nothing is said twice.
    voice = document.createElement('div');
    voice.className = 'voice';
    voice.setAttribute('aria-live', 'assertive');
    desk.appendChild(voice);
  }

  // A title bar with the caption and a close box; the close box is no tab stop, as on the desktop.
  function titleBar(caption, onClose) {
    const bar = document.createElement('div');
    bar.className = 'titlebar';
    const title = document.createElement('span');
    title.className = 'title';
    title.textContent = caption;
    const close = document.createElement('button');
    close.className = 'close';
    close.type = 'button';
    close.tabIndex = -1;
    close.setAttribute('aria-label', '关闭');
    close.textContent = '✕';
    close.addEventListener('click', onClose);
    bar.append(title, close);
    return { bar, title };
  }

  function frameFor(handle, caption, dialog, width, height, background) {
    ensureDesk();
    const frame = document.createElement('div');
    frame.className = 'window' + (dialog ? ' dialog' : '');
    // A window is a part of the page named by its caption; the keys keep their usual meaning in
    // it, as in any page.
    frame.setAttribute('role', dialog ? 'dialog' : 'region');
    frame.setAttribute('aria-label', caption);
    frame.hidden = true;
    const { bar, title } = titleBar(caption, () => post({ type: 'close', window: handle }));
    const client = document.createElement('div');
    client.className = 'client';
    client.style.width = width + 'px';
    client.style.height = height + 'px';
    // The pages and the tab in front take the window's colour, as a form designer's sheets do.
    frame.style.setProperty('--face', background);
    client.style.background = background;
    frame.append(bar, client);
    desk.appendChild(frame);
    return { frame, title, client };
  }

  // A colour "#rrggbb" made dark enough to read at AA (4.5 : 1) on the windows' lightest grey,
  // and so on the white of a box, keeping its hue: for a member who asks for more contrast.
  const readableColours = new Map();  // the layout has a handful; a hovered link asks often
  function readable(colour) {
    if (!readableColours.has(colour)) readableColours.set(colour, darkened(colour));
    return readableColours.get(colour);
  }
  function darkened(colour) {
    const channels = [1, 3, 5].map((at) => parseInt(colour.slice(at, at + 2), 16) / 255);
    const linear = (c) => (c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4);
    const luminance = (cs) => 0.2126 * linear(cs[0]) + 0.7152 * linear(cs[1]) + 0.0722 * linear(cs[2]);
    const face = luminance([0xf0 / 255, 0xf0 / 255, 0xf0 / 255]);
    let scale = 1;
    const scaled = () => channels.map((c) => c * scale);
    while ((face + 0.05) / (luminance(scaled()) + 0.05) < 4.5) scale -= 0.02;
    const hex = (c) => Math.round(c * 255).toString(16).padStart(2, '0');
    return '#' + scaled().map(hex).join('');
  }

  function applyLook(el, face, height, bold, underline, colour) {
    el.style.fontFamily = family(face);
    el.style.fontSize = height + 'px';
    el.style.fontWeight = bold ? 'bold' : 'normal';
    el.style.textDecoration = underline ? 'underline' : 'none';
    el.style.color = colour;
    el.style.setProperty('--ink-more', readable(colour));
    // The layout's height, which the touch arrangement raises to what a phone reads.
    el.style.setProperty('--size', height + 'px');
  }

  function place(el, x, y, w, h) {
    el.style.left = x + 'px';
    el.style.top = y + 'px';
    if (w > 0) el.style.width = w + 'px';
    if (h > 0) el.style.height = h + 'px';
    // The touch arrangement keeps a box at least as high as the layout has it.
    if (h > 0) el.style.setProperty('--h', h + 'px');
  }

  // The control under a point, in that window: -1 for none.
  function controlAt(win, target) {
    for (let el = target; el && el !== document.body; el = el.parentElement) {
      if (el.dbbWindow === win.handle && el.dbbId !== undefined) return el.dbbId;
      if (el === win.frame) return -1;
    }
    return -1;
  }

  function selection(el) {
    const start = el.selectionStart ?? el.value.length;
    return [start, (el.selectionEnd ?? start) - start];
  }

  const kLongestUndoable = 4096;  // UTF-16 units

  // Text about to enter a box goes through the program's byte filter first.
  function insert(win, id, el, text) {
    const [start, length] = selection(el);
    const allowed = Module.dbbInserting(win.handle, id, el.value, text, start, length);
    if (allowed !== null && (allowed.length > 0 || length > 0)) {
      el.dbbOwnInsertion = true;
      // Through the editing commands, so that Ctrl+Z undoes it as any typing; but they insert a
      // long text line by line, in time that grows with its square, so a whole thread pasted
      // goes in at once, without the undo step.
      const done = allowed.length <= kLongestUndoable &&
        document.execCommand('insertText', false, allowed);
      el.dbbOwnInsertion = false;
      if (!done || el.value.slice(start, start + allowed.length) !== allowed) {
        el.setRangeText(allowed, start, start + length, 'end');
      }
    }
    el.dbbAccepted = el.value;
  }

  const insertions = new Set(['insertText', 'insertReplacementText', 'insertFromPaste',
    'insertFromDrop', 'insertFromYank', 'insertLineBreak', 'insertParagraph', 'insertTranspose']);

  function filterBox(win, id, el) {
    el.dbbAccepted = el.value;
    el.addEventListener('beforeinput', (e) => {
      if (el.dbbOwnInsertion || e.isComposing || e.inputType === 'insertCompositionText') return;
      if (!insertions.has(e.inputType)) return;
      let text = e.data;
      if (text == null && e.dataTransfer) text = e.dataTransfer.getData('text/plain');
      if (e.inputType === 'insertLineBreak' || e.inputType === 'insertParagraph') text = '\n';
      e.preventDefault();
      if (text) insert(win, id, el, text);
    });
    // An input method writes into the box while it composes; what it commits is judged as one
    // insertion in place of what the box held before.
    el.addEventListener('compositionstart', () => {
      el.dbbBeforeComposition = { value: el.value, selection: selection(el) };
    });
    el.addEventListener('compositionend', (e) => {
      const before = el.dbbBeforeComposition;
      el.dbbBeforeComposition = null;
      if (!before) return;
      const [start, length] = before.selection;
      const allowed = Module.dbbInserting(win.handle, id, before.value, e.data || '', start, length);
      if (allowed !== null) {
        el.value = before.value.slice(0, start) + allowed + before.value.slice(start + length);
        el.setSelectionRange(start + allowed.length, start + allowed.length);
      }
      el.dbbAccepted = el.value;
    });
    // The last guard: whatever way a change came that the filters above did not see, the text
    // the box keeps is what the filter lets through.
    el.addEventListener('input', (e) => {
      if (e.isComposing || el.dbbBeforeComposition) return;
      if (el.value === el.dbbAccepted) return;
      const kept = Module.dbbGuard(win.handle, id, el.dbbAccepted, el.value);
      if (kept !== null && kept !== el.value) {
        const end = el.selectionEnd;
        el.value = kept;
        const at = Math.min(end, kept.length);
        el.setSelectionRange(at, at);
      }
      el.dbbAccepted = el.value;
    });
  }

  function build(win, id, parent, kind, x, y, w, h, text, flags, items, name) {
    const parentEl = win.elements[parent];
    let el, focusEl;
    switch (kinds[kind]) {
      case 'pages': {
        el = document.createElement('div');
        el.className = 'pages';
        const strip = document.createElement('div');
        strip.className = 'tabs';
        strip.setAttribute('role', 'tablist');
        el.append(strip);
        el.dbbStrip = strip;
        el.dbbPages = [];
        el.dbbIndex = 0;
        el.dbbStop = false;
        // Along the strip with the arrow keys (round at its ends), Home and End: a page chosen
        // by the member, as with the mouse.
        strip.addEventListener('keydown', (e) => {
          if (e.altKey || e.ctrlKey || e.metaKey) return;
          const count = el.dbbPages.length;
          const to = { ArrowRight: el.dbbIndex + 1, ArrowLeft: el.dbbIndex - 1, Home: 0, End: count - 1 }[e.key];
          if (to === undefined) return;
          e.preventDefault();
          choosePage(win, id, el, (to + count) % count, true);
        });
        break;
      }
      case 'page': {
        el = document.createElement('div');
        el.className = 'page';
        el.setAttribute('role', 'tabpanel');
        const tab = document.createElement('button');
        tab.type = 'button';
        tab.className = 'tab';
        tab.setAttribute('role', 'tab');
        tab.tabIndex = -1;
        tab.textContent = text;
        tab.id = 'dbb' + win.handle + '-tab' + id;
        el.id = 'dbb' + win.handle + '-page' + id;
        tab.setAttribute('aria-controls', el.id);
        el.setAttribute('aria-labelledby', tab.id);
        const index = parentEl.dbbPages.length;
        tab.addEventListener('mousedown', (e) => {
          if (e.button !== 0) return;
          e.preventDefault();
          choosePage(win, parent, parentEl, index, true);
          parentEl.dbbFocus.focus();
        });
        parentEl.dbbStrip.append(tab);
        parentEl.dbbPages.push({ page: el, tab });
        if (index === 0) parentEl.dbbFocus = tab;
        el.dbbTab = tab;
        el.hidden = index !== 0;
        tab.setAttribute('aria-selected', String(index === 0));
        break;
      }
      case 'group': {
        el = document.createElement('div');
        el.className = 'group';
        el.setAttribute('role', 'group');
        const caption = document.createElement('span');
        caption.className = 'caption';
        caption.textContent = text;
        // Named after its caption, whatever the program writes there.
        caption.id = 'dbb' + win.handle + '-caption' + id;
        el.setAttribute('aria-labelledby', caption.id);
        el.append(caption);
        el.dbbCaption = caption;
        break;
      }
      case 'label':
        el = document.createElement('div');
        el.className = 'label';
        el.textContent = text;
        if (w <= 0 || h <= 0) el.classList.add('fit');
        else if (flags & 8) el.classList.add('autosize');
        break;
      case 'edit':
      case 'memo': {
        el = document.createElement(kinds[kind] === 'edit' ? 'input' : 'textarea');
        if (kinds[kind] === 'edit') el.type = 'text';
        el.className = kinds[kind];
        el.spellcheck = false;
        el.autocomplete = 'off';
        el.value = text;
        if (flags & 1) el.readOnly = true;
        else filterBox(win, id, el);
        if (kinds[kind] === 'memo') el.classList.toggle('scrolled', Boolean(flags & 2));
        // A box only read from may hold a whole thread: its long lines scroll, unwrapped.
        if (flags & 16) { el.wrap = 'off'; el.classList.add('unwrapped'); }
        if (flags & 4) offerCopyAll(el);
        break;
      }
      case 'combo':
        el = document.createElement('select');
        el.className = 'combo';
        for (const item of items) {
          const option = document.createElement('option');
          option.textContent = item;
          el.append(option);
        }
        break;
      case 'list':
        el = document.createElement('select');
        el.className = 'list';
        el.size = 2;  // a list shown open, not a drop-down; its box gives its height
        el.addEventListener('change', () => post({ type: 'line', window: win.handle, id }));
        break;
      case 'button':
        el = document.createElement('button');
        el.type = 'button';
        el.className = 'button';
        el.textContent = text;
        el.addEventListener('click', () => post({ type: 'click', window: win.handle, id }));
        break;
      case 'check': {
        el = document.createElement('label');
        el.className = 'check';
        const box = document.createElement('input');
        box.type = 'checkbox';
        const caption = document.createElement('span');
        caption.textContent = text;
        el.append(box, caption);
        el.dbbBox = box;
        el.dbbCaption = caption;
        box.addEventListener('change', () => post({ type: 'toggle', window: win.handle, id }));
        focusEl = box;
        break;
      }
    }
    el.dbbWindow = win.handle;
    el.dbbId = id;
    el.dataset.name = name;
    if (!el.dbbFocus) el.dbbFocus = focusEl || el;
    if (kinds[kind] !== 'page') place(el, x, y, w, h);
    (kinds[kind] === 'page' ? parentEl : parentEl.dbbInner || parentEl).append(el);
    win.elements[id] = el;
    if (kinds[kind] === 'label' || kinds[kind] === 'form') pointerEvents(win, id, el);
    return el;
  }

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

  // The chosen tab is the strip's one stop (when the strip is a stop at all), and the focus on
  // the strip follows the choice.
  function choosePage(win, id, el, index, byMember) {
    if (index === el.dbbIndex || index < 0 || index >= el.dbbPages.length) return;
    const focused = el.dbbStrip.contains(document.activeElement);
    el.dbbIndex = index;
    el.dbbPages.forEach((p, i) => {
      p.page.hidden = i !== index;
      p.tab.setAttribute('aria-selected', String(i === index));
      p.tab.classList.toggle('current', i === index);
    });
    el.dbbFocus = el.dbbPages[index].tab;
    rove(el);
    // Another page starts at its top, where a phone's window has scrolled down the last one.
    win.frame.scrollTop = 0;
    if (focused) el.dbbFocus.focus({ preventScroll: true });
    if (byMember) post({ type: 'page', window: win.handle, id });
  }
  function rove(pages) {
    pages.dbbPages.forEach((p, i) => { p.tab.tabIndex = pages.dbbStop && i === pages.dbbIndex ? 0 : -1; });
  }

  // Labels and the form's background report the left button going down and coming up; the
  // program decides what was a click.
  function pointerEvents(win, id, el) {
    el.addEventListener('mousedown', (e) => {
      if (e.button !== 0 || e.target.closest('button, input, textarea, select') ||
          (id === 0 && e.target.closest('.titlebar'))) return;
      if (controlAt(win, e.target) !== id) return;
      pressedIn = win;
      post({ type: 'press', window: win.handle, id });
    });
    if (win.movers.has(id)) {
      el.addEventListener('mousemove', (e) => {
        if (controlAt(win, e.target) === id) post({ type: 'move', window: win.handle, id });
      });
    }
  }

  // A modal window or box keeps the keyboard, as the desktop's do: Tab and Shift+Tab go round
  // its own stops, Enter and Escape always reach a box, and a click beside it leaves the focus
  // where it was.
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
    if (!top || !top.modal || e.isComposing) return;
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

  // The release goes to the window the button went down in, wherever the pointer is now; only a
  // press there waits for it.
  document.addEventListener('mouseup', (e) => {
    if (e.button !== 0 || !pressedIn) return;
    const win = pressedIn;
    pressedIn = null;
    if (windows.get(win.handle) === win) {
      post({ type: 'release', window: win.handle, id: controlAt(win, e.target) });
    }
  }, true);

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
  function notify(el, text) {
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
    noticeTimer = setTimeout(() => { notice.hidden = true; }, 4000);
  }

  // A memo's lines as it shows them: where the browser wraps each one.
  function displayLines(el) {
    const mirror = document.createElement('div');
    const style = getComputedStyle(el);
    mirror.className = 'mirror';
    for (const p of ['fontFamily', 'fontSize', 'fontWeight', 'letterSpacing', 'lineHeight',
      'paddingLeft', 'paddingRight', 'borderLeftWidth', 'borderRightWidth', 'boxSizing', 'whiteSpace',
      'overflowWrap', 'wordBreak']) mirror.style[p] = style[p];
    mirror.style.width = el.clientWidth + 'px';
    mirror.style.boxSizing = 'border-box';
    mirror.style.borderWidth = '0';
    const lines = [];
    for (const paragraph of el.value.split('\n')) {
      mirror.textContent = paragraph;
      document.body.append(mirror);
      const node = mirror.firstChild;
      const characters = Array.from(paragraph);
      let line = '', top = null, at = 0;
      const range = document.createRange();
      for (const c of characters) {
        range.setStart(node, at);
        range.setEnd(node, at + c.length);
        const rects = range.getClientRects();
        const rectTop = rects.length ? rects[rects.length - 1].top : top;
        if (top !== null && rectTop > top + 1 && line !== '') { lines.push(line); line = ''; }
        top = rectTop;
        line += c;
        at += c.length;
      }
      lines.push(line);
      mirror.remove();
    }
    return lines;
  }

  const face = {
    createWindow(handle, name, caption, dialog, width, height, buttonFace, movers) {
      const background = buttonFace ? '#f0f0f0' : '#ffffff';
      const { frame, title, client } = frameFor(handle, caption, dialog, width, height, background);
      const win = { handle, frame, title, client, elements: [client], dialog, modal: false,
        movers: new Set(movers), takesKeys: false };
      client.dataset.name = name;
      client.dbbWindow = handle;
      client.dbbId = 0;
      windows.set(handle, win);
      pointerEvents(win, 0, client);
    },
    takeKeys(handle) { windows.get(handle).takesKeys = true; },
    add(handle, id, parent, kind, x, y, w, h, text, flags, items, name) {
      build(windows.get(handle), id, parent, kind, x, y, w, h, text, flags, items, name);
    },
    // The keyboard's order: a tab stop by its place in it (from 1), a control that takes the
    // focus only by a click with 0, any other row with -1. The elements stand in that order, so
    // a stop needs no place of its own.
    describe(handle, id, stop, accessibleName, tip) {
      const el = win_(handle, id);
      if (stop === 1) windows.get(handle).firstStop = el;
      if (el.dbbPages) {
        el.dbbStop = stop > 0;
        rove(el);
      } else if (stop > 0) el.dbbFocus.tabIndex = 0;
      else if (stop === 0) el.dbbFocus.tabIndex = -1;
      if (accessibleName) el.dbbFocus.setAttribute('aria-label', accessibleName);
      if (tip) el.title = tip;
    },
    // Where the touch arrangement puts a row: its container's line and cell (from 0; line -1:
    // no place of its own), over how many cells; and a container's columns, "f" as wide as its
    // captions, "s" a share of the rest. Only the touch arrangement's style reads them.
    touch(handle, id, line, cell, cells, columns) {
      const el = win_(handle, id);
      if (line >= 0) {
        // A group box's caption stands above its first line.
        const first = el.parentElement.classList.contains('group') ? 2 : 1;
        el.style.setProperty('--line', String(line + first));
        el.style.setProperty('--cell', String(cell + 1));
        el.style.setProperty('--cells', String(cells));
      }
      if (columns) {
        el.style.setProperty('--columns', Array.from(columns)
          .map((c) => (c === 'f' ? 'auto' : 'minmax(44px, 1fr)')).join(' '));
      }
    },
    setVisible(handle, id, visible) { win_(handle, id).hidden = !visible; },
    text(handle, id) {
      const el = win_(handle, id);
      if (id === 0) return windows.get(handle).title.textContent;
      if (el.dbbCaption) return el.dbbCaption.textContent;
      if (el.dbbPages) return el.dbbPages[el.dbbIndex].tab.textContent;
      if (el.dbbTab) return el.dbbTab.textContent;
      if ('value' in el && el.tagName !== 'BUTTON') {
        return el.tagName === 'SELECT' ? (el.selectedOptions[0] || { textContent: '' }).textContent : el.value;
      }
      return el.textContent;
    },
    setText(handle, id, text) {
      const el = win_(handle, id);
      if (id === 0) {
        const win = windows.get(handle);
        win.title.textContent = text;
        win.frame.setAttribute('aria-label', text);
      } else if (el.dbbCaption) el.dbbCaption.textContent = text;
      else if (el.dbbTab) el.dbbTab.textContent = text;
      else if (el.dbbPages) { /* the tabs keep their own captions */ }
      else if (el.tagName === 'INPUT' || el.tagName === 'TEXTAREA') {
        el.value = text;
        el.dbbAccepted = text;
      } else el.textContent = text;
    },
    enabled(handle, id) { return !win_(handle, id).classList.contains('disabled'); },
    setEnabled(handle, id, enabled) {
      const el = win_(handle, id);
      el.classList.toggle('disabled', !enabled);
      const control = el.dbbBox || el;
      if ('disabled' in control && control.tagName !== 'DIV') control.disabled = !enabled;
      if (el.dbbPages) for (const p of el.dbbPages) p.tab.disabled = !enabled;
      el.setAttribute('aria-disabled', String(!enabled));
    },
    checked(handle, id) { return win_(handle, id).dbbBox.checked; },
    setChecked(handle, id, checked) { win_(handle, id).dbbBox.checked = checked; },
    itemIndex(handle, id) { return win_(handle, id).selectedIndex; },
    // Setting selectedIndex raises no change event: the program's choice is no member's doing.
    setItemIndex(handle, id, index) { win_(handle, id).selectedIndex = index; },
    setLines(handle, id, joined) {
      const el = win_(handle, id);
      el.replaceChildren(...(joined.length ? joined.split('\n') : []).map((line) => {
        const option = document.createElement('option');
        option.textContent = line;
        return option;
      }));
      el.selectedIndex = -1;
    },
    // The window's commands: buttons on the page below the window, outside it, each with its
    // hint as a tooltip; a shortcut works while the window is the topmost.
    commands(handle, joined) {
      const win = windows.get(handle);
      const bar = document.createElement('div');
      bar.className = 'commands';
      bar.hidden = true;
      win.shortcuts = [];
      joined.split('\n').forEach((entry, index) => {
        const parts = entry.split('\t');
        const button = document.createElement('button');
        button.type = 'button';
        button.textContent = parts[0];
        button.title = parts[1] + (parts[2] ? '（' + parts[2] + '）' : '');
        button.dataset.command = index;
        if (parts[2]) button.setAttribute('aria-keyshortcuts', parts[2].replace('Ctrl', 'Control'));
        button.addEventListener('click', () => post({ type: 'command', window: handle, id: index }));
        bar.append(button);
        win.shortcuts.push(parts[2].toLowerCase());
      });
      win.commands = bar;
      desk.appendChild(bar);
    },
    pageIndex(handle, id) { return win_(handle, id).dbbIndex; },
    setPageIndex(handle, id, index) { choosePage(windows.get(handle), id, win_(handle, id), index, false); },
    setLook(handle, id, face, height, bold, underline, colour) {
      const el = win_(handle, id);
      applyLook(id === 0 ? windows.get(handle).client : el, face, height, bold, underline, colour);
    },
    setFocus(handle, id) { win_(handle, id).dbbFocus.focus(); },
    selectAll(handle, id) { win_(handle, id).select(); },
    displayLines(handle, id) { return displayLines(win_(handle, id)).join('\n'); },
    notify(handle, id, text) { notify(win_(handle, id), text); },
    show(handle, modal) {
      const win = windows.get(handle);
      win.modal = modal;
      win.frame.hidden = false;
      // For the start-up bench: when the frame that shows the window has been painted.
      const name = win.client.dataset.name;
      requestAnimationFrame(() => setTimeout(() => {
        performance.mark('dbb-painted-' + name);
        painted(handle);
      }, 0));
      if (modal) win.returnFocus = document.activeElement;
      stack = stack.filter((w) => w !== win);
      stack.push(win);
      // Centred on whole pixels, so that the text stays sharp.
      win.frame.style.left = Math.max(0, Math.floor((window.innerWidth - win.frame.offsetWidth) / 2)) + 'px';
      win.frame.style.top = Math.max(0, Math.floor((window.innerHeight - win.frame.offsetHeight) / 2)) + 'px';
      if (win.commands) {
        win.commands.hidden = false;
        win.commands.style.left = win.frame.style.left;
        win.commands.style.top = (win.frame.offsetTop + win.frame.offsetHeight + 8) + 'px';
      }
      restack();
      win.frame.tabIndex = -1;
      const first = win.firstStop && win.firstStop.dbbFocus;
      if (first && !first.disabled) first.focus();
      else win.frame.focus();
    },
    close(handle) {
      const win = windows.get(handle);
      if (!win) return;
      if (win.client) performance.mark('dbb-closed-' + win.client.dataset.name);
      win.frame.remove();
      if (win.commands) win.commands.remove();
      windows.delete(handle);
      stack = stack.filter((w) => w !== win);
      restack();
      if (win.modal) giveFocusBack(win);
    },
    // A message box: the program's name, the text as it is, and OK; over the window shown.
    showBox(handle, caption, text, error) {
      ensureDesk();
      const frame = document.createElement('div');
      frame.className = 'window box';
      frame.setAttribute('role', 'alertdialog');
      frame.setAttribute('aria-label', caption);
      frame.setAttribute('aria-describedby', 'box-text-' + handle);
      const returnFocus = document.activeElement;
      let answered = false;
      const done = () => {
        if (answered) return;
        answered = true;
        post({ type: 'close', window: handle });
      };
      const { bar } = titleBar(caption, done);
      const body = document.createElement('div');
      body.className = 'boxbody';
      if (error) {
        const icon = document.createElement('span');
        icon.className = 'erroricon';
        icon.setAttribute('aria-hidden', 'true');
        icon.textContent = '✕';
        body.append(icon);
      }
      const message = document.createElement('div');
      message.className = 'message';
      message.id = 'box-text-' + handle;
      message.textContent = text;
      body.append(message);
      const ok = document.createElement('button');
      ok.type = 'button';
      ok.className = 'ok';
      ok.textContent = 'OK';
      const foot = document.createElement('div');
      foot.className = 'boxfoot';
      foot.append(ok);
      frame.append(bar, body, foot);
      ok.addEventListener('click', done);
      desk.appendChild(frame);
      frame.style.left = Math.max(0, Math.floor((window.innerWidth - frame.offsetWidth) / 2)) + 'px';
      frame.style.top = Math.max(0, Math.floor((window.innerHeight - frame.offsetHeight) / 2)) + 'px';
      const win = { handle, frame, modal: true, elements: [], box: true, answer: done, returnFocus };
      windows.set(handle, win);
      stack.push(win);
      restack();
      ok.focus();
    },
    // Opens the address in a new tab that cannot reach back to this page.
    open(address) { window.open(address, '_blank', 'noopener,noreferrer'); },
    // Resolves once the member has done something.
    waitForEvent() {
      // For the start-up bench: when the program first waits, ready for what the member does.
      if (!ready) performance.mark('dbb-ready');
      ready = true;
      return queue.length ? Promise.resolve() : new Promise((r) => { wake = r; });
    },
    nextEvent() { return queue.shift() || null; },
    // The program is done: the page says so and offers to start again.
    finished() {
      for (const handle of Array.from(windows.keys())) DbbFace.close(handle);
      const end = document.getElementById('finished');
      if (end) {
        end.hidden = false;
        const again = document.getElementById('again');
        again.addEventListener('click', () => location.reload());
        again.focus();
      }
      document.dispatchEvent(new Event('dbb-finished'));
    },
    topmost() { const top = topmost(); return top ? top.handle : -1; },
    // The program could not be loaded, or stopped: no window is left that seems to answer.
    stopped() {
      clearDesk();
      const notice = document.getElementById('stopped');
      if (notice) notice.hidden = false;
    },
  };

  function win_(handle, id) { return windows.get(handle).elements[id]; }

  // The calls the program makes before it first waits for the member do not depend on anything
  // he does, so they are known when the page is built (start.js, dbbAhead): made at once, they
  // show the welcome dialog while the program is still loading. What the member does meanwhile
  // waits in the queue as ever. The program's own calls are then checked against them: while
  // they agree, what they ask is already done; should they differ, what was made ahead goes and
  // the program's calls so far are made for real.
  function madeAhead(calls) {
    // No destructuring in the loops: the toolchain's minifier drops it.
    const make = (call) => face[call[0]](...call.slice(1));
    calls.forEach(make);
    let agreed = 0;
    let adopting = true;
    // Until the program disagrees it has made nothing itself: every window is one made ahead.
    const drop = () => {
      adopting = false;
      clearDesk();
      calls.slice(0, agreed).forEach(make);
    };
    const checked = {};
    for (const name of Object.keys(face)) {
      checked[name] = (...args) => {
        if (adopting) {
          if (agreed < calls.length && calls[agreed][0] === name &&
              JSON.stringify(calls[agreed].slice(1)) === JSON.stringify(args)) {
            ++agreed;
            return undefined;
          }
          if (agreed === calls.length) adopting = false;
          else drop();
        }
        return face[name](...args);
      };
    }
    return checked;
  }
  const ahead = typeof window !== 'undefined' && window.dbbAhead;
  // The program starts once what was made ahead is on the screen: starting it first would hold
  // the frame that shows it. The page tells it when the frame with the window shown has been
  // painted.
  const showing = ahead ? ahead.filter((call) => call[0] === 'show').map((call) => call[1]) : [];
  const shown = showing.length === 0 ? Promise.resolve() : new Promise((resolve) => {
    painted = (handle) => {
      if (handle !== showing[showing.length - 1]) return;
      painted = () => {};
      resolve();
    };
  });
  const api = ahead ? madeAhead(ahead) : face;
  api.madeAheadShown = shown;
  return api;
})();

// The program compiled while this script loaded (start.js), when there is one.
if (typeof window !== 'undefined' && window.dbbProgram) {
  Module['instantiateWasm'] = (imports, receive) => {
    Promise.all([window.dbbProgram, DbbFace.madeAheadShown])
      .then(([program]) => WebAssembly.instantiate(program, imports))
      .then((instance) => receive(instance), (error) => abort(error));
    return {};
  };
}
Module['onAbort'] = () => DbbFace.stopped();
