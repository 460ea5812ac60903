  // ---- The calls the program makes into the page ----

  let current = null;  // the doing the program is reading
  const programPath = typeof document !== 'undefined' && document.currentScript
    ? new URL(document.currentScript.src).pathname : '';

  const face = {
    // A window: its form's row, what the layout says of the window as a whole, and its commands.
    createWindow(handle, w) {
      const background = w.buttonFace ? '#f0f0f0' : '#ffffff';
      const { frame, title, client } = frameFor(handle, w.caption, w.dialog, w.width, w.height, background);
      const win = { handle, frame, title, client, controls: [{ el: client, focus: client }],
        ids: new Map([[client, 0]]), dialog: w.dialog, modal: false, movers: new Set(w.movers),
        takesKeys: w.takesKeys };
      client.dataset.name = w.name;
      windows.set(handle, win);
      pointerEvents(win, 0, client);
      applyLook(client, w.look);
      touch(client, w);
      if (w.commands) commandBar(win, w.commands);
    },
    // A row: built, dressed, and placed in the keyboard's order: a tab stop by its place in it
    // (row.stop from 1), a control that takes the focus only by a click with 0, any other row
    // with -1. The elements stand in that order, so a stop needs no place of its own.
    add(handle, row) {
      const win = windows.get(handle);
      const control = build(win, row);
      const el = control.el;
      applyLook(el, row.look);
      if (row.disabled) face.setEnabled(handle, row.id, false);
      if (row.hidden) el.hidden = true;
      if (row.stop === 1) win.firstStop = control;
      if (!control.pages) {
        if (row.stop > 0) control.focus.tabIndex = 0;
        else if (row.stop === 0) control.focus.tabIndex = -1;
        if (row.accessibleName) control.focus.setAttribute('aria-label', row.accessibleName);
      }
      control.accessibleName = row.accessibleName;
      if (row.tip) el.title = row.tip;
      touch(el, row);
    },
    text(handle, id) {
      const control = controlOf(handle, id);
      const el = control.el;
      if (id === 0) return windows.get(handle).title.textContent;
      if (control.caption) return control.caption.textContent;
      if (control.pages) return control.pages[control.index].tab.textContent;
      if (control.tab) return control.tab.textContent;
      if ('value' in el && el.tagName !== 'BUTTON') {
        return el.tagName === 'SELECT' ? (el.selectedOptions[0] || { textContent: '' }).textContent : el.value;
      }
      return el.textContent;
    },
    setText(handle, id, text) {
      const control = controlOf(handle, id);
      const el = control.el;
      if (id === 0) {
        const win = windows.get(handle);
        win.title.textContent = text;
        win.frame.setAttribute('aria-label', text);
      } else if (control.caption) control.caption.textContent = text;
      else if (control.tab) control.tab.textContent = text;
      else if (control.pages) { /* the tabs keep their own captions */ }
      else if (el.tagName === 'INPUT' || el.tagName === 'TEXTAREA') {
        el.value = text;
        control.accepted = text;
      } else el.textContent = text;
    },
    enabled(handle, id) { return !controlOf(handle, id).el.classList.contains('disabled'); },
    setEnabled(handle, id, enabled) {
      const control = controlOf(handle, id);
      const el = control.el;
      el.classList.toggle('disabled', !enabled);
      const input = control.box || el;
      if ('disabled' in input && input.tagName !== 'DIV') input.disabled = !enabled;
      if (control.pages) for (const p of control.pages) p.tab.disabled = !enabled;
      el.setAttribute('aria-disabled', String(!enabled));
    },
    checked(handle, id) { return controlOf(handle, id).box.checked; },
    setChecked(handle, id, checked) { controlOf(handle, id).box.checked = checked; },
    itemIndex(handle, id) { return controlOf(handle, id).el.selectedIndex; },
    // Setting selectedIndex raises no change event: the program's choice is no member's doing.
    setItemIndex(handle, id, index) { controlOf(handle, id).el.selectedIndex = index; },
    setLines(handle, id, joined) {
      const el = controlOf(handle, id).el;
      el.replaceChildren(...(joined.length ? joined.split('\n') : []).map((line) => {
        const option = document.createElement('option');
        option.textContent = line;
        return option;
      }));
      el.selectedIndex = -1;
    },
    pageIndex(handle, id) { return controlOf(handle, id).index; },
    setPageIndex(handle, id, index) { choosePage(windows.get(handle), id, controlOf(handle, id), index, false); },
    setLook(handle, id, look) { applyLook(controlOf(handle, id).el, look); },
    setFocus(handle, id) { controlOf(handle, id).focus.focus(); },
    selectAll(handle, id) { controlOf(handle, id).el.select(); },
    displayLines(handle, id) { return displayLines(controlOf(handle, id).el).join('\n'); },
    notify(handle, id, text, milliseconds) { notify(controlOf(handle, id).el, text, milliseconds); },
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
      const first = win.firstStop && win.firstStop.focus;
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
      const win = { handle, frame, modal: true, controls: [], box: true, answer: done, returnFocus };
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
    // The member's next doing becomes the current one, whose fields the program then reads.
    takeEvent() {
      current = queue.shift() || null;
      return current !== null;
    },
    eventField(name) { return current[name]; },
    // Where the page loaded the program from: the name of its file is the boxes' caption.
    programPath() { return programPath; },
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
    // The page's tests reach a window through this, and its tests and benches time it by the
    // marks set above: both stay in the page that ships, so that what they check is that page.
    topmost() { const top = topmost(); return top ? top.handle : -1; },
    // The program could not be loaded, or stopped: no window is left that seems to answer.
    stopped() {
      clearDesk();
      const notice = document.getElementById('stopped');
      if (notice) notice.hidden = false;
    },
  };

  function controlOf(handle, id) { return windows.get(handle).controls[id]; }

  // The window's commands: buttons on the page below the window, outside it, each with its
  // hint as a tooltip; a shortcut works while the window is the topmost.
  function commandBar(win, commands) {
    const bar = document.createElement('div');
    bar.className = 'commands';
    bar.hidden = true;
    win.shortcuts = [];
    commands.forEach((command, index) => {
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = command.text;
      button.title = command.hint + (command.shortcut ? '（' + command.shortcut + '）' : '');
      button.dataset.command = index;
      if (command.shortcut) button.setAttribute('aria-keyshortcuts', command.shortcut.replace('Ctrl', 'Control'));
      button.addEventListener('click', () => post({ type: 'command', window: win.handle, id: index }));
      bar.append(button);
      win.shortcuts.push(command.shortcut.toLowerCase());
    });
    win.commands = bar;
    desk.appendChild(bar);
  }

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
