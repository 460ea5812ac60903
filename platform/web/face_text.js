  // ---- Text boxes: what enters them goes through the program's byte filter ----

  // Texts cross into the program as UTF-16, as the page holds them: a half of a pair that the
  // member somehow typed reaches the filter as it is, to be refused.
  function toProgram(text) {
    const size = lengthBytesUTF16(text) + 2;
    const at = _malloc(size);
    stringToUTF16(text, at, size);
    return at;
  }
  function fromProgram(at) {
    return at ? UTF16ToString(at) : null;  // none: the program set the box's whole text itself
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

  // (Emscripten's minifier drops the brackets around a `??` inside arithmetic: plain tests.)
  function selection(el) {
    const start = el.selectionStart === null ? el.value.length : el.selectionStart;
    const end = el.selectionEnd === null ? start : el.selectionEnd;
    return [start, end - start];
  }

  const kLongestUndoable = 4096;  // UTF-16 units

  // Text about to enter a box goes through the program's byte filter first.
  function insert(win, id, box, text) {
    const el = box.el;
    const [start, length] = selection(el);
    const allowed = Module.dbbInserting(win.handle, id, el.value, text, start, length);
    if (allowed !== null && (allowed.length > 0 || length > 0)) {
      box.ownInsertion = true;
      // Through the editing commands, so that Ctrl+Z undoes it as any typing; but they insert a
      // long text line by line, in time that grows with its square, so a whole thread pasted
      // goes in at once, without the undo step.
      const done = allowed.length <= kLongestUndoable &&
        document.execCommand('insertText', false, allowed);
      box.ownInsertion = false;
      if (!done || el.value.slice(start, start + allowed.length) !== allowed) {
        el.setRangeText(allowed, start, start + length, 'end');
      }
    }
    box.accepted = el.value;
  }

  const insertions = new Set(['insertText', 'insertReplacementText', 'insertFromPaste',
    'insertFromDrop', 'insertFromYank', 'insertLineBreak', 'insertParagraph', 'insertTranspose']);

  // A box's control record keeps its text as last accepted, the input method's starting point
  // while it composes, and whether the box is taking in what the filter let through.
  function filterBox(win, id, box) {
    const el = box.el;
    box.accepted = el.value;
    box.ownInsertion = false;
    box.beforeComposition = null;
    el.addEventListener('beforeinput', (e) => {
      if (box.ownInsertion || e.isComposing || e.inputType === 'insertCompositionText') return;
      if (!insertions.has(e.inputType)) return;
      let text = e.data;
      if (text == null && e.dataTransfer) text = e.dataTransfer.getData('text/plain');
      if (e.inputType === 'insertLineBreak' || e.inputType === 'insertParagraph') text = '\n';
      e.preventDefault();
      if (text) insert(win, id, box, text);
    });
    // An input method writes into the box while it composes; what it commits is judged as one
    // insertion in place of what the box held before.
    el.addEventListener('compositionstart', () => {
      box.beforeComposition = { value: el.value, selection: selection(el) };
    });
    el.addEventListener('compositionend', (e) => {
      const before = box.beforeComposition;
      box.beforeComposition = null;
      if (!before) return;
      const [start, length] = before.selection;
      const allowed = Module.dbbInserting(win.handle, id, before.value, e.data || '', start, length);
      if (allowed !== null) {
        el.value = before.value.slice(0, start) + allowed + before.value.slice(start + length);
        el.setSelectionRange(start + allowed.length, start + allowed.length);
      }
      box.accepted = el.value;
    });
    // The last guard: whatever way a change came that the filters above did not see, the text
    // the box keeps is what the filter lets through.
    el.addEventListener('input', (e) => {
      if (e.isComposing || box.beforeComposition) return;
      if (el.value === box.accepted) return;
      const kept = Module.dbbGuard(win.handle, id, box.accepted, el.value);
      if (kept !== null && kept !== el.value) {
        const end = el.selectionEnd;
        el.value = kept;
        const at = Math.min(end, kept.length);
        el.setSelectionRange(at, at);
      }
      box.accepted = el.value;
    });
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

