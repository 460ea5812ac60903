  // ---- The calls the program makes into the page ----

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
