// The page's half of the web face: it turns the rows the program sends into elements, and the
// member's doings into events that wait in a queue until the program's message loop takes them.
// Nothing here decides what a doing means; the program judges each event when it handles it.
// Text that reaches a box is the exception: it must be judged before the box changes, so the
// byte filter is asked at once (the program is waiting in its loop whenever the page runs).
// The face is one function's body, in the parts the build joins in this order: face_desk.js (the
// windows and boxes), face_controls.js, face_text.js, face_keys.js and face_calls.js, which ends it.
var DbbFace = (() => {
  const windows = new Map();  // handle -> window
  const queue = [];
  let wake = null;
  let stack = [];  // the windows and boxes shown, the topmost last
  let pressedIn = null;  // the window a label or background press waits in for its release
  let audio = null;
  let ready = false;  // the program has waited for the member once
  let painted = () => {};  // told when a window shown has been painted

  function post(event) {
    // A pointer gliding over one control says so once.
    const last = queue[queue.length - 1];
    if (event.type === 'move' && last && last.type === 'move' && last.window === event.window &&
        last.id === event.id) return;
    queue.push(event);
    if (wake) { const w = wake; wake = null; w(); }
  }

  function topmost() { return stack[stack.length - 1]; }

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
    client.style.setProperty('--client-w', width + 'px');
    client.style.setProperty('--client-h', height + 'px');
    // The pages and the tab in front take the window's colour, as a form designer's sheets do.
    frame.style.setProperty('--face', background);
    client.style.background = background;
    frame.append(bar, client);
    desk.appendChild(frame);
    return { frame, title, client };
  }

